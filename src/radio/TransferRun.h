#pragma once
// One transfer driven as its dialog drives it, by code that shows no dialog of its own (a
// station's port, the safe write): the link is shown and its OK pressed once, its progress is
// followed as a percentage, and its first end is handed on one event-loop turn later, once the
// link has returned, so that the receiver may close the transfer and drop it then. What the
// link tells after its first end (a closing that leaves a write partly written) is kept.

#include "radio/ComPorts.h"
#include "radio/RadioLink.h"
#include "radio/SerialLink.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

// Makes the serial link for a port; every transfer gets a new one.
using TPortFactory = std::function<std::unique_ptr<TSerialLink>(const TLinkPort& port)>;

class TTransferRun final : public QObject {
    Q_OBJECT
public:
    // The link outlives the run.
    explicit TTransferRun(TRadioLink& link);

    // Shows the link (which opens the port) and presses OK, unless the showing ended it already.
    void Start();
    // Ends the attempt now, unless it has ended: the radio is sent the end frame, the link is
    // closed, and a run whose closing told nothing ends as Cancelled.
    void Stop();

    TRadioLink& Link() const { return m_link; }
    // The link's first end, once told.
    std::optional<TTransferOutcome> FirstEnd() const { return m_firstEnd; }
    // The last end the link told after its first, such as its closing's.
    std::optional<TTransferOutcome> LaterEnd() const { return m_laterEnd; }

signals:
    // The progress bar's position as a percentage of its maximum.
    void progressed(int percent);
    // The first end, one event-loop turn after the link told it; once.
    void ended(TTransferOutcome outcome);

private:
    void linkEnded(TTransferOutcome outcome);

    TRadioLink& m_link;
    int m_maximum = 0;
    std::optional<TTransferOutcome> m_firstEnd;
    std::optional<TTransferOutcome> m_laterEnd;
};
