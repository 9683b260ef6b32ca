/*
 * Classifies how a radio's transfer ended as passed, refused or failed, gives a verify result, and
 * words a reason. ResultOf and VerifyOf decide by stage and outcome. ReasonOf chooses write or
 * read-back wording by stage, and a write reason also says whether the radio was partly written. A
 * transfer that ended Done gives an empty reason.
 */
#include "station/RadioEnding.h"

namespace {

// A mismatch text names at most three rows. Example: with five differing rows, three addresses are
// followed by " and 2 more".
constexpr size_t RowsNamed = 3;

bool WriteRefused(TTransferOutcome outcome)
{
    // The model refusals: the radio was not written because of its model.
    return outcome == TTransferOutcome::WrongModel || outcome == TTransferOutcome::NotForced;
}

QString PortFailure(const TRadioEnding& ending)
{
    return ending.PortProblem.isEmpty() ? QStringLiteral("the port failed")
                                        : QStringLiteral("the port failed: %1").arg(ending.PortProblem);
}

QString DifferingRows(const std::vector<std::uint16_t>& addresses)
{
    QStringList named;
    for (size_t index = 0; index < addresses.size() && index < RowsNamed; ++index)
        named << QStringLiteral("0x%1").arg(addresses[index], 4, 16, QLatin1Char('0'));
    QString text = QStringLiteral("the radio holds other rows than written: %1").arg(named.join(QStringLiteral(", ")));
    if (addresses.size() > RowsNamed)
        text += QStringLiteral(" and %1 more").arg(addresses.size() - RowsNamed);
    return text;
}

QString WriteReason(const TRadioEnding& ending)
{
    QString why;
    switch (ending.Outcome) {
    case TTransferOutcome::Done:
    case TTransferOutcome::VerifyMismatch: return {};
    case TTransferOutcome::WrongModel:
        return QStringLiteral("the radio is a %1, which cannot take a codeplug of %2")
            .arg(ending.RadioModel, ending.CodeplugModel);
    case TTransferOutcome::NotForced:
        return QStringLiteral("the radio is a %1, not a %2, and other models are not written")
            .arg(ending.RadioModel, ending.CodeplugModel);
    case TTransferOutcome::PortFailed: why = PortFailure(ending); break;
    case TTransferOutcome::NoAnswer:
        why = ending.Identified ? QStringLiteral("the radio stopped answering during the write")
                                : QStringLiteral("the radio did not answer the write");
        break;
    case TTransferOutcome::LineFailed: why = QStringLiteral("the line failed during the write"); break;
    case TTransferOutcome::PartlyWritten: why = QStringLiteral("the write broke off"); break;
    case TTransferOutcome::NothingWritten: why = QStringLiteral("the radio refused the write"); break;
    case TTransferOutcome::Cancelled:
        // Stopped before the first row, or after the last one before the end frame had gone out.
        return QStringLiteral("the station was stopped during the write");
    case TTransferOutcome::CancelledPartlyWritten:
        why = QStringLiteral("the station was stopped during the write");
        break;
    }
    // The suffix comes from the PartlyWritten flag, not from the outcome. Example: a PartlyWritten
    // outcome with the flag set reads "the write broke off; the radio is partly written".
    return why + (ending.PartlyWritten ? QStringLiteral("; the radio is partly written")
                                       : QStringLiteral("; nothing was written"));
}

QString VerifyReason(const TRadioEnding& ending)
{
    QString why;
    switch (ending.Outcome) {
    case TTransferOutcome::Done: return {};
    case TTransferOutcome::VerifyMismatch: return DifferingRows(ending.Differing);
    case TTransferOutcome::PortFailed: why = PortFailure(ending); break;
    case TTransferOutcome::Cancelled:
    case TTransferOutcome::CancelledPartlyWritten: why = QStringLiteral("the station was stopped during the read-back"); break;
    case TTransferOutcome::NoAnswer: why = QStringLiteral("the radio stopped answering during the read-back"); break;
    // Every outcome not listed above is worded as a line failure.
    default: why = QStringLiteral("the line failed during the read-back"); break;
    }
    // An ending at the verify stage is always described as written but not verified.
    return why + QStringLiteral("; the radio is written but not verified");
}

} // namespace

TRadioResult ResultOf(const TRadioEnding& ending)
{
    if (ending.Outcome == TTransferOutcome::Done)
        return TRadioResult::Passed;
    // A model outcome counts as a refusal only at the write stage; at any other stage it counts as
    // a failure.
    if (ending.Stage == TTransferKind::Write && WriteRefused(ending.Outcome))
        return TRadioResult::Refused;
    return TRadioResult::Failed;
}

TVerifyResult VerifyOf(const TRadioEnding& ending)
{
    // Any ending before the verify stage, including a finished write, reports Skipped.
    if (ending.Stage != TTransferKind::Verify)
        return TVerifyResult::Skipped;
    switch (ending.Outcome) {
    case TTransferOutcome::Done: return TVerifyResult::Same;
    case TTransferOutcome::VerifyMismatch: return TVerifyResult::Differs;
    default: return TVerifyResult::Skipped;
    }
}

QString ReasonOf(const TRadioEnding& ending)
{
    // The stage decides the wording, so the same outcome reads differently for a write and for a
    // read-back.
    return ending.Stage == TTransferKind::Verify ? VerifyReason(ending) : WriteReason(ending);
}
