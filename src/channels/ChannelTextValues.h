#pragma once
// A channel written as texts, as the grid shows it and as CSV lines and JSON documents hold it:
// the texts of a channel's values, and the rules every such text passes before it becomes a
// channel. List columns take the words of their lists; the None text is no tone.

#include "codeplug/ModelCatalog.h"
#include "codeplug/RowCodec.h"

#include <QString>
#include <functional>
#include <optional>

struct TChannelTexts;

// The text of a column (ColRx to ColBusyLockout) of the channel, as the grid shows it: a
// frequency with five decimals (an empty TX text for a channel without transmit frequency), the
// tone or the None text, the word of a list value.
QString ChannelText(const TChannel& channel, int column, const TChannelTexts& texts);

// The text of a column (ColRx to ColBusyLockout), blanks around it removed.
using TChannelTextOf = std::function<QString(int column)>;
// Called once for each column whose text breaks a rule, with the reason in words.
using TChannelFault = std::function<void(int column, const QString& reason)>;

// Which frequencies the texts may name. Either way a frequency is taken as a codeplug holds it, to
// 10 Hz (off the raster too: what a radio held comes back unchanged), and tones are taken as a
// codeplug holds them, so text that names such values writes the same bytes.
enum class TFrequencyRules {
    ModelLimits,  // within the model's limits, as a channel list from elsewhere must be
    Stored,       // anywhere from 0 to 999.99999 MHz, as Open takes a file
};

// The channel the texts describe, or nothing when any of them breaks a rule. An empty TX text is
// a channel without transmit frequency; an empty RX text is a fault.
std::optional<TChannel> ReadChannelTexts(const TChannelTextOf& textOf, const TChannelLimits& limits,
                                         const TChannelTexts& texts, TFrequencyRules rules,
                                         const TChannelFault& fault);
