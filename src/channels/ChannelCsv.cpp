/*
 * Writes channels as CSV lines and reads them back, for whole files and for rows pasted into the
 * grid. Reading splits the text into records, checks the header and each line's shape, and then
 * has a TLineReader take the line's fields: the channel number, and the channel values read
 * through ReadChannelTexts. Every fault goes into one error list, tagged with its line and column
 * title. A line with any fault yields no channel. Writing puts each channel's cell texts in the
 * given texts' words behind a header of their titles.
 */
#include "channels/ChannelCsv.h"

#include "channels/ChannelTable.h"
#include "channels/ChannelTextValues.h"
#include "channels/CsvText.h"
#include "channels/Tones.h"
#include "codeplug/StoredValues.h"
#include "codeplug/TextNumbers.h"

#include <algorithm>

namespace {

// A file's tones must be written as a codeplug holds them; pasted tones are taken as if typed into
// a tone box, because the rows they land in are in view and undoable, as a typed cell is.
enum class TToneTexts { Kept, Typed };

// Reads one channel line, adding each fault to the errors.
class TLineReader {
public:
    // Columns are counted from 1, as the Col constants are; the caller has already checked the
    // shape, so every column up to the tenth has a field.
    TLineReader(const TCsvRecord& record, const TChannelLimits& limits, const TChannelTexts& texts, TToneTexts tones,
                std::vector<TCsvError>& errors)
        : m_record(record), m_limits(limits), m_texts(texts), m_errors(errors)
    {
        for (const QString& field : record.Fields)
            m_values.append(field.trimmed());
        // Tones are typed only on lines with an RX frequency. On an empty line, typing could turn
        // an empty tone field into the None text, and Channel would then report it as a value the
        // line must not hold.
        if (tones == TToneTexts::Typed && !Value(ColRx).isEmpty())
            typeTones();
    }

    bool Failed() const { return m_failed; }
    const QString& Value(int column) const { return m_values[column - 1]; }

    // The column is named by its title, or by its number past the known titles. Any fault marks
    // the whole line failed, so its values are not taken.
    void Error(int column, const QString& reason)
    {
        m_errors.push_back({m_record.Line, m_texts.Titles.value(column - 1, QString::number(column)), reason});
        m_failed = true;
    }

    // The number must be an integer from 1 to the model's channel count: with a ChannelCount of
    // 16, "0" and "17" are both refused.
    std::optional<int> ChannelNumber()
    {
        const std::optional<int> number = ReadInteger(Value(ColChannel));
        if (!number) {
            Error(ColChannel, QStringLiteral("\"%1\" is not a channel number").arg(Value(ColChannel)));
            return std::nullopt;
        }
        if (*number < 1 || *number > m_limits.ChannelCount) {
            Error(ColChannel, QStringLiteral("channel %1 is outside 1 to %2").arg(*number).arg(m_limits.ChannelCount));
            return std::nullopt;
        }
        return number;
    }

    // The channel of the line, nothing for a line without RX frequency, which holds no other value.
    std::optional<TChannel> Channel()
    {
        // Each filled column after RX is its own fault, so one empty-RX line with three values
        // gives three errors.
        if (Value(ColRx).isEmpty()) {
            for (int column = ColTx; column <= ColBusyLockout; ++column)
                if (!Value(column).isEmpty())
                    Error(column, QStringLiteral("a channel without RX frequency holds no other values"));
            return std::nullopt;
        }
        // ReadChannelTexts reports its faults through Error, so they fail this line as well.
        return ReadChannelTexts([this](int column) { return Value(column); }, m_limits, m_texts, TFrequencyRules::ModelLimits,
                                [this](int column, const QString& reason) { Error(column, reason); });
    }

private:
    // The tone box's rule: "67" becomes "67.0", an empty field the None text. A tone as a cell
    // shows it (copied from the grid: a radio's 12.3 or D099N) stays, as does text that names no
    // tone or that no tone box lets one type, for the tone check to refuse.
    void typeTones()
    {
        // Only the two tone columns change; the values are replaced in place, before Channel reads
        // them.
        for (int column : {ColDecode, ColEncode}) {
            QString& value = m_values[column - 1];
            if (HoldsTone(value))
                continue;
            // Text with any character that is not a tone character is left alone, except the None
            // text itself.
            if (value != m_texts.None && !std::all_of(value.begin(), value.end(), IsToneCharacter))
                continue;
            // When ToneBoxText cannot make a tone of the text, the text stays as it was and the
            // tone check refuses it later.
            if (const std::optional<QString> tone = ToneBoxText(value, m_texts.None))
                value = *tone;
        }
    }

