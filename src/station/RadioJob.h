#pragma once
// What a station writes into one radio: the run's codeplug with the radio's number in its message
// line, the rows that makes, and their digest for the log.

#include "codeplug/Codeplug.h"
#include "radio/WriteTransfer.h"
#include "station/RadioNumbering.h"

#include <QString>
#include <optional>
#include <vector>

class TFrqList;

struct TRadioJob {
    int Radio = 0;               // the running number of the radio in this run, from 1
    std::optional<int> Number;   // the number in the message line, in a numbered run
    TCodeplug Codeplug;
    std::vector<TWriteRow> Rows;
    QString Sha256;              // of the rows' bytes, in the order they travel, in hex
};

// The job for the radio; nothing when the codeplug cannot be written or the number does not fit
// the numbering.
std::optional<TRadioJob> MakeRadioJob(int radio, const TCodeplug& codeplug,
                                      const std::optional<TRadioNumbering>& numbering, int number,
                                      const TFrqList& bands);
