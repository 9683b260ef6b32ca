#pragma once
// One port of a station, running on its own beside the others: it polls its port until a radio
// answers, asks the station for what to write into it, writes it, reads it back when the station
// verifies, tells the station how the radio ended, and then polls until that radio has stopped
// answering (two polls in a row) before it takes another. A radio that still answers is only
// sent the end frame, so no radio is written twice without the operator taking it away first.
//
// Everything runs on the user-interface thread's event loop; each transfer has its worker. The
// slot asks nobody: the link's timeout question is answered Cancel, the question whether to write
// a radio of another model by the station's setting. A port that cannot be opened or vanishes is
// said to have failed and is tried again every few seconds; nothing of it reaches other slots.

#include "radio/ComPorts.h"
#include "radio/SerialLink.h"
#include "radio/TransferRun.h"
#include "station/RadioEnding.h"
#include "station/RadioJob.h"
#include "station/RadioProbe.h"
#include "station/StationSettings.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class TMacList;
class TFrqList;
class TWriteTransfer;
class TVerifyTransfer;
class TRadioLink;
class TStationSlot;

enum class TSlotPhase {
    Waiting,     // no radio: polling
    PortFailed,  // the port cannot be used; tried again soon
    Writing,
    Verifying,
    Passed,      // the last radio ended so and is still to be taken away
    Failed,
    Refused,
};

struct TSlotState {
    TSlotPhase Phase = TSlotPhase::Waiting;
    int Percent = 0;      // Writing, Verifying
    int Radio = 0;        // the running number of the radio in the slot; 0 for none
    QString Reason;       // PortFailed: the port's problem; Failed, Refused: why
    bool Stopped = false; // the slot takes no more radios and no longer polls

    bool operator==(const TSlotState&) const = default;
};

// What a slot asks of its station.
class TSlotDesk {
public:
    virtual ~TSlotDesk() = default;
    // A radio answered: what to write into it, or nothing when the station takes no new radio.
    virtual std::optional<TRadioJob> TakeRadio() = 0;
    // The slot's radio of the job has ended; seconds from its first answer to its end.
    virtual void RadioEnded(const TStationSlot& slot, const TRadioJob& job, const TRadioEnding& ending,
                            double seconds) = 0;
};

class TStationSlot final : public QObject {
    Q_OBJECT
public:
    // The settings, catalog and band list outlive the slot.
    TStationSlot(TLinkPort port, TPortFactory makePort, TSlotDesk& desk, const TStationSettings& settings,
                 const TMacList& catalog, const TFrqList& bands);
    ~TStationSlot() override;
    TStationSlot(const TStationSlot&) = delete;
    TStationSlot& operator=(const TStationSlot&) = delete;

    void Start();
    // No new radio; a radio under way goes on to its end, then the slot stops.
    void StopTaking();
    // No new radio, and a transfer under way is ended now: the radio is sent the end frame and
    // ends as stopped.
    void Stop();

    const TLinkPort& Port() const { return m_port; }
    const TSlotState& State() const { return m_state; }

signals:
    void changed(const TSlotState& state);

private:
    static constexpr int PollPeriodMs = 1000;  // a poll starts at most this often
    static constexpr int PortRetryMs = 3000;
    static constexpr int GonePolls = 2;        // unanswered polls in a row that say a radio is gone

    void poll();
    void schedulePoll(int delayMs);
    void probed(const TProbeResult& result);
    void stopIfIdle();

    void startWrite(TRadioJob job);
    void writeEnded();
    void startVerify();
    void verifyEnded();
    // Runs the transfer of the link, which answers for the slot and reports to it.
    void startTransfer(TRadioLink& link, TSlotPhase phase, void (TStationSlot::*ended)());
    void finishRadio(TRadioEnding ending);
    QString ModelName(const QString& code) const;

    void setState(const TSlotState& state);

    const TLinkPort m_port;
    const TPortFactory m_makePort;
    TSlotDesk& m_desk;
    const TStationSettings& m_settings;
    const TMacList& m_catalog;
    const TFrqList& m_bands;

    TSlotState m_state;
    TSlotState m_shown;     // what a recovered port goes back to showing
    bool m_taking = false;
    bool m_endNow = false;  // Stop: the transfer under way ends as stopped
    bool m_awaitingRemoval = false;
    int m_unanswered = 0;

    std::unique_ptr<TRadioProbe> m_probe;
    QTimer m_nextPoll;
    QElapsedTimer m_pollClock;

    std::optional<TRadioJob> m_job;  // the radio under way
    QElapsedTimer m_radioClock;
    QString m_radioModel;
    std::unique_ptr<TWriteTransfer> m_write;
    std::unique_ptr<TVerifyTransfer> m_verify;
    std::unique_ptr<TTransferRun> m_run;  // of the transfer under way; goes before it
};
