#pragma once
// A production station: one slot per port, all running at once in one process on the
// user-interface thread's event loop, each writing the same codeplug snapshot into radio after
// radio (StationSlot.h). The station hands each radio its running number and, in a numbered run,
// the lowest free number of its message line; keeps the count; writes one log row per radio; and
// stops taking new radios when the count is reached, the numbers no longer fit, the log cannot be
// written, or it is asked to. It shows nothing and asks nobody: a window or the command line
// follows its signals.

#include "station/NumberPool.h"
#include "station/StationLog.h"
#include "station/StationSettings.h"
#include "station/StationSlot.h"

#include <QObject>
#include <memory>
#include <optional>
#include <vector>

// Why the station took no more radios.
enum class TStationHalt {
    Asked,          // StopTaking or Stop
    CountReached,   // the count of the run has been taken
    NumbersUsedUp,  // the next number does not fit the numbering
    LogFailed,      // a row could not be written to the log
};

// A radio's end as the station tells it.
struct TStationRadio {
    int Slot = 0;
    TStationLogRow Row;  // as logged
    TRadioEnding Ending;
    QString LogProblem;  // why the row is not in the log; empty when it is, or there is no log
};

class TStation final : public QObject, private TSlotDesk {
    Q_OBJECT
public:
    // The catalog and band list outlive the station.
    TStation(TPortFactory makePort, const TMacList& catalog, const TFrqList& bands, QObject* parent = nullptr);
    ~TStation() override;
    TStation(const TStation&) = delete;
    TStation& operator=(const TStation&) = delete;

    // Checks the settings, opens the log and starts a slot per port; once. A refusal starts
    // nothing.
    TStationStart Start(TStationSettings settings);
    // No new radio; the radios under way go on to their ends, then the station has finished.
    void StopTaking();
    // No new radio, and the transfers under way end now: each such radio is sent the end frame
    // and logged as stopped (partly written, or written but not verified).
    void Stop();

    int SlotCount() const { return int(m_slots.size()); }
    const TStationSlot& Slot(int index) const { return *m_slots[size_t(index)]; }
    bool Finished() const { return m_finished; }

signals:
    void slotChanged(int slot, const TSlotState& state);
    void radioEnded(const TStationRadio& radio);
    // Once, when the station stops taking new radios; detail: the number that does not fit, or
    // why the log could not be written.
    void takingStopped(TStationHalt why, const QString& detail);
    // Every slot has stopped.
    void finished();

private:
    std::optional<TRadioJob> TakeRadio() override;
    void RadioEnded(const TStationSlot& slot, const TRadioJob& job, const TRadioEnding& ending,
                    double seconds) override;
    void halt(TStationHalt why, const QString& detail = {});
    void slotStateChanged(int index);

    const TPortFactory m_makePort;
    const TMacList& m_catalog;
    const TFrqList& m_bands;
    TStationSettings m_settings;
    QString m_host;
    TStationLog m_log;
    std::optional<TNumberPool> m_numbers;
    std::vector<std::unique_ptr<TStationSlot>> m_slots;
    int m_taken = 0;
    bool m_taking = false;
    bool m_finished = false;
};
