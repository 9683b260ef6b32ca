#pragma once
// The channels as CSV, for people who keep codeplugs in version control or in a spreadsheet: a
// header line of the ten column titles, then one line per channel with the texts the grid shows.
// The program's Import and Export, the command-line companion and the clipboard's rows share it.
// Reading checks every line against the model and collects every fault; it changes nothing
// itself.

#include "codeplug/RowCodec.h"

#include <QString>
#include <optional>
#include <vector>

struct TChannelLimits;
struct TChannelTexts;

struct TCsvError {
    int Line = 0;
    QString Column;  // the column's title, or its number beyond the tenth
    QString Reason;
};

// "FILE:LINE: column NAME: reason".
QString FormatCsvError(const QString& fileName, const TCsvError& error);
// The faults for a message box, "LINE: NAME: reason" one a line; beyond the twentieth only how
// many more there are.
QString CsvErrorList(const std::vector<TCsvError>& errors);

// A channel of a line: its number and its values, nothing for an empty channel.
struct TNumberedChannel {
    int Number = 0;
    std::optional<TChannel> Values;
};

// Header line, then channels 1 to N (entry k - 1 is channel k); an empty channel is its number and
// nine empty fields. A file reads the same whatever language is in force: its titles and words are
// the built-in ones (TChannelTexts::BuiltIn), which is also what reading a file expects.
QString ChannelsCsv(const std::vector<std::optional<TChannel>>& channels);
// The header line and a line for each of the channels, in the given texts, with the fields
// separated by separator (a tab puts them into a spreadsheet's columns).
QString ChannelLines(const std::vector<TNumberedChannel>& channels, QChar separator, const TChannelTexts& texts);

struct TChannelImport {
    std::vector<std::optional<TChannel>> Channels;  // entry k - 1 is channel k; empty when absent
    std::vector<TCsvError> Errors;                  // in line order
};

// Channel lines may come in any order and may be left out; each channel's texts pass the rules
// of channels/ChannelTextValues.h. The fields are separated by commas, or by tabs when the header
// line holds one (FileSeparator).
// Entry k - 1 of Channels is channel k, for each of the model's channels.
TChannelImport ReadChannelCsv(const QString& text, const TChannelLimits& limits, const TChannelTexts& texts);

// Channel lines pasted into the rows from channel first on, as Copy puts them on the clipboard or
// a spreadsheet gives them: fields separated by tabs, or by commas when no line holds a tab; the
// header line may be left out. The channel number field is not read: the lines go to the rows in
// their order. A line without RX frequency empties its row. A tone as a cell shows it stays;
// other tones are taken as a tone box takes typed text (ToneBoxText): "67" is 67.0, an empty field
// the None text. Entry k of Channels is channel first + k.
TChannelImport ReadChannelRows(const QString& text, int first, const TChannelLimits& limits,
                               const TChannelTexts& texts);
// ReadChannelRows in the first of the texts whose words the lines are in (they read without a
// fault): rows copied in any language paste. When none reads them, the faults are those of the
// first texts.
TChannelImport ReadChannelRowsInAny(const QString& text, int first, const TChannelLimits& limits,
                                    const std::vector<TChannelTexts>& texts);
