/*
 * Checks and carries out a batch fill of channels. ValidateBatch reads both start frequencies and,
 * for a range, checks its order and that both start frequencies lie within the model's limits; it
 * reports the first fault in a message box. FillChannels then stores one channel per number,
 * moving both frequencies on by the step after each and holding them within the limits.
 */
#include "channels/BatchFill.h"

#include "channels/ChannelTable.h"
#include "channels/Frequency.h"
#include "codeplug/CodeplugState.h"
#include "codeplug/GlobalState.h"
#include "messages/MessageTable.h"
#include "codeplug/TextNumbers.h"
#include "messages/MsgBox.h"

#include <algorithm>

namespace {

// True only outside the model's range; the two limit values themselves count as inside.
bool BeyondModel(const TALL& all, double mhz)
{
    return mhz > all.ModelMaxFreq || mhz < all.ModelMinFreq;
}

} // namespace

const QStringList& BatchSteps()
{
    static const QStringList steps = {QStringLiteral("25.0"), QStringLiteral("12.5"),
                                      QStringLiteral("6.25"), QStringLiteral("5.00")};
    return steps;
}

bool ValidateBatch(const TALL& all, const TBatchInput& input)
{
    const TLanguage& language = theLanguage();
    const std::optional<double> rx = ReadFrequency(input.Rx);
    const std::optional<double> tx = ReadFrequency(input.Tx);
    if (!rx || !tx) {
        MsgBox(language.Caution, language.ErrRange, MsgInformation);
        return false;
    }
    // With all channels there is no range to order, and the start frequencies are not compared
    // with the limits here; FillChannels clamps every value it stores.
    if (input.AllChannels)
        return true;
    if (input.From > input.To) {
        MsgBox(language.Confirmation, language.FChBigT, MsgInformation);
        return false;
    }
    if (BeyondModel(all, *rx) || BeyondModel(all, *tx)) {
        MsgBox(language.Caution, language.ErrRange, MsgInformation);
        return false;
    }
    return true;
}

void FillChannels(TChannelTable& table, TALL& all, const TBatchInput& input)
{
    std::optional<double> rx = ReadFrequency(input.Rx);
    std::optional<double> tx = ReadFrequency(input.Tx);
    // An unreadable frequency or step stores nothing and does not set Modified.
    const std::optional<double> stepKHz = ReadDecimal(input.Step);
    if (!rx || !tx || !stepKHz)
        return;
    // The step is in kHz and the frequencies in MHz: "12.5" descending gives -0.0125 per channel.
    const double step = (input.Descending ? -*stepKHz : *stepKHz) / 1000.0;
    // A range is cut to the table: From 0 starts at channel 1, and a To past the last channel
    // stops at it.
    const int first = input.AllChannels ? 1 : std::max(1, input.From);
    const int last = input.AllChannels ? table.ChannelCount() : std::min(input.To, table.ChannelCount());

    // The whole fill sends one dataChanged, when bulk leaves scope, instead of one per channel.
    TChannelTable::BulkUpdate bulk(table);
    TChannel values = input.Values;
    for (int channel = first; channel <= last; ++channel) {
        // The running values themselves are held, so a run that reached a limit stays there.
        rx = std::clamp(*rx, all.ModelMinFreq, all.ModelMaxFreq);
        tx = std::clamp(*tx, all.ModelMinFreq, all.ModelMaxFreq);
        values.Rx = SnapFrequency(*rx);
        values.Tx = SnapFrequency(*tx);
        table.StoreChannel(channel, values);
        all.Modified = true;
        *rx += step;
        *tx += step;
    }
}
