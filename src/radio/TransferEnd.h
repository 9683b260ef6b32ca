#pragma once
// How the end of a transfer is told: whoever receives the link's outcome (the read and the write
// dialog, the unattended run of k640-cli) shows its message; the link itself shows none.

#include "radio/RadioLink.h"

#include <optional>

// The message for an end of the link's transfer. Nothing for an end the user has just seen come
// (the timeout question answered, a write into another model declined, a read or verify stopped
// by closing), nor for differing rows of a verify, which its caller names one by one.
std::optional<QString> TransferEndMessage(const TRadioLink& link, TTransferOutcome outcome);
// The same for a transfer of this kind on this port, whose link is gone: portProblem is why the
// port did not open (its PortProblem).
std::optional<QString> TransferEndMessage(TTransferKind kind, TTransferOutcome outcome, const TLinkPort& port,
                                          const QString& portProblem);

// Shows that message, if there is one, as a message of the link.
void ShowTransferEnd(const TRadioLink& link, TTransferOutcome outcome);