    const TCsvRecord& m_record;
    const TChannelLimits& m_limits;
    const TChannelTexts& m_texts;
    std::vector<TCsvError>& m_errors;
    QStringList m_values;
    bool m_failed = false;
};

// Each of the ten titles is compared with the trimmed header field in its place. A short header
// gives one error for each missing title, and every extra column gives an error named by its
// number.
void CheckHeader(const TCsvRecord& header, const TChannelTexts& texts, std::vector<TCsvError>& errors)
{
    for (int column = 1; column <= ChannelColumnCount; ++column) {
        const QString& title = texts.Titles[column - 1];
        if (column > header.Fields.size())
            errors.push_back({header.Line, title, QStringLiteral("missing from the header line")});
        else if (header.Fields[column - 1].trimmed() != title)
            errors.push_back({header.Line, title, QStringLiteral("the header line reads \"%1\" here")
                                                      .arg(header.Fields[column - 1].trimmed())});
    }
    for (int column = ChannelColumnCount + 1; column <= header.Fields.size(); ++column)
        errors.push_back({header.Line, QString::number(column), QStringLiteral("the header line has more than ten columns")});
}

// The shape of a line: every quote closed, exactly ten fields.
bool CheckShape(const TCsvRecord& record, const TChannelTexts& texts, std::vector<TCsvError>& errors)
{
    const auto columnName = [&](int column) { return texts.Titles.value(column - 1, QString::number(column)); };
    // UnterminatedField counts from 0; the reported column counts from 1. A line with an open
    // quote is not checked any further.
    if (record.UnterminatedField >= 0) {
        errors.push_back({record.Line, columnName(record.UnterminatedField + 1), QStringLiteral("a quote is never closed")});
        return false;
    }
    const int count = int(record.Fields.size());
    // A short line is blamed on its first missing column: seven fields name the eighth title.
    if (count < ChannelColumnCount)
        errors.push_back({record.Line, columnName(count + 1), QStringLiteral("missing: the line has %1 of ten fields").arg(count)});
    else if (count > ChannelColumnCount)
        errors.push_back({record.Line, columnName(ChannelColumnCount + 1), QStringLiteral("the line has %1 fields, ten expected").arg(count)});
    // Only a line with exactly ten fields goes on to be read; the others have already been
    // reported.
    return count == ChannelColumnCount;
}

} // namespace

QString FormatCsvError(const QString& fileName, const TCsvError& error)
{
    // The column is the title, not a number: e.g. "chan.csv:4: column TX Frequency: ...".
    return QStringLiteral("%1:%2: column %3: %4").arg(fileName).arg(error.Line).arg(error.Column, error.Reason);
}

QString CsvErrorList(const std::vector<TCsvError>& errors)
{
    // Twenty-five faults list the first twenty and then "… (+5)".
    constexpr size_t MostListed = 20;
    QStringList lines;
    for (size_t i = 0; i < errors.size() && i < MostListed; ++i)
        lines.append(QStringLiteral("%1: %2: %3").arg(errors[i].Line).arg(errors[i].Column, errors[i].Reason));
    if (errors.size() > MostListed)
        lines.append(QStringLiteral("… (+%1)").arg(errors.size() - MostListed));
    return lines.join(u'\n');
}

QString ChannelLines(const std::vector<TNumberedChannel>& channels, QChar separator, const TChannelTexts& texts)
{
    QString lines = CsvLine(texts.Titles, separator) + u'\n';
    for (const TNumberedChannel& channel : channels) {
        // The first field is the channel number; an empty channel leaves the nine value fields
        // empty.
        QStringList fields{QString::number(channel.Number)};
        for (int column = ColRx; column <= ColBusyLockout; ++column)
            fields.append(channel.Values ? ChannelText(*channel.Values, column, texts) : QString());
        lines += CsvLine(fields, separator) + u'\n';
    }
    return lines;
}

