/*
 * Applies one column value to many channels in two passes. First every channel's new row is
 * computed on a copy and checked; then, only if no TX would leave the model's limits, the rows
 * that changed are stored inside one bulk update. The value itself is checked before any channel
 * is read: the tone through ToneBoxText, the offset through ReadOffset, a list item by its index.
 * OffsetText turns a TX typed for one channel into the offset this path expects.
 */
#include "channels/SetColumnValue.h"

#include "channels/ChannelTable.h"
#include "channels/Frequency.h"
#include "codeplug/GlobalState.h"

#include <QLocale>
#include <cmath>
#include <optional>

namespace {

// A signed offset in MHz: "+5", "-0.6", "0", a comma taken as the point.
std::optional<double> ReadOffset(const QString& text)
{
    QString plain = text.trimmed();
    // The C locale reads only "." as the decimal point, so a comma is turned into one first.
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    if (plain.startsWith(QLatin1Char('+')))
        plain.remove(0, 1);
    bool ok = false;
    const double offset = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(offset) || std::abs(offset) >= 1000.0)
        return std::nullopt;
    return offset;
}

// The value as it goes into one channel; false when the channel cannot take it.
bool Apply(TChannel& channel, const TColumnValue& value, const QString& tone, double offset)
{
    switch (value.Column) {
    case ColTx:
        // As the cell will hold it, so that a TX it already holds is no change.
        channel.Tx = ReadFrequency(FrequencyText(SnapFrequency(channel.Rx + offset))).value_or(-1.0);
        return channel.Tx > 0;
    case ColDecode: channel.Decode = tone; return true;
    case ColEncode:
        // The encode cell opens only over a channel that transmits.
        if (channel.Tx < 0)
            return false;
        channel.Encode = tone;
        return true;
    case ColPower: channel.Power = value.Item; return true;
    case ColBandwidth: channel.Bandwidth = value.Item; return true;
    case ColScanAdd: channel.ScanAdd = value.Item; return true;
    case ColBeatShift: channel.BeatShift = value.Item; return true;
    case ColBusyLockout: channel.BusyLockout = value.Item; return true;
    }
    return false;
}

} // namespace

TSetValueOutcome SetColumnValue(TChannelTable& table, TALL& all, const QList<int>& channels, const TColumnValue& value)
{
    TSetValueOutcome outcome;
    // Only TX Frequency to Busy Lockout are settable; RX and the channel number lie outside and
    // get NoColumn.
    if (value.Column < ColTx || value.Column > ColBusyLockout) {
        outcome.Refusal = TSetRefusal::NoColumn;
        return outcome;
    }
    QString tone;
    if (value.Column == ColDecode || value.Column == ColEncode) {
        const std::optional<QString> named = ToneBoxText(value.Text, table.Texts().None);
        if (!named) {
            outcome.Refusal = TSetRefusal::NotATone;
            return outcome;
        }
        // The None text stands for no tone and is stored as an empty string.
        tone = *named == table.Texts().None ? QString() : *named;
    } else if (value.Column >= ColPower && (value.Item < 0 || value.Item >= table.Texts().ItemsOf(value.Column).size())) {
        outcome.Refusal = TSetRefusal::NoColumn;
        return outcome;
    }
    double offset = 0.0;
    if (value.Column == ColTx) {
        const std::optional<double> read = ReadOffset(value.Text);
        if (!read) {
            outcome.Refusal = TSetRefusal::NotAnOffset;
            return outcome;
        }
        offset = *read;
    }

    // Every channel's new values first: one that cannot be set refuses the whole.
    std::vector<std::pair<int, TChannel>> changes;
    for (int channel : channels) {
        TChannel values;
        // Numbers outside the table and empty rows are skipped without being listed in Kept.
        if (channel < 1 || channel > table.ChannelCount() || !table.HoldsChannel(channel))
            continue;
        TChannel changed;
        // Apply works on the copy, so the stored row stays as it is until every channel has
        // passed. A row that cannot be read, or cannot take the value, only goes to Kept.
        if (table.ReadChannel(channel, values) != TChannelRead::Channel || !Apply(changed = values, value, tone, offset)) {
            outcome.Kept.append(channel);
            continue;
        }
        if (value.Column == ColTx) {
            if (changed.Tx < all.ModelMinFreq || changed.Tx > all.ModelMaxFreq)
                outcome.Outside.append(channel);
            else if (changed.Tx < all.BandMinFreq || changed.Tx > all.BandMaxFreq)
                outcome.OutsideBand = true;
        }
        // A row that already holds the new value is neither stored nor listed as Changed.
        if (changed != values)
            changes.emplace_back(channel, changed);
    }
    // One channel outside the model's limits refuses the whole set; OutsideBand is cleared because
    // nothing is stored.
    if (!outcome.Outside.isEmpty()) {
        outcome.Refusal = TSetRefusal::OutsideLimits;
        outcome.OutsideBand = false;
        return outcome;
    }
    // The bulk guard lives to the end of the function, so the stores below count as one change of
    // the table.
    TChannelTable::BulkUpdate bulk(table);
    for (const auto& [channel, values] : changes) {
        table.StoreChannel(channel, values);
        outcome.Changed.append(channel);
    }
    if (!changes.empty())
        all.Modified = true;
    return outcome;
}

QString OffsetText(double rx, const QString& typedTx)
{
    const std::optional<double> tx = ReadFrequency(typedTx);
    if (!tx)
        return {};
    // Example: RX 462.5625 with "467.5625" typed gives "5.00000". The typed TX is put on the
    // raster first, as SetColumnValue would put it.
    return QString::number(SnapFrequency(*tx) - rx, 'f', 5);
}
