/*
 * Reads and writes channels as a memory-list CSV whose title line names the columns. IsCommonCsv
 * recognizes the layout when the first line names every title of Titles. ReadCommonCsv checks each
 * line's shape and then reads it through TCommonLine, which turns each fault into a loss (line,
 * column, reason) and marks the line failed; only lines without any loss become channels, and
 * their power is settled once all lines are read. CommonCsv writes the other way, picking each
 * channel's tone mode from ToneModes. Frequencies pass through as whole 10 Hz units on both paths.
 */
#include "channels/CommonCsv.h"

#include "channels/CsvText.h"
#include "channels/Frequency.h"
#include "codeplug/StoredValues.h"
#include "codeplug/TextNumbers.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The seventeen titles a file must name to be recognized, in the order written; in a file being
// read, the title line gives each column's position, not this order.
const QStringList Titles = {
    QStringLiteral("Location"),  QStringLiteral("Name"),         QStringLiteral("Frequency"),
    QStringLiteral("Duplex"),    QStringLiteral("Offset"),       QStringLiteral("Tone"),
    QStringLiteral("rToneFreq"), QStringLiteral("cToneFreq"),    QStringLiteral("DtcsCode"),
    QStringLiteral("DtcsPolarity"), QStringLiteral("RxDtcsCode"), QStringLiteral("CrossMode"),
    QStringLiteral("Mode"),      QStringLiteral("TStep"),        QStringLiteral("Skip"),
    QStringLiteral("Power"),     QStringLiteral("Comment"),
};
// Written after the others, empty, because tools that read the layout expect them.
const QStringList DigitalVoiceTitles = {QStringLiteral("URCALL"), QStringLiteral("RPT1CALL"),
                                        QStringLiteral("RPT2CALL"), QStringLiteral("DVCODE")};

// Columns whose values the channels do not keep; a line holding one still gives its channel.
const QStringList NotedTitles = {QStringLiteral("Name"), QStringLiteral("Comment"), QStringLiteral("TStep")};

// Frequencies are counted in units of 10 Hz, as a codeplug holds them, so offsets add up exactly.
constexpr qint64 UnitsPerMHz = 100000;

// Where one direction's tone comes from: a CTCSS column, or a code column with the letter of
// DtcsPolarity that goes with it (0 transmit, 1 receive).
struct TToneSide {
    const char* Column = nullptr;  // nothing: no tone this way
    int PolarityLetter = -1;       // below 0: a CTCSS column
};
constexpr TToneSide NoTone{};
constexpr TToneSide TxCtcss{"rToneFreq"};
constexpr TToneSide RxCtcss{"cToneFreq"};
constexpr TToneSide TxCode{"DtcsCode", 0};
// DTCS mode reads both directions' code from the one DtcsCode column; only the polarity letter
// differs, the second being for receive.
constexpr TToneSide SharedRxCode{"DtcsCode", 1};
constexpr TToneSide RxCode{"RxDtcsCode", 1};

// One choice of Tone and CrossMode: the column each direction's tone is read from or written to.
struct TToneMode {
    const char* Tone;
    const char* Cross;  // CrossMode, only read with Tone "Cross"
    TToneSide Tx;       // the encode tone
    TToneSide Rx;       // the decode tone
};
// Writing takes the first mode that holds a channel's two tones, so the plain modes come first.
constexpr TToneMode ToneModes[] = {
    {"", "", NoTone, NoTone},
    {"Tone", "", TxCtcss, NoTone},
    {"TSQL", "", RxCtcss, RxCtcss},
    {"DTCS", "", TxCode, SharedRxCode},
    {"Cross", "Tone->Tone", TxCtcss, RxCtcss},
    {"Cross", "Tone->DTCS", TxCtcss, RxCode},
    {"Cross", "DTCS->Tone", TxCode, RxCtcss},
    {"Cross", "DTCS->DTCS", TxCode, RxCode},
    {"Cross", "->Tone", NoTone, RxCtcss},
    {"Cross", "->DTCS", NoTone, RxCode},
    {"Cross", "Tone->", TxCtcss, NoTone},
    {"Cross", "DTCS->", TxCode, NoTone},
};

