/*
 * Turns two codeplugs into a list of differences. Each compared item is rendered as the text the
 * program shows, and the texts are compared, so values that show the same count as equal.
 * CompareCodeplugs fills the list in a fixed order: model, band, each function row, the two
 * message lines, then the channels through compareChannels. DifferenceLine and ChannelName turn
 * one entry into readable text.
 */
#include "compare/CodeplugCompare.h"

#include "channels/ChannelTextValues.h"
#include "codeplug/ModelCatalog.h"

namespace {

// The columns of a channel's values, left to right, as the grid shows them.
constexpr int FirstValueColumn = ColRx;
// Both ends are inclusive, and the loop looks up a column's title at column - 1 in the Titles
// list.
constexpr int LastValueColumn = ColBusyLockout;

QString modelText(const TCodeplug& codeplug)
{
    // A codeplug without a catalog model shows empty text, so two such codeplugs never differ on
    // the model.
    if (!codeplug.Model)
        return {};
    // A band row naming another model is part of what the radio holds; show it only then.
    if (codeplug.ModelCode.isEmpty() || codeplug.ModelCode == codeplug.Model->Code)
        return codeplug.Model->Name;
    // Gives the catalog name followed by the band row's code in parentheses.
    return QStringLiteral("%1 (%2)").arg(codeplug.Model->Name, codeplug.ModelCode);
}

QString quoted(const QString& text)
{
    // The quotes make an emptied message line show as "" rather than as nothing.
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A programmed channel in one line: its values left to right.
QString channelSummary(const TChannel& channel, const TChannelTexts& texts)
{
    // Holds every value column's cell text, from the first to the last, joined with " / ".
    QStringList values;
    for (int column = FirstValueColumn; column <= LastValueColumn; ++column)
        values.append(ChannelText(channel, column, texts));
    return values.join(QStringLiteral(" / "));
}

QString settingText(const TFunctionRow& row, const TFun& fun, const TFunctionSettingsTexts& functions,
                    const TLanguage& messages)
{
    // A check row shows the message word Open when ticked and Close when not; any other row shows
    // its control's text.
    if (row.Value == TFunctionValue::Check)
        return FunctionTicked(row.Control, fun) ? messages.Open : messages.Close;
    return functions.ControlText(row.Control, fun);
}

void compareChannels(const TCodeplug& before, const TCodeplug& after, const TCompareTexts& texts,
                     std::vector<TCodeplugDifference>& differences)
{
    const TChannelTexts& words = texts.Names.Channels;
    // Walks to the end of the longer list. channelAt returns a static empty optional past the end
    // of the shorter one, so a reference never points at a temporary, and a channel present on one
    // side only counts as emptied or programmed.
    const size_t count = std::max(before.Channels.size(), after.Channels.size());
    const auto channelAt = [](const TCodeplug& codeplug, size_t index) -> const std::optional<TChannel>& {
        static const std::optional<TChannel> none;
        return index < codeplug.Channels.size() ? codeplug.Channels[index] : none;
    };
    for (size_t index = 0; index < count; ++index) {
        const std::optional<TChannel>& a = channelAt(before, index);
        const std::optional<TChannel>& b = channelAt(after, index);
        const int number = static_cast<int>(index) + 1;
        if (!a && !b)
            continue;
        // When only one side is programmed, a single entry with an empty Field is added: that
        // side's whole summary against the CompareEmpty word.
        if (!a || !b) {
            differences.push_back({number, {}, a ? channelSummary(*a, words) : texts.Messages.CompareEmpty,
                                   b ? channelSummary(*b, words) : texts.Messages.CompareEmpty});
            continue;
        }
        // When both sides are programmed, one entry is added per column whose shown text differs.
        // A channel differing only in RX gives exactly one entry.
        for (int column = FirstValueColumn; column <= LastValueColumn; ++column) {
            const QString textA = ChannelText(*a, column, words);
            const QString textB = ChannelText(*b, column, words);
            if (textA != textB)
                differences.push_back({number, words.Titles.value(column - 1), textA, textB});
        }
    }
}

} // namespace

TCompareTexts BuiltInCompareTexts()
{
    return {DesignCodeplugTexts(), theLanguage()};
}

TCompareTexts CompareTextsIn(const QString& folder, const QString& languageName)
{
    return {CodeplugTextsIn(folder, languageName), theLanguage()};
}

std::vector<TCodeplugDifference> CompareCodeplugs(const TCodeplug& before, const TCodeplug& after,
                                                  const TCompareTexts& texts)
{
    std::vector<TCodeplugDifference> differences;
    // Every entry made here has Channel 0, and equal texts add nothing.
    const auto compare = [&differences](const QString& field, const QString& a, const QString& b) {
        if (a != b)
            differences.push_back({0, field, a, b});
    };
    compare(texts.Messages.ModelType, modelText(before), modelText(after));
    compare(texts.Messages.Frequency, before.Band, after.Band);

    const TFunctionSettingsTexts functions = texts.Names.Functions();
    for (const TFunctionRow& row : FunctionRows())
        compare(functions.Caption(row.Caption), settingText(row, before.Fun, functions, texts.Messages),
                settingText(row, after.Fun, functions, texts.Messages));

    const QString& line = texts.Messages.CompareMessageLine;
    // CompareMessageLine takes the line number, 1 or 2, as its argument.
    compare(line.arg(1), quoted(before.Message.Line1), quoted(after.Message.Line1));
    compare(line.arg(2), quoted(before.Message.Line2), quoted(after.Message.Line2));

    compareChannels(before, after, texts, differences);
    return differences;
}

QString ChannelName(int channel, const TCompareTexts& texts)
{
    return QStringLiteral("%1 %2").arg(texts.Messages.Channel).arg(channel);
}

QString DifferenceLine(const TCodeplugDifference& difference, const TCompareTexts& texts)
{
    QStringList names;
    // A channel of 0 and an empty Field each drop their part of the name. A whole-channel entry
    // then reads "Channel 7: before → after", and a setting reads "Caption: before → after".
    if (difference.Channel > 0)
        names.append(ChannelName(difference.Channel, texts));
    if (!difference.Field.isEmpty())
        names.append(difference.Field);
    return QStringLiteral("%1: %2 → %3").arg(names.join(QLatin1Char(' ')), difference.Before, difference.After);
}