QString ChannelsCsv(const std::vector<std::optional<TChannel>>& channels)
{
    std::vector<TNumberedChannel> numbered;
    // Entry index 0 becomes channel 1.
    for (size_t index = 0; index < channels.size(); ++index)
        numbered.push_back({int(index) + 1, channels[index]});
    return ChannelLines(numbered, u',', TChannelTexts::BuiltIn());
}

TChannelImport ReadChannelCsv(const QString& text, const TChannelLimits& limits, const TChannelTexts& texts)
{
    TChannelImport result;
    // One slot per model channel; a negative count gives none.
    result.Channels.resize(size_t(std::max(limits.ChannelCount, 0)));
    const std::vector<TCsvRecord> records = ParseCsv(text, FileSeparator(text));
    if (records.empty()) {
        result.Errors.push_back({1, texts.Titles[0], QStringLiteral("the header line is missing")});
        return result;
    }
    // Header faults are recorded, but the channel lines are still read, so every fault is listed
    // at once.
    CheckHeader(records.front(), texts, result.Errors);

    // Indexed by channel number, with slot 0 unused. A slot holds the line that first named the
    // channel, and 0 means it has not been seen.
    std::vector<int> lineOfChannel(result.Channels.size() + 1, 0);
    for (size_t index = 1; index < records.size(); ++index) {
        const TCsvRecord& record = records[index];
        if (!CheckShape(record, texts, result.Errors))
            continue;
        TLineReader line(record, limits, texts, TToneTexts::Kept, result.Errors);
        const std::optional<int> number = line.ChannelNumber();
        // The first line for a channel keeps its slot; a later one is an error and is not stored.
        if (number && lineOfChannel[size_t(*number)] != 0) {
            line.Error(ColChannel, QStringLiteral("channel %1 appears twice, first on line %2")
                                       .arg(*number).arg(lineOfChannel[size_t(*number)]));
        } else if (number) {
            lineOfChannel[size_t(*number)] = record.Line;
        }
        // Called even when the number failed, so faults in the other columns are reported too.
        const std::optional<TChannel> channel = line.Channel();
        // Only a line without any fault fills its channel.
        if (number && !line.Failed())
            result.Channels[size_t(*number - 1)] = channel;
    }
    return result;
}

TChannelImport ReadChannelRows(const QString& text, int first, const TChannelLimits& limits, const TChannelTexts& texts)
{
    TChannelImport result;
    // A single tab anywhere makes tabs the separator for every line.
    const QChar separator = text.contains(u'\t') ? u'\t' : u',';
    std::vector<TCsvRecord> records = ParseCsv(text, separator);
    // The header is optional: the first line counts as a header only when its first field is the
    // first title.
    if (!records.empty() && !records.front().Fields.isEmpty()
        && records.front().Fields.front().trimmed() == texts.Titles[0]) {
        CheckHeader(records.front(), texts, result.Errors);
        records.erase(records.begin());
    }
    for (const TCsvRecord& record : records) {
        // Each line takes the next row, even when it is malformed, so the lines after it still
        // land in their own rows; a failed line's entry stays empty.
        const int channel = first + int(result.Channels.size());
        result.Channels.emplace_back();
        if (!CheckShape(record, texts, result.Errors))
            continue;
        TLineReader line(record, limits, texts, TToneTexts::Typed, result.Errors);
        // A line past the last channel is a fault, but it is still read so its other faults show.
        if (channel > limits.ChannelCount)
            line.Error(ColChannel, QStringLiteral("the line would go to channel %1; there are %2").arg(channel).arg(limits.ChannelCount));
        const std::optional<TChannel> values = line.Channel();
        if (!line.Failed())
            result.Channels.back() = values;
    }
    return result;
}

TChannelImport ReadChannelRowsInAny(const QString& text, int first, const TChannelLimits& limits,
                                    const std::vector<TChannelTexts>& texts)
{
    // Each language's texts are tried in order; the first reading with no faults is returned. When
    // every reading has faults, the first one's faults are kept, and an empty list of texts gives
    // an empty import.
    std::optional<TChannelImport> firstReading;
    for (const TChannelTexts& words : texts) {
        TChannelImport rows = ReadChannelRows(text, first, limits, words);
        if (rows.Errors.empty())
            return rows;
        if (!firstReading)
            firstReading = std::move(rows);
    }
    return firstReading.value_or(TChannelImport{});
}