// What the columns of a mode not in use hold, as other tools write them.
const std::map<QString, QString> ToneDefaults = {
    {QStringLiteral("rToneFreq"), QStringLiteral("88.5")}, {QStringLiteral("cToneFreq"), QStringLiteral("88.5")},
    {QStringLiteral("DtcsCode"), QStringLiteral("023")},   {QStringLiteral("RxDtcsCode"), QStringLiteral("023")},
    {QStringLiteral("DtcsPolarity"), QStringLiteral("NN")}, {QStringLiteral("CrossMode"), QStringLiteral("Tone->Tone")},
};

// A CTCSS tone is a number such as 88.5, while a code starts with a letter (D023N, as Tone builds
// it), so the first character tells them apart; an empty tone is neither.
bool IsCtcss(const QString& tone)
{
    return !tone.isEmpty() && tone[0].isDigit();
}

// Prints MHz with six decimals: the remainder is in 10 Hz, so times 10 gives Hz, padded to six
// digits. 46255000 units gives 462 and 550000, "462.550000"; -60000 gives "-0.600000".
QString UnitsText(qint64 units)
{
    const QString sign = units < 0 ? QStringLiteral("-") : QString();
    units = std::abs(units);
    return QStringLiteral("%1%2.%3").arg(sign).arg(units / UnitsPerMHz).arg(units % UnitsPerMHz * 10, 6, 10, QChar(u'0'));
}

// Rounds to the nearest unit, so that 462.55, which a double holds only approximately, cannot lose
// a unit to truncation.
qint64 UnitsOf(double mhz)
{
    return std::llround(mhz * UnitsPerMHz);
}

// A number of MHz to 10 Hz; nothing for junk or a finer value.
std::optional<qint64> ReadUnits(const QString& text)
{
    // Values above a million MHz are refused before scaling. The 1e-3 unit tolerance absorbs
    // floating-point noise but refuses a finer digit: 462.00001 is exactly 46200001 units, while
    // 462.000001 gives 46200000.1 and is refused.
    const std::optional<double> mhz = ReadDecimal(text);
    if (!mhz || std::abs(*mhz) > 1e6)
        return std::nullopt;
    const qint64 units = UnitsOf(*mhz);
    if (std::abs(*mhz * UnitsPerMHz - double(units)) > 1e-3)
        return std::nullopt;
    return units;
}

// The "a-b, c" form of ascending line numbers.
QString LineRanges(const std::vector<int>& lines)
{
    // Extends each run while the next number is one higher: 3, 4, 5, 9 gives "3-5, 9". A repeated
    // number is listed again, and no numbers give an empty text.
    QStringList ranges;
    for (size_t i = 0; i < lines.size();) {
        size_t last = i;
        while (last + 1 < lines.size() && lines[last + 1] == lines[last] + 1)
            ++last;
        ranges.append(last == i ? QString::number(lines[i]) : QStringLiteral("%1-%2").arg(lines[i]).arg(lines[last]));
        i = last + 1;
    }
    return ranges.join(QStringLiteral(", "));
}

// Watts is sorted into High or Low only once the highest wattage of the whole file is known.
enum class TPowerLevel { Low, High, Watts };
struct TPower {
    TPowerLevel Level = TPowerLevel::High;
    double Watts = 0.0;
};

// A level name or watts ("5.0W"); an empty field is a new channel's High.
std::optional<TPower> ReadPower(const QString& text)
{
    // An empty field gives the default TPower, whose level is High.
    if (text.isEmpty())
        return TPower{};
    // "5.0W" reads as 5 watts; junk or a negative number before the W falls through to the level
    // names, where it matches none.
    if (text.endsWith(u'W', Qt::CaseInsensitive)) {
        if (const std::optional<double> watts = ReadDecimal(text.chopped(1)); watts && *watts >= 0)
            return TPower{TPowerLevel::Watts, *watts};
    }
    // Level names, numbered ones ("Low2") among them.
    QString name = text.toLower();
    // Trailing digits and spaces are stripped, so "Low2" and "High 1" match by name; mid and
    // medium levels count as Low.
    while (!name.isEmpty() && (name.back().isDigit() || name.back() == u' '))
        name.chop(1);
    static const QStringList high = {"high", "hi", "h", "max"};
    static const QStringList low = {"low", "lo", "l", "mid", "med", "medium", "m", "min"};
    if (high.contains(name))
        return TPower{TPowerLevel::High};
    if (low.contains(name))
        return TPower{TPowerLevel::Low};
    return std::nullopt;
}

