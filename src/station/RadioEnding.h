#pragma once
// How a radio at the station ended, as the slot saw it, and what the log and the screen say of
// it: passed, failed or refused, the verify column, and the reason in plain words.

#include "radio/RadioLink.h"
#include "station/StationLog.h"

#include <QString>
#include <cstdint>
#include <vector>

struct TRadioEnding {
    TTransferKind Stage = TTransferKind::Write;  // the transfer that decided: the write or the verify
    TTransferOutcome Outcome = TTransferOutcome::Done;  // its first end
    bool Identified = false;     // the radio told its model to the write
    bool PartlyWritten = false;  // rows went in, but not all
    QString RadioModel;          // the radio's model name, or its code when the catalog lacks it
    QString CodeplugModel;
    QString PortProblem;         // PortFailed: why
    std::vector<std::uint16_t> Differing;  // a verify's differing rows, by address

    bool operator==(const TRadioEnding&) const = default;
};

TRadioResult ResultOf(const TRadioEnding& ending);
TVerifyResult VerifyOf(const TRadioEnding& ending);
// Empty for a radio that passed.
QString ReasonOf(const TRadioEnding& ending);
