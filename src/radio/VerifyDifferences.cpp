/*
 * Turns the row indices a verify found different into named places and field differences, then
 * into lines of text. NameRowDifferences lays the write's memory map over the indices, and for
 * each row that decodes it puts the row read back into a copy of the written codeplug and compares
 * the two; RowDifferenceLines gives one line per field, or one naming the place when none differs.
 */
#include "radio/VerifyDifferences.h"

#include "codeplug/ModelCatalog.h"
#include "radio/WriteTransfer.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int MessagePartCharacters = 16;

bool IsBlank(const TRow& row)
{
    // A row is blank when every byte is 0xFF; only such a row may stand for an empty channel.
    return std::all_of(row.begin(), row.end(), [](std::uint8_t byte) { return byte == 0xFF; });
}

// The written codeplug with the row read back in its place; nothing when the row holds no
// values of the codeplug (the blank first row, the bitmaps) or cannot be read as its kind.
std::optional<TCodeplug> WithRowReadBack(TCodeplug codeplug, const TMapRow& place, const TRow& row,
                                         const TFrqList& bands)
{
    switch (place.Kind) {
    case TRowKind::Channel: {
        std::optional<TChannel>& channel = codeplug.Channels[size_t(place.Index - 1)];
        TChannel read;
        if (TBWriteRead::DecodeChannel(row, read))
            channel = read;
        else if (IsBlank(row))
            channel.reset();
        else
            return std::nullopt;
        return codeplug;
    }
    case TRowKind::Message: {
        // Index 0 and 1 are the first line's halves, 2 and 3 the second's, and Index % 2 picks the
        // half: Index 3 replaces characters 16 to 31 of Line2 and keeps its first 16.
        QString& line = place.Index < 2 ? codeplug.Message.Line1 : codeplug.Message.Line2;
        QString parts[2] = {line.left(MessagePartCharacters), line.mid(MessagePartCharacters, MessagePartCharacters)};
        parts[place.Index % 2] = TBWriteRead::DecodeMessage(row);
        line = parts[0] + parts[1];
        return codeplug;
    }
    case TRowKind::Settings1:
        TBWriteRead::DecodeSettings1(row, codeplug.Fun);
        return codeplug;
    case TRowKind::Settings2:
        TBWriteRead::DecodeSettings2(row, codeplug.Fun);
        return codeplug;
    case TRowKind::Band: {
        QString modelCode;
        const int band = TBWriteRead::DecodeBand(row, modelCode);
        const QString bandText = bands.TextOf(band);
        // The band counts only when its text leads back to the same code, so only a code that
        // TextOf and CodeOf agree on is put into the copy.
        if (bands.CodeOf(bandText) != band)
            return std::nullopt;  // no band of the list
        codeplug.Band = bandText;
        codeplug.ModelCode = modelCode;
        return codeplug;
    }
    case TRowKind::First:
    case TRowKind::Bitmap:
        break;
    }
    return std::nullopt;
}

// The row's place in words: its channel, message line or the band; its address for the others.
QString PlaceName(const TMapRow& place, const TCompareTexts& texts)
{
    switch (place.Kind) {
    case TRowKind::Channel: return ChannelName(place.Index, texts);
    case TRowKind::Message: return texts.Messages.CompareMessageLine.arg(place.Index / 2 + 1);
    case TRowKind::Band: return texts.Messages.Frequency;
    case TRowKind::First:
    case TRowKind::Settings1:
    case TRowKind::Settings2:
    case TRowKind::Bitmap: break;
    }
    // The others are named by address, four hex digits padded with zeros: address 0x1A0 reads
    // 01a0.
    return texts.Messages.MemoryRow.arg(place.Address, 4, 16, QLatin1Char('0'));
}

} // namespace

std::vector<TRowDifference> NameRowDifferences(const TCodeplug& written, const TFrqList& bands,
                                               const std::vector<TRow>& readBack,
                                               const std::vector<size_t>& differing, const TCompareTexts& texts)
{
    std::vector<TRowDifference> named;
    if (!written.Model)
        return named;
    const std::vector<TMapRow> map = WriteMap(written.Model->ChannelCount, written.Model->GapRows);
    for (const size_t index : differing) {
        // An index outside the map cannot be placed and is dropped.
        if (index >= map.size())
            continue;
        TRowDifference difference{map[index], {}};
        // A row missing from the read-back, or one that does not decode, keeps no fields and is
        // shown as other bytes.
        if (index < readBack.size()) {
            // The copy differs from the written codeplug only by this row, so the fields found are
            // this row's alone.
            if (const std::optional<TCodeplug> held = WithRowReadBack(written, map[index], readBack[index], bands))
                difference.Fields = CompareCodeplugs(written, *held, texts);
        }
        named.push_back(difference);
    }
    return named;
}

QStringList RowDifferenceLines(const std::vector<TRowDifference>& differences, const TCompareTexts& texts)
{
    QStringList lines;
    for (const TRowDifference& row : differences) {
        // A row with no fields gets one line naming its place; one with fields gets a line per
        // field and no place line.
        if (row.Fields.empty())
            lines << texts.Messages.VerifyOtherBytes.arg(PlaceName(row.Place, texts));
        for (const TCodeplugDifference& field : row.Fields)
            lines << DifferenceLine(field, texts);
    }
    return lines;
}