// One memory line, read against the title line's columns; every fault becomes a loss of the line.
class TCommonLine {
public:
    // Keeps references to the record, the title map and the shared loss list, so it must not
    // outlive them; ReadCommonCsv makes one per record, inside its loop.
    TCommonLine(const TCsvRecord& record, const QHash<QString, int>& columns, std::vector<TCsvError>& losses)
        : m_record(record), m_columns(columns), m_losses(losses)
    {
    }

    int Line() const { return m_record.Line; }
    bool Failed() const { return m_failed; }

    // Each title asked for is one of Titles, which IsCommonCsv has found in the title line. The
    // field is trimmed, and an index past the fields gives an empty text.
    QString Field(const QString& title) const { return m_record.Fields.value(m_columns.value(title)).trimmed(); }

    // A column both directions read (TSQL's, DTCS's code) is named once.
    void Loss(const QString& title, const QString& reason)
    {
        // Compares only with the last loss, so the same fault found twice in a row on one line is
        // listed once; every loss marks the line failed, named or not.
        const bool named = !m_losses.empty() && m_losses.back().Line == m_record.Line
                           && m_losses.back().Column == title && m_losses.back().Reason == reason;
        if (!named)
            m_losses.push_back({m_record.Line, title, reason});
        m_failed = true;
    }

    // A frequency a typed channel may have: within the model's limits, on the raster.
    std::optional<qint64> Frequency(const QString& title, qint64 units, const TChannelLimits& limits)
    {
        // The checks run in order: a frequency HoldsFrequency accepts, the model's upper limit,
        // the lower limit, then the raster. A frequency is on the raster when SnapFrequency gives
        // back the same units; otherwise the message shows what typing it would give. Only the
        // first fault found is reported.
        const double mhz = double(units) / UnitsPerMHz;
        const QString text = ShortFrequencyText(mhz);
        if (units < 0 || !HoldsFrequency(mhz))
            Loss(title, QStringLiteral("%1 MHz is not a frequency a channel holds").arg(text));
        else if (mhz > limits.MaxFreq)
            Loss(title, QStringLiteral("%1 MHz is above the model's upper limit %2").arg(text, ShortFrequencyText(limits.MaxFreq)));
        else if (mhz < limits.MinFreq)
            Loss(title, QStringLiteral("%1 MHz is below the model's lower limit %2").arg(text, ShortFrequencyText(limits.MinFreq)));
        else if (UnitsOf(SnapFrequency(mhz)) != units)
            Loss(title, QStringLiteral("%1 MHz is off the 5 kHz and 6.25 kHz raster; typed, it would be %2")
                            .arg(text, FrequencyText(SnapFrequency(mhz))));
        else
            return units;
        return std::nullopt;
    }

    std::optional<qint64> Number(const QString& title)
    {
        // A failed read names the raw field text in its message.
        const std::optional<qint64> units = ReadUnits(Field(title));
        if (!units)
            Loss(title, QStringLiteral("\"%1\" is not a frequency in MHz to 10 Hz").arg(Field(title)));
        return units;
    }

