/*
 * Edits one channel of the table through a form that mirrors it. LoadChannel fills the form from a
 * row; each setter changes the form and then writes it straight back with applyChannel, which
 * stores the values or clears the row. A form without a channel takes only an RX frequency or a
 * reload. The power item lives on across empty rows, so a new channel gets the power last shown.
 */
#include "channels/ChannelEditor.h"

#include "channels/ChannelTable.h"
#include "channels/Frequency.h"
#include "codeplug/CodeplugState.h"
#include "codeplug/GlobalState.h"
#include "messages/MessageTable.h"
#include "messages/MsgBox.h"

#include <algorithm>
#include <optional>

namespace {

// A typed frequency through the limit rule and onto the raster; nothing when it is not a number
// (reported with "ErrRange").
std::optional<double> EnteredFrequency(const TALL& all, const QString& text)
{
    // The error message is shown here, so callers only have to stop.
    const std::optional<double> typed = ReadFrequency(text);
    if (!typed) {
        MsgBox(theLanguage().Caution, theLanguage().ErrRange, MsgInformation);
        return std::nullopt;
    }
    // A number is passed through CheckFrequency and then snapped, in that order.
    return SnapFrequency(CheckFrequency(all, *typed));
}

} // namespace

// Set before resetForm, which keeps whatever power the form has.
TChannelEditor::TChannelEditor(TChannelTable& table, TALL& all) : m_table(table), m_all(all)
{
    // A new channel gets high power until a channel with another power has been shown.
    m_form.Values.Power = 1;
    resetForm();
}

void TChannelEditor::LoadChannel(int channel)
{
    // A channel outside the table is clamped: 0 becomes 1, and an empty table still gives channel
    // 1.
    m_channel = std::clamp(channel, 1, std::max(1, m_table.ChannelCount()));
    TChannel values;
    // An empty row, or one whose cells do not read as numbers, gives an empty form.
    if (m_table.ChannelCount() > 0 && m_table.ReadChannel(m_channel, values) == TChannelRead::Channel) {
        m_form.HoldsChannel = true;
        m_form.Values = values;
    } else {
        resetForm();
    }
}

bool TChannelEditor::SetRx(const QString& text)
{
    // Empty text clears the row: the form is marked empty before applyChannel, and only afterwards
    // reset.
    if (text.trimmed().isEmpty()) {
        m_form.HoldsChannel = false;
        applyChannel();
        resetForm();
        return true;
    }
    const std::optional<double> rx = EnteredFrequency(m_all, text);
    if (!rx)
        return false;
    m_form.HoldsChannel = true;
    m_form.Values.Rx = *rx;
    // A channel without TX gets TX = RX, so a new channel starts as a simplex one.
    if (m_form.Values.Tx < 0)
        m_form.Values.Tx = *rx;
    applyChannel();
    return true;
}

bool TChannelEditor::SetTx(const QString& text)
{
    // TX, tones and items need a channel; on an empty row they change nothing.
    if (!m_form.HoldsChannel)
        return false;
    if (text.trimmed().isEmpty()) {
        // An emptied TX gives a receive-only channel, which has no encode tone.
        m_form.Values.Tx = -1.0;
        m_form.Values.Encode.clear();
    } else {
        const std::optional<double> tx = EnteredFrequency(m_all, text);
        if (!tx)
            return false;
        m_form.Values.Tx = *tx;
    }
    applyChannel();
    return true;
}

void TChannelEditor::SetTone(int column, const QString& tone)
{
    if (!m_form.HoldsChannel)
        return;
    (column == ColDecode ? m_form.Values.Decode : m_form.Values.Encode) = tone;
    applyChannel();
}

void TChannelEditor::SetItem(int column, int item)
{
    // The columns from ColPower to ColBusyLockout follow the order of items below, so column -
    // ColPower picks the field.
    if (!m_form.HoldsChannel || column < ColPower || column > ColBusyLockout)
        return;
    TChannel& values = m_form.Values;
    int* const items[] = {&values.Power, &values.Bandwidth, &values.ScanAdd, &values.BeatShift,
                          &values.BusyLockout};
    *items[column - ColPower] = item;
    applyChannel();
}

void TChannelEditor::resetForm()
{
    // Power is carried over into the empty form.
    const int power = m_form.Values.Power;
    m_form.HoldsChannel = false;
    m_form.Values = TChannel{};
    m_form.Values.Power = power;
    // Flags start at the "false" item, not at item 0.
    m_form.Values.ScanAdd = m_form.Values.BeatShift = m_form.Values.BusyLockout = FlagItem(false);
}

void TChannelEditor::applyChannel()
{
    // With no rows there is nothing to write and Modified stays as it was.
    if (m_table.ChannelCount() == 0)
        return;
    if (m_form.HoldsChannel)
        m_table.StoreChannel(m_channel, m_form.Values);
    else
        m_table.ClearChannelRow(m_channel);
    m_all.Modified = true;
}
