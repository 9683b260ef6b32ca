#pragma once
// A transfer run with nobody to ask, as the command-line companion and the benchmark run one: the
// transfer's dialog is shown, its OK pressed once, and the run waits on the event loop until the
// link says how the attempt ended. Every end the link reports is told on standard error as the
// dialog tells it, and the link's questions are answered so that nothing waits for a user: the
// timeout question gets Cancel, and the question whether to write a radio of another model gets
// the answer given. Ctrl+C, SIGTERM and SIGHUP stop the run as Cancel stops it in the dialog: the
// exchange ends, the radio is told the end, a write cut short is reported, and the outcome is
// Cancelled.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <optional>

#include "cli/StopSignals.h"
#include "messages/MsgBox.h"
#include "radio/RadioLink.h"

class TUnattendedLink final : public QObject, public TMsgPresenter {
public:
    // Installs itself as the message presenter for its lifetime.
    TUnattendedLink(TRadioLink& link, bool forceOtherModel);
    ~TUnattendedLink() override;
    TUnattendedLink(const TUnattendedLink&) = delete;
    TUnattendedLink& operator=(const TUnattendedLink&) = delete;

    // Opens the port, presses OK and runs the event loop until the outcome is known; the port is
    // closed and no worker runs when it returns.
    TTransferOutcome Run();
    // Milliseconds from pressing OK to the outcome.
    qint64 ElapsedMs() const { return m_elapsedMs; }

    int Present(const QString& caption, const QString& text, int kind) override;

private:
    // Tells the end and takes it as the outcome when it is the first.
    void linkEnded(TTransferOutcome outcome);
    // The first outcome counts.
    void End(TTransferOutcome outcome);

    TRadioLink& m_link;
    const bool m_forceOtherModel;
    TMsgPresenter* m_previousPresenter;
    QEventLoop m_loop;
    QElapsedTimer m_clock;
    TStopSignals m_stopSignals;
    qint64 m_elapsedMs = 0;
    std::optional<TTransferOutcome> m_outcome;
};