    // The tone of one direction, empty for none.
    std::optional<QString> Tone(const TToneSide& side)
    {
        // A side without a column wants no tone; that reads as an empty tone, not a failure.
        if (!side.Column)
            return QString();
        const QString column = QString::fromLatin1(side.Column);
        const QString text = Field(column);
        if (side.PolarityLetter < 0) {
            const std::optional<double> hz = ReadDecimal(text);
            // The tone is checked in tenths of a Hz: 88.5 gives 885, which is whole and within 300
            // to 2900, and comes back as "88.5"; 88.55 leaves half a tenth and is refused.
            const long tenths = hz ? std::lround(*hz * 10) : 0;
            if (!hz || std::abs(*hz * 10 - double(tenths)) > 1e-6 || tenths < 300 || tenths > 2900) {
                Loss(column, QStringLiteral("\"%1\" is not a CTCSS tone the channels take: 30.0 to 290.0 Hz").arg(text));
                return std::nullopt;
            }
            return QString::number(double(tenths) / 10, 'f', 1);
        }
        // Spreadsheets drop the leading zeros of a code: "23" is 023.
        const bool octal = !text.isEmpty() && text.size() <= 3
                           && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'7'; });
        if (!octal) {
            Loss(column, QStringLiteral("\"%1\" is not a DCS code: three octal digits such as 023").arg(text));
            return std::nullopt;
        }
        const QString polarities = Field(QStringLiteral("DtcsPolarity")).toUpper();
        // The polarity pair holds the transmit letter first and the receive letter second;
        // PolarityLetter picks one, and anything but exactly two characters fails.
        const QChar letter = polarities.size() == 2 ? polarities[side.PolarityLetter] : QChar();
        if (letter != u'N' && letter != u'R') {
            Loss(QStringLiteral("DtcsPolarity"),
                 QStringLiteral("\"%1\" is not two letters N or R").arg(Field(QStringLiteral("DtcsPolarity"))));
            return std::nullopt;
        }
        return QStringLiteral("D%1%2").arg(text, 3, QChar(u'0')).arg(QChar(letter == u'N' ? u'N' : u'I'));
    }

private:
    const TCsvRecord& m_record;
    const QHash<QString, int>& m_columns;
    std::vector<TCsvError>& m_losses;
    bool m_failed = false;
};

// Tone is compared with each mode without regard to case. CrossMode counts only when Tone is
// Cross, so a plain mode ignores whatever CrossMode holds, and an empty Tone matches the first
// row. The first matching mode wins; on failure, the loss names the column at fault.
const TToneMode* FindToneMode(TCommonLine& line)
{
    const QString tone = line.Field(QStringLiteral("Tone"));
    const QString cross = line.Field(QStringLiteral("CrossMode"));
    for (const TToneMode& mode : ToneModes) {
        if (tone.compare(QLatin1String(mode.Tone), Qt::CaseInsensitive) != 0)
            continue;
        if (tone.compare(QLatin1String("Cross"), Qt::CaseInsensitive) != 0
            || cross.compare(QLatin1String(mode.Cross), Qt::CaseInsensitive) == 0)
            return &mode;
    }
    if (tone.compare(QLatin1String("Cross"), Qt::CaseInsensitive) == 0)
        line.Loss(QStringLiteral("CrossMode"), QStringLiteral("\"%1\" is not a cross mode the channels take").arg(cross));
    else
        line.Loss(QStringLiteral("Tone"), QStringLiteral("\"%1\" is not a tone mode: empty, Tone, TSQL, DTCS or Cross").arg(tone));
    return nullptr;
}

// The transmit frequency in units, -1 for none.
std::optional<qint64> TransmitUnits(TCommonLine& line, qint64 rx)
{
    // An empty duplex is simplex (TX equals RX), off means no transmit (-1), + and - add or
    // subtract Offset, and split takes Offset as the TX frequency itself. 146.94 with - and 0.6
    // gives 14694000 - 60000 = 14634000 units, 146.34 MHz.
    const QString duplex = line.Field(QStringLiteral("Duplex")).toLower();
    if (duplex.isEmpty())
        return rx;
    if (duplex == QStringLiteral("off"))
        return -1;
    if (duplex != u'+' && duplex != u'-' && duplex != QStringLiteral("split")) {
        line.Loss(QStringLiteral("Duplex"), QStringLiteral("\"%1\" is not empty, +, -, split or off").arg(duplex));
        return std::nullopt;
    }
    const std::optional<qint64> offset = line.Number(QStringLiteral("Offset"));
    if (!offset)
        return std::nullopt;
    return duplex == u'+' ? rx + *offset : duplex == u'-' ? rx - *offset : *offset;
}

struct TReadLine {
    int Line = 0;
    int Channel = 0;
    TChannel Values;
    TPower Power;
};

