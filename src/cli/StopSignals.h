#pragma once
// Ctrl+C, SIGTERM and SIGHUP during an unattended run: while this lives, each such signal is
// noted (a handler may do no more than that) and told on the event loop soon after, with the
// count of stop signals so far, so the run can end as the user asked. The handlers in force
// before are restored when it goes.

#include <QObject>
#include <QTimer>
#include <csignal>

class TStopSignals final : public QObject {
    Q_OBJECT
public:
    TStopSignals();
    ~TStopSignals() override;
    TStopSignals(const TStopSignals&) = delete;
    TStopSignals& operator=(const TStopSignals&) = delete;

signals:
    void stopAsked(int times);

private:
    static constexpr int WatchMs = 50;

    QTimer m_watch;
    int m_told = 0;
    struct sigaction m_previousInterrupt = {};
    struct sigaction m_previousTerminate = {};
    struct sigaction m_previousHangUp = {};
};
