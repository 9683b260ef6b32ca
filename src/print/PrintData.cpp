/*
 * Turns header fields, function settings and channels into printout lines, cutting each text field
 * to its byte width as it is stored. Function rows come through the TFunctionForm interface, so
 * the same code serves live widgets and language files. Channel rows are emitted in blocks whose
 * first line holds the rest of its block on its page.
 */
#include "print/PrintData.h"

#include "channels/ChannelTable.h"
#include "channels/ChannelTextValues.h"
#include "messages/MessageTable.h"
#include "settings/FunctionSettingsTexts.h"

namespace {

constexpr int TitleBytes = 20;
constexpr int TypeNameBytes = 20;
constexpr int WideFieldBytes = 100;
constexpr int BandFieldBytes = 30;
constexpr int LinesPerChannel = 6;

// What one character takes in GBK: ASCII one byte, everything else two.
int ansiBytes(char32_t character)
{
    // Every non-ASCII character counts two bytes, whether or not GBK can encode it.
    return character < 0x80 ? 1 : 2;
}

} // namespace

QString CutToAnsiBytes(const QString& text, int maxBytes)
{
    int bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // A surrogate pair is one character of two bytes; a lone surrogate counts by its own code
        // unit.
        const bool pair = text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        const char32_t character = pair ? QChar::surrogateToUcs4(text[end], text[end + 1]) : text[end].unicode();
        bytes += ansiBytes(character);
        if (bytes > maxBytes)
            break;
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

void SetPrintHeader(TPrintData& data, const TPrintHeader& header)
{
    data.Header = {CutToAnsiBytes(header.Title, TitleBytes),         CutToAnsiBytes(header.AField, WideFieldBytes),
                   CutToAnsiBytes(header.AValue, WideFieldBytes),    CutToAnsiBytes(header.BField, WideFieldBytes),
                   CutToAnsiBytes(header.BValue, WideFieldBytes),    CutToAnsiBytes(header.CField, BandFieldBytes),
                   CutToAnsiBytes(header.CValue, BandFieldBytes)};
}

void AppendPrintLine(TPrintData& data, const TPrintLine& line)
{
    data.Lines.push_back({line.TypeID, CutToAnsiBytes(line.TypeName, TypeNameBytes),
                          CutToAnsiBytes(line.AField, WideFieldBytes), CutToAnsiBytes(line.AValue, WideFieldBytes),
                          CutToAnsiBytes(line.BField, WideFieldBytes), CutToAnsiBytes(line.BValue, WideFieldBytes),
                          line.KeepWithNext});
}

void AppendFunctionRows(TPrintData& data, const TFunctionForm& form, const TLanguage& language)
{
    const QString title = form.Title();
    for (const TFunctionRow& row : FunctionRows()) {
        if (!row.Printed)
            continue;
        const QString value = row.Value == TFunctionValue::Check
                                  ? (form.Ticked(row.Control) ? language.Open : language.Close)
                                  : form.Text(row.Control);
        AppendPrintLine(data, {GroupFunctions, title, form.Caption(row.Caption), value, {}, {}});
    }
}

void AppendChannelRows(TPrintData& data, const std::vector<std::optional<TChannel>>& channels,
                       const TChannelTexts& texts, const TLanguage& language)
{
    const QString title = language.Channel + language.Info;
    // The group opens with a title line whose fields are all empty.
    AppendPrintLine(data, {GroupChannels, title, {}, {}, {}, {}});
    for (size_t index = 0; index < channels.size(); ++index) {
        if (!channels[index])
            continue;
        const TChannel& channel = *channels[index];
        // Column numbers are one-based; a column past the titles list gives an empty title.
        const auto titleOf = [&texts](int column) { return texts.Titles.value(column - 1); };
        const auto textOf = [&](int column) { return ChannelText(channel, column, texts); };
        const auto pair = [&](int left, int right) {
            AppendPrintLine(data, {GroupChannels, title, titleOf(left), textOf(left), titleOf(right), textOf(right)});
        };
        AppendPrintLine(data, {GroupChannels, title, titleOf(ColChannel) + QString::number(index + 1), {}, {}, {},
                               LinesPerChannel - 1});
        pair(ColRx, ColTx);
        pair(ColDecode, ColEncode);
        pair(ColPower, ColBandwidth);
        pair(ColScanAdd, ColBeatShift);
        AppendPrintLine(data, {GroupChannels, title, titleOf(ColBusyLockout), textOf(ColBusyLockout), {}, {}});
    }
}