// The channel of a line, without its power (which depends on the whole file).
std::optional<TReadLine> ReadLine(TCommonLine& line, int channel, const TChannelLimits& limits)
{
    // Reading goes on after a fault, so that every fault of the line is listed; any fault means no
    // channel.
    TReadLine read{line.Line(), channel, {}, {}};
    TChannel& values = read.Values;
    std::optional<qint64> rx;
    // RX is kept only when its number reads and passes Frequency; TX is worked out only from a
    // valid RX, since + and - depend on it.
    if (const std::optional<qint64> written = line.Number(QStringLiteral("Frequency")))
        rx = line.Frequency(QStringLiteral("Frequency"), *written, limits);
    if (rx) {
        values.Rx = double(*rx) / UnitsPerMHz;
        const std::optional<qint64> tx = TransmitUnits(line, *rx);
        // A TX fault is charged to Offset, except when duplex is empty and TX is the Frequency
        // column itself.
        const QString txColumn = line.Field(QStringLiteral("Duplex")).isEmpty() ? QStringLiteral("Frequency") : QStringLiteral("Offset");
        if (tx && *tx >= 0 && line.Frequency(txColumn, *tx, limits))
            values.Tx = double(*tx) / UnitsPerMHz;
    }
    if (const TToneMode* mode = FindToneMode(line)) {
        const std::optional<QString> encode = line.Tone(mode->Tx);
        const std::optional<QString> decode = line.Tone(mode->Rx);
        // A channel without transmit frequency sends no tone, as the channel editor keeps it.
        values.Encode = values.Tx < 0 ? QString() : encode.value_or(QString());
        values.Decode = decode.value_or(QString());
    }

    const QString mode = line.Field(QStringLiteral("Mode"));
    // FM or an empty mode gives bandwidth 0, NFM gives 1.
    if (mode.isEmpty() || mode.compare(QLatin1String("FM"), Qt::CaseInsensitive) == 0)
        values.Bandwidth = 0;
    else if (mode.compare(QLatin1String("NFM"), Qt::CaseInsensitive) == 0)
        values.Bandwidth = 1;
    else
        line.Loss(QStringLiteral("Mode"), QStringLiteral("mode %1: the radio works in FM and NFM only").arg(mode));

    const QString skip = line.Field(QStringLiteral("Skip")).toUpper();
    // S gives ScanAdd 1; an empty field or P gives 0.
    if (skip == u'S')
        values.ScanAdd = 1;
    else if (skip.isEmpty() || skip == u'P')
        values.ScanAdd = 0;
    else
        line.Loss(QStringLiteral("Skip"), QStringLiteral("\"%1\" is not empty, S or P").arg(skip));

    if (const std::optional<TPower> power = ReadPower(line.Field(QStringLiteral("Power"))))
        read.Power = *power;
    else
        line.Loss(QStringLiteral("Power"), QStringLiteral("\"%1\" is neither a power level nor watts such as 5.0W")
                                               .arg(line.Field(QStringLiteral("Power"))));
    // Every imported channel gets BeatShift and BusyLockout 1, since the CSV has no column for
    // them.
    values.BeatShift = 1;
    values.BusyLockout = 1;
    if (line.Failed())
        return std::nullopt;
    return read;
}

// The shape of a line against the title line: every quote closed, no field missing.
bool CheckShape(const TCsvRecord& record, int columns, std::vector<TCsvError>& losses)
{
    // Shape faults go straight to the loss list under Location; CommonCsv's caller skips such a
    // line whole, since its field positions cannot be trusted.
    const QString location = QStringLiteral("Location");
    if (record.UnterminatedField >= 0)
        losses.push_back({record.Line, location, QStringLiteral("a quote is never closed")});
    else if (record.Fields.size() < columns)
        losses.push_back({record.Line, location, QStringLiteral("the line has %1 fields, the title line %2")
                                                     .arg(record.Fields.size()).arg(columns)});
    else if (record.Fields.size() > columns)
        losses.push_back({record.Line, location, QStringLiteral("the line has %1 fields, the title line only %2; "
                                                                "a comma in a field needs quotes")
                                                     .arg(record.Fields.size()).arg(columns)});
    else
        return true;
    return false;
}

// Maps each trimmed title to its index; a title named twice keeps its last index, since insert
// replaces.
QHash<QString, int> TitleColumns(const TCsvRecord& title)
{
    QHash<QString, int> columns;
    for (int index = 0; index < title.Fields.size(); ++index)
        columns.insert(title.Fields[index].trimmed(), index);
    return columns;
}

} // namespace

