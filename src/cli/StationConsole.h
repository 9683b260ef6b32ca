#pragma once
// What `k640-cli station` shows while it runs: a line per radio on standard output (time, port,
// radio, result and reason), the station's notices on standard error, and, when standard error
// is a terminal, a status line of every port that is redrawn in place.

#include "station/Station.h"

#include <QObject>
#include <QString>
#include <vector>

class TStationConsole final : public QObject {
public:
    // Follows the station's signals; logPath names the log in its notices.
    TStationConsole(TStation& station, const QString& logPath);
    ~TStationConsole() override;

    // A notice on standard error, with the status line out of its way.
    void Notice(const QString& text);
    // The worst exit code of the radios so far, as for a write; 0 while every one passed.
    int WorstExit() const { return m_worstExit; }
    // "8 radios: 7 passed, 1 failed, 0 refused"
    QString Summary() const;

private:
    void radioEnded(const TStationRadio& radio);
    void slotChanged(int slot, const TSlotState& state);
    void takingStopped(TStationHalt why, const QString& detail);
    void clearStatus();
    void drawStatus();

    TStation& m_station;
    const QString m_logPath;
    const bool m_terminal;
    bool m_statusShown = false;
    int m_passed = 0;
    int m_failed = 0;
    int m_refused = 0;
    int m_worstExit = 0;
};
