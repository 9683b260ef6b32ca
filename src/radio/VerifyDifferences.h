#pragma once
// What a radio holds otherwise than a write put into it, named the way the program shows a
// codeplug: each row the read-back found different is the place it is in the radio's memory (a
// channel, a message part, the settings, the band), and where the row read back decodes, the
// fields it holds otherwise, found by comparing the codeplug written with that codeplug with the
// row read back in its place.

#include "compare/CodeplugCompare.h"
#include "radio/MemoryMap.h"

#include <QStringList>
#include <vector>

class TFrqList;

struct TRowDifference {
    TMapRow Place;
    std::vector<TCodeplugDifference> Fields;  // empty when the row read back names nothing else

    bool operator==(const TRowDifference&) const = default;
};

// The differing rows of a verify of the codeplug's write: readBack holds the rows read back in
// the order of its write rows, differing the indices of those that differ.
std::vector<TRowDifference> NameRowDifferences(const TCodeplug& written, const TFrqList& bands,
                                               const std::vector<TRow>& readBack,
                                               const std::vector<size_t>& differing, const TCompareTexts& texts);

// One line per field that differs, and one for each row whose fields read back the same (or
// cannot be read): "Channel 3 RX Frequency: 462.56250 → 462.57500", "Channel 5: the radio holds
// other bytes than were written".
QStringList RowDifferenceLines(const std::vector<TRowDifference>& differences, const TCompareTexts& texts);