bool IsCommonCsv(const QString& text)
{
    // Only the first line is parsed; with no newline, left(-1) keeps the whole text.
    const std::vector<TCsvRecord> records = ParseCsv(text.left(text.indexOf(u'\n')));
    if (records.empty())
        return false;
    const QHash<QString, int> columns = TitleColumns(records.front());
    return std::all_of(Titles.begin(), Titles.end(), [&columns](const QString& title) { return columns.contains(title); });
}

TCommonImport ReadCommonCsv(const QString& text, const TChannelLimits& limits)
{
    TCommonImport result;
    // One slot per model channel, all empty until a line fills one; a negative count gives no
    // slots. Text that is not recognized returns these empty slots and no losses.
    result.Channels.resize(size_t(std::max(limits.ChannelCount, 0)));
    const std::vector<TCsvRecord> records = ParseCsv(text);
    if (records.empty() || !IsCommonCsv(text))
        return result;
    const QHash<QString, int> columns = TitleColumns(records.front());
    const int columnCount = int(records.front().Fields.size());
    const std::vector<TCsvRecord> lines(records.begin() + 1, records.end());

    // Some tools count memories from 0: such a list moves up by one.
    const bool countsFromZero = std::any_of(lines.begin(), lines.end(), [&columns](const TCsvRecord& record) {
        return ReadInteger(record.Fields.value(columns.value(QStringLiteral("Location")))) == 0;
    });

    // The lines that filled each noted column, appended in file order, so ascending as LineRanges
    // needs.
    std::map<QString, std::vector<int>> noted;
    // Indexed by channel from 1; 0 means no line has claimed the channel yet.
    std::vector<int> lineOfChannel(result.Channels.size() + 1, 0);
    std::vector<TReadLine> taken;
    for (const TCsvRecord& record : lines) {
        if (!CheckShape(record, columnCount, result.Losses))
            continue;
        TCommonLine line(record, columns, result.Losses);
        for (const QString& title : NotedTitles)
            if (!line.Field(title).isEmpty())
                noted[title].push_back(record.Line);

        const QString locationText = line.Field(QStringLiteral("Location"));
        const std::optional<int> location = ReadInteger(locationText);
        // With countsFromZero, location 5 becomes channel 6.
        const int channel = location ? *location + (countsFromZero ? 1 : 0) : 0;
        if (!location) {
            line.Loss(QStringLiteral("Location"), QStringLiteral("\"%1\" is not a location number").arg(locationText));
        } else if (channel < 1 || channel > limits.ChannelCount) {
            line.Loss(QStringLiteral("Location"), QStringLiteral("location %1 would be channel %2; the model has channels 1 to %3")
                                                      .arg(*location).arg(channel).arg(limits.ChannelCount));
        } else if (const int first = lineOfChannel[size_t(channel)]; first != 0) {
            // The later line loses: the first one to claim a location keeps it.
            line.Loss(QStringLiteral("Location"), QStringLiteral("location %1 appears twice, first on line %2").arg(*location).arg(first));
        } else {
            lineOfChannel[size_t(channel)] = record.Line;
        }
        // ReadLine runs even after a Location loss, so the line's other faults are listed too;
        // Failed then keeps the line out.
        std::optional<TReadLine> read = ReadLine(line, channel, limits);
        if (read && !line.Failed())
            taken.push_back(*read);
    }

    // The highest power of the file is High, every lower one Low.
    double mostWatts = 0.0;
    for (const TReadLine& read : taken)
        if (read.Power.Level == TPowerLevel::Watts)
            mostWatts = std::max(mostWatts, read.Power.Watts);
    for (TReadLine& read : taken) {
        const bool high = read.Power.Level == TPowerLevel::High
                          || (read.Power.Level == TPowerLevel::Watts && read.Power.Watts >= mostWatts);
        read.Values.Power = high ? 1 : 0;
        // Channel is within 1 to ChannelCount, since taken only holds lines whose Location passed.
        result.Channels[size_t(read.Channel - 1)] = read.Values;
    }

    // Stable, so that the losses of one line keep the order in which they were found.
    std::stable_sort(result.Losses.begin(), result.Losses.end(),
              [](const TCsvError& a, const TCsvError& b) { return a.Line < b.Line; });
    for (const QString& title : NotedTitles)
        if (const auto found = noted.find(title); found != noted.end())
            result.Notes.append(QStringLiteral("%1: not kept by the channels, %2 %3")
                                    .arg(title, found->second.size() == 1 ? QStringLiteral("line") : QStringLiteral("lines"),
                                         LineRanges(found->second)));
    return result;
}

