#include "channels/ChannelTextValues.h"

#include "channels/ChannelTable.h"
#include "channels/Frequency.h"
#include "codeplug/StoredValues.h"

#include <utility>

namespace {

// The list columns and the channel's values they show, in column order.
constexpr std::pair<int, int TChannel::*> ListColumns[] = {
    {ColPower, &TChannel::Power},         {ColBandwidth, &TChannel::Bandwidth}, {ColScanAdd, &TChannel::ScanAdd},
    {ColBeatShift, &TChannel::BeatShift}, {ColBusyLockout, &TChannel::BusyLockout},
};

std::optional<double> Frequency(const QString& text, const TChannelLimits& limits, TFrequencyRules rules,
                                QString& reason)
{
    // Taken as a codeplug holds it, to 10 Hz: a file's frequency is the user's, raster or not.
    const std::optional<double> written = ReadFrequency(text);
    const std::optional<double> mhz = written ? ReadFrequency(FrequencyText(*written)) : std::nullopt;
    if (!mhz)
        reason = QStringLiteral("\"%1\" is not a frequency in MHz").arg(text);
    else if (!HoldsFrequency(*mhz))
        reason = QStringLiteral("%1 is not a frequency a codeplug holds: 0 to 999.99999 MHz").arg(text);
    else if (rules == TFrequencyRules::Stored)
        return mhz;
    else if (*mhz > limits.MaxFreq)
        reason = QStringLiteral("%1 is above the model's upper limit %2").arg(text, ShortFrequencyText(limits.MaxFreq));
    else if (*mhz < limits.MinFreq)
        reason = QStringLiteral("%1 is below the model's lower limit %2").arg(text, ShortFrequencyText(limits.MinFreq));
    else
        return mhz;
    return std::nullopt;
}

// Empty for the None text. Under either rules a tone is taken as a codeplug holds it, so whatever
// a file's export wrote (a radio's 12.3 or D099N) comes back unchanged; every tone a tone box
// keeps is such a text.
std::optional<QString> Tone(const QString& text, const QString& none, QString& reason)
{
    if (text == none)
        return QString();
    if (HoldsTone(text))
        return text;
    reason = QStringLiteral("\"%1\" is not a tone: use %2, a CTCSS tone such as 67.0 or a DCS code such as D023N")
                 .arg(text, none);
    return std::nullopt;
}

std::optional<int> ListItem(const QString& text, const QStringList& items, QString& reason)
{
    const qsizetype index = items.indexOf(text);
    if (index >= 0)
        return int(index);
    reason = QStringLiteral("\"%1\" is not one of %2").arg(text, items.join(QStringLiteral(", ")));
    return std::nullopt;
}

} // namespace

QString ChannelText(const TChannel& channel, int column, const TChannelTexts& texts)
{
    switch (column) {
    case ColRx: return FrequencyText(channel.Rx);
    case ColTx: return channel.Tx < 0 ? QString() : FrequencyText(channel.Tx);
    case ColDecode: return channel.Decode.isEmpty() ? texts.None : channel.Decode;
    case ColEncode: return channel.Encode.isEmpty() ? texts.None : channel.Encode;
    }
    for (const auto& [listColumn, member] : ListColumns)
        if (listColumn == column)
            return texts.ItemsOf(column).value(channel.*member);
    return {};
}

std::optional<TChannel> ReadChannelTexts(const TChannelTextOf& textOf, const TChannelLimits& limits,
                                         const TChannelTexts& texts, TFrequencyRules rules,
                                         const TChannelFault& fault)
{
    bool failed = false;
    // Each rule's value, or its fallback after the fault has been reported.
    const auto take = [&](int column, const auto& value, const QString& reason, auto fallback) {
        if (value)
            return *value;
        fault(column, reason);
        failed = true;
        return fallback;
    };
    TChannel channel;
    QString reason;
    const QString rx = textOf(ColRx);
    if (rx.isEmpty()) {
        fault(ColRx, QStringLiteral("a channel needs an RX frequency"));
        failed = true;
    } else {
        channel.Rx = take(ColRx, Frequency(rx, limits, rules, reason), reason, 0.0);
    }
    const QString tx = textOf(ColTx);
    if (!tx.isEmpty())
        channel.Tx = take(ColTx, Frequency(tx, limits, rules, reason), reason, 0.0);
    channel.Decode = take(ColDecode, Tone(textOf(ColDecode), texts.None, reason), reason, QString());
    channel.Encode = take(ColEncode, Tone(textOf(ColEncode), texts.None, reason), reason, QString());
    for (const auto& [column, member] : ListColumns)
        channel.*member = take(column, ListItem(textOf(column), texts.ItemsOf(column), reason), reason, 0);
    if (failed)
        return std::nullopt;
    return channel;
}
