/*
 * Counts stop signals in a sig_atomic_t counter and polls it every WatchMs on the event loop,
 * emitting stopAsked with the running total whenever it changed since the last emission.
 */
#include "cli/StopSignals.h"

namespace {

volatile std::sig_atomic_t stopSignals = 0;

void NoteStopSignal(int)
{
    stopSignals = stopSignals + 1;
}

} // namespace

TStopSignals::TStopSignals()
{
    stopSignals = 0;
    struct sigaction stop = {};
    stop.sa_handler = NoteStopSignal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, &m_previousInterrupt);
    sigaction(SIGTERM, &stop, &m_previousTerminate);
    sigaction(SIGHUP, &stop, &m_previousHangUp);
    m_watch.setInterval(WatchMs);
    connect(&m_watch, &QTimer::timeout, this, [this] {
        const int signalled = stopSignals;
        // Several signals between two polls are told once, with the count after all of them.
        if (signalled == m_told)
            return;
        m_told = signalled;
        emit stopAsked(signalled);
    });
    m_watch.start();
}

TStopSignals::~TStopSignals()
{
    sigaction(SIGINT, &m_previousInterrupt, nullptr);
    sigaction(SIGTERM, &m_previousTerminate, nullptr);
    sigaction(SIGHUP, &m_previousHangUp, nullptr);
}