// Writes one line per present channel, with Location index + 1; absent channels leave gaps in the
// numbering. Each line starts from ToneDefaults, so tone columns a mode does not use hold the
// defaults other tools write.
QString CommonCsv(const std::vector<std::optional<TChannel>>& channels)
{
    QString text = CsvLine(Titles + DigitalVoiceTitles) + u'\n';
    for (size_t index = 0; index < channels.size(); ++index) {
        if (!channels[index])
            continue;
        const TChannel& channel = *channels[index];
        std::map<QString, QString> fields = ToneDefaults;
        const qint64 rx = UnitsOf(channel.Rx);
        const qint64 tx = channel.Tx < 0 ? -1 : UnitsOf(channel.Tx);
        fields[QStringLiteral("Location")] = QString::number(index + 1);
        fields[QStringLiteral("Frequency")] = UnitsText(rx);
        // off goes with Offset 0, simplex leaves Duplex empty, and otherwise the sign and the
        // distance are written; split is never written. RX 146.94 with TX 146.34 gives - and
        // 0.600000.
        fields[QStringLiteral("Duplex")] = tx < 0 ? QStringLiteral("off") : tx == rx ? QString() : tx > rx ? QStringLiteral("+") : QStringLiteral("-");
        fields[QStringLiteral("Offset")] = UnitsText(tx < 0 ? 0 : std::abs(tx - rx));

        // The first tone mode whose columns hold both tones; a shared column must hold one value.
        for (const TToneMode& mode : ToneModes) {
            std::map<QString, QString> tones;
            QString polarities = QStringLiteral("NN");
            // A side without a column holds only an empty tone; otherwise the tone's kind must
            // match the column's. A column the other side already filled must hold the same value,
            // which is how TSQL needs equal tones and DTCS equal codes.
            const auto holds = [&](const TToneSide& side, const QString& tone) {
                if (!side.Column)
                    return tone.isEmpty();
                if (tone.isEmpty() || IsCtcss(tone) != (side.PolarityLetter < 0))
                    return false;
                const QString value = side.PolarityLetter < 0 ? tone : tone.mid(1, 3);
                const auto [entry, inserted] = tones.emplace(QString::fromLatin1(side.Column), value);
                if (side.PolarityLetter >= 0)
                    polarities[side.PolarityLetter] = tone.endsWith(u'I') ? u'R' : u'N';
                return inserted || entry->second == value;
            };
            // When no mode holds both tones, Tone is written empty and the tone columns keep their
            // defaults.
            if (!holds(mode.Tx, channel.Encode) || !holds(mode.Rx, channel.Decode))
                continue;
            for (const auto& [column, value] : tones)
                fields[column] = value;
            fields[QStringLiteral("Tone")] = QString::fromLatin1(mode.Tone);
            // CrossMode is written only by the Cross modes; other modes keep the default from
            // ToneDefaults.
            if (*mode.Cross)
                fields[QStringLiteral("CrossMode")] = QString::fromLatin1(mode.Cross);
            fields[QStringLiteral("DtcsPolarity")] = polarities;
            break;
        }
        fields[QStringLiteral("Mode")] = channel.Bandwidth == 1 ? QStringLiteral("NFM") : QStringLiteral("FM");
        // 500 units are 5 kHz: a frequency on the 5 kHz raster writes 5.00, any other 6.25.
        fields[QStringLiteral("TStep")] = rx % 500 == 0 ? QStringLiteral("5.00") : QStringLiteral("6.25");
        fields[QStringLiteral("Skip")] = channel.ScanAdd == 1 ? QStringLiteral("S") : QString();
        // Power 1 writes High, any other value Low.
        fields[QStringLiteral("Power")] = channel.Power == 1 ? QStringLiteral("High") : QStringLiteral("Low");

        QStringList line;
        // The digital voice titles are never set, so operator[] writes them empty.
        for (const QString& title : Titles + DigitalVoiceTitles)
            line.append(fields[title]);
        text += CsvLine(line) + u'\n';
    }
    return text;
}
