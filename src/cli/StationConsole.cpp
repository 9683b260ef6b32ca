/*
 * Turns the station's signals into console output. Each ended radio is counted, raises the worst
 * exit code and is printed as a line on standard output. Port failures and halts become notices on
 * standard error. When standard error is a terminal, a status line of every slot plus the summary
 * sits there: every print first erases it with clearStatus and then redraws it with drawStatus,
 * and m_statusShown tells clearStatus whether there is anything to erase.
 */
#include "cli/StationConsole.h"

#include "cli/RadioCommands.h"

#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Erases the terminal's current line.
const char* const EraseLine = "\r\x1b[K";

// As `write` ends, and `write --verify` for a radio that was read back.
int ExitCodeOf(const TRadioEnding& ending)
{
    // A write is judged by the general outcome mapping; only the read-back stage gets the verify
    // codes.
    if (ending.Stage == TTransferKind::Write)
        return ExitCodeOf(ending.Outcome);
    switch (ending.Outcome) {
    case TTransferOutcome::Done: return ExitDone;
    case TTransferOutcome::VerifyMismatch: return ExitVerifyMismatch;
    // Any other read-back outcome counts as rows that could not be read back.
    default: return ExitVerifyUnread;
    }
}

QString SlotText(const TSlotState& state)
{
    // Stopped outranks the phase.
    if (state.Stopped)
        return QStringLiteral("stopped");
    switch (state.Phase) {
    case TSlotPhase::Waiting: return QStringLiteral("waiting");
    case TSlotPhase::PortFailed: return QStringLiteral("port failed");
    case TSlotPhase::Writing: return QStringLiteral("writing %1%").arg(state.Percent);
    case TSlotPhase::Verifying: return QStringLiteral("verifying %1%").arg(state.Percent);
    case TSlotPhase::Passed: return QStringLiteral("passed, remove the radio");
    case TSlotPhase::Failed: return QStringLiteral("failed, remove the radio");
    case TSlotPhase::Refused: return QStringLiteral("refused, remove the radio");
    }
    return {};
}

} // namespace

TStationConsole::TStationConsole(TStation& station, const QString& logPath)
    : m_station(station)
    , m_logPath(logPath)
    , m_terminal(::isatty(STDERR_FILENO) != 0)
{
    connect(&station, &TStation::radioEnded, this, &TStationConsole::radioEnded);
    connect(&station, &TStation::slotChanged, this, &TStationConsole::slotChanged);
    connect(&station, &TStation::takingStopped, this, &TStationConsole::takingStopped);
}

TStationConsole::~TStationConsole()
{
    clearStatus();
}

void TStationConsole::Notice(const QString& text)
{
    // Erase, print, redraw, so the notice gets a line of its own and the status reappears below
    // it.
    clearStatus();
    std::fprintf(stderr, "k640-cli: %s\n", qUtf8Printable(text));
    drawStatus();
}

QString TStationConsole::Summary() const
{
    return QStringLiteral("%1 radios: %2 passed, %3 failed, %4 refused")
        .arg(m_passed + m_failed + m_refused)
        .arg(m_passed)
        .arg(m_failed)
        .arg(m_refused);
}

void TStationConsole::radioEnded(const TStationRadio& radio)
{
    const TStationLogRow& row = radio.Row;
    (row.Result == TRadioResult::Passed ? m_passed : row.Result == TRadioResult::Refused ? m_refused : m_failed) += 1;
    // Codes rise with severity, so the maximum keeps the worst radio's: a verify mismatch (5)
    // after a link failure (4) leaves 5.
    m_worstExit = std::max(m_worstExit, ExitCodeOf(radio.Ending));
    QString line = QStringLiteral("%1 %2 radio %3: %4")
                       .arg(row.Time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), row.Port)
                       .arg(row.Radio)
                       .arg(ResultWord(row.Result));
    if (!row.Reason.isEmpty())
        line += QStringLiteral(": ") + row.Reason;
    clearStatus();
    std::printf("%s\n", qUtf8Printable(line));
    // Flushed at once so the radio's line reaches a pipe or file before the status is redrawn.
    std::fflush(stdout);
    drawStatus();
    // The radio is still counted and printed above; only the exit code rises to at least the file
    // error.
    if (!radio.LogProblem.isEmpty()) {
        m_worstExit = std::max<int>(m_worstExit, ExitFileError);
        Notice(QStringLiteral("the log %1 cannot be written (%2): radio %3 is not in it")
                   .arg(m_logPath, radio.LogProblem)
                   .arg(row.Radio));
    }
}

void TStationConsole::slotChanged(int slot, const TSlotState& state)
{
    const QString& port = m_station.Slot(slot).Port().Name;
    // Only a slot that is not stopped announces its port failure; every other change just redraws
    // the status.
    if (state.Phase == TSlotPhase::PortFailed && !state.Stopped)
        Notice(QStringLiteral("%1: %2; it is tried again every few seconds").arg(port, state.Reason));
    else
        drawStatus();
}

void TStationConsole::takingStopped(TStationHalt why, const QString& detail)
{
    switch (why) {
    case TStationHalt::Asked:
        Notice(QStringLiteral("stopping: no new radio is taken, the radios under way are finished; "
                              "stop once more to end them now"));
        return;
    case TStationHalt::CountReached:
        Notice(QStringLiteral("the count is reached: no new radio is taken"));
        return;
    case TStationHalt::NumbersUsedUp:
        Notice(QStringLiteral("the number %1 does not fit the numbering: no new radio is taken").arg(detail));
        return;
    case TStationHalt::LogFailed:
        Notice(QStringLiteral("the log cannot be written: no new radio is taken"));
        return;
    }
}

void TStationConsole::clearStatus()
{
    if (!m_statusShown)
        return;
    // Carriage return and erase-to-end blank the line in place, leaving the cursor at its start.
    std::fputs(EraseLine, stderr);
    m_statusShown = false;
}

void TStationConsole::drawStatus()
{
    // Off a terminal no status is drawn, so redirected standard error carries only notices.
    if (!m_terminal)
        return;
    QStringList parts;
    for (int slot = 0; slot < m_station.SlotCount(); ++slot)
        parts << m_station.Slot(slot).Port().Name + QStringLiteral(" ") + SlotText(m_station.Slot(slot).State());
    QString status = parts.join(QStringLiteral(" | ")) + QStringLiteral(" | ") + Summary();
    // A line longer than the terminal would wrap, and only its last row would be redrawn.
    winsize size{};
    // An 80-column terminal keeps 79 characters; when the size cannot be read, or is under 2
    // columns, the line is drawn uncut.
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 1)
        status.truncate(size.ws_col - 1);
    std::fprintf(stderr, "%s%s", EraseLine, qUtf8Printable(status));
    std::fflush(stderr);
    m_statusShown = true;
}
