/*
 * Maps a transfer's end to its message in the language in force. Ends the user has just seen, and
 * a verify's mismatch, give nothing. ShowTransferEnd shows the message, if there is one, as
 * information.
 */
#include "radio/TransferEnd.h"

#include "messages/MessageTable.h"
#include "messages/MsgBox.h"

std::optional<QString> TransferEndMessage(const TRadioLink& link, TTransferOutcome outcome)
{
    // Takes the kind, port and port problem from the link.
    return TransferEndMessage(link.Kind(), outcome, link.Port(), link.PortProblem());
}

std::optional<QString> TransferEndMessage(TTransferKind kind, TTransferOutcome outcome, const TLinkPort& port,
                                          const QString& portProblem)
{
    const TLanguage& text = theLanguage();
    switch (outcome) {
    case TTransferOutcome::Done:
        switch (kind) {
        case TTransferKind::Read: return text.ReadOk;
        case TTransferKind::Write: return text.WriteOk;
        // A verify that went through gets no message here; SafeWriteEnd tells it with the write.
        case TTransferKind::Verify: return std::nullopt;
        }
        // Reached only by a kind outside the listed ones.
        return std::nullopt;
    case TTransferOutcome::PortFailed:
        // A port that did not open says why; one that opened but took no byte does not know.
        return portProblem.isEmpty() ? text.LPortError : text.LPortError + QLatin1Char('\n') + portProblem;
    // The message names the port.
    case TTransferOutcome::LineFailed: return ConnectionProblem(port);
    case TTransferOutcome::WrongModel: return text.ModError;
    case TTransferOutcome::PartlyWritten: return text.PartlyWritten;
    case TTransferOutcome::NothingWritten: return text.NothingWritten;
    case TTransferOutcome::CancelledPartlyWritten: return text.WriteCancelled;
    case TTransferOutcome::NoAnswer:
    case TTransferOutcome::NotForced:
    case TTransferOutcome::Cancelled:
    case TTransferOutcome::VerifyMismatch: return std::nullopt;
    }
    // Reached only by an outcome outside the listed ones.
    return std::nullopt;
}

void ShowTransferEnd(const TRadioLink& link, TTransferOutcome outcome)
{
    if (const std::optional<QString> message = TransferEndMessage(link, outcome))
        ShowLinkMessage(*message, MsgInformation);
}
