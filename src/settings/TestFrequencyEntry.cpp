/*
 * Turns a typed test frequency into table text and turns design line-break marks into newlines. An
 * empty entry clears the cell, an unreadable one shows a range message and yields nothing, and a
 * readable one passes through CheckFrequency.
 */
#include "settings/TestFrequencyEntry.h"

#include "channels/Frequency.h"
#include "codeplug/GlobalState.h"
#include "messages/MessageTable.h"
#include "messages/MsgBox.h"

std::optional<QString> TestFrequencyEntryText(const TALL& all, const QString& entered)
{
    const QString text = entered.trimmed();
    if (text.isEmpty())
        return QString();
    const std::optional<double> mhz = ReadFrequency(text);
    if (!mhz) {
        MsgBox(theLanguage().Caution, theLanguage().ErrRange, MsgInformation);
        return std::nullopt;
    }
    return FrequencyText(CheckFrequency(all, *mhz));
}

QString WithLineBreaks(const QString& designText)
{
    QString text = designText;
    // Paired marks are replaced before single ones, so "#10#13" becomes one newline rather than
    // two.
    for (const char* mark : {"#10#13", "#13#10", "#10", "#13"})
        text.replace(QLatin1String(mark), QStringLiteral("\n"));
    return text;
}
