/*
 * Turns a sequence's outcome into one message, chosen by the phase that ended it. For the read,
 * write and verify, the per-transfer texts of TransferEndMessage are used. Any other phase adds
 * its own lines. A line naming the kept backup is added to any message there is. Nothing is
 * returned for ends the user has just seen.
 */
#include "radio/SafeWriteEnd.h"

#include "messages/MessageTable.h"
#include "radio/TransferEnd.h"

#include <QDir>

namespace {

QString DifferenceList(const std::vector<TRowDifference>& differences, const TCompareTexts& texts)
{
    // With DifferenceLinesShown at 12, 15 lines give the first 12 and a VerifyMore line counting
    // 3.
    const QStringList lines = RowDifferenceLines(differences, texts);
    QStringList shown = lines.mid(0, DifferenceLinesShown);
    if (lines.size() > DifferenceLinesShown)
        shown << theLanguage().VerifyMore.arg(lines.size() - DifferenceLinesShown);
    return shown.join(QLatin1Char('\n'));
}

} // namespace

std::optional<QString> SafeWriteEndMessage(const TSafeWriteOutcome& outcome, const TLinkPort& port,
                                           const TCompareTexts& texts)
{
    const TLanguage& text = theLanguage();
    QStringList parts;
    // Only ends that TransferEndMessage has a message for add a line; the others add nothing.
    const auto tell = [&](TTransferKind kind, TTransferOutcome end) {
        if (const std::optional<QString> message = TransferEndMessage(kind, end, port, outcome.PortProblem))
            parts << *message;
    };
    switch (outcome.Phase) {
    case TSafeWritePhase::ReadRadio:
        if (outcome.Outcome == TTransferOutcome::Cancelled)
            return std::nullopt;  // closed before anything was written
        // RadioNotRead is added even when the read's end has no message of its own, such as
        // NoAnswer.
        tell(TTransferKind::Read, outcome.Outcome);
        parts << text.RadioNotRead;
        break;
    case TSafeWritePhase::KeepBackup:
        parts << outcome.Backup.Message << text.BackupNotKept;
        break;
    // A declined or stopped decision is silent and returns before the backup line, even when a
    // backup was kept.
    case TSafeWritePhase::Changes:
        return std::nullopt;
    case TSafeWritePhase::Write:
        tell(TTransferKind::Write, outcome.Outcome);
        // The first end is told, then what closing found, such as a partly written radio.
        if (outcome.Closing)
            tell(TTransferKind::Write, *outcome.Closing);
        break;
    case TSafeWritePhase::Verify:
        switch (outcome.Outcome) {
        case TTransferOutcome::Done: parts << text.WriteOk << text.WriteVerified; break;
        case TTransferOutcome::VerifyMismatch:
            parts << text.VerifyFailed << DifferenceList(outcome.Differences, texts);
            break;
        default:
            // The verify only starts after a write ended Done, so a read-back that failed is told
            // together with VerifyUnread.
            tell(TTransferKind::Verify, outcome.Outcome);
            parts << text.VerifyUnread;
            break;
        }
        break;
    }
    // A Write phase whose ends have no message, with no Closing, gives nothing, even with a backup
    // kept.
    if (parts.isEmpty())
        return std::nullopt;
    // Whatever became of the write, the user may want the radio's codeplug before it back.
    if (!outcome.BackupPath.isEmpty())
        parts << text.BackupKept.arg(QDir::toNativeSeparators(outcome.BackupPath));
    return parts.join(QLatin1Char('\n'));
}
