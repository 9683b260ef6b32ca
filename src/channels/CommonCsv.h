#pragma once
// The common CSV layout of codeplug tools, in which dealers and fleet owners trade channel lists:
// a title line "Location,Name,Frequency,Duplex,Offset,Tone,..." and one memory a line. Reading
// maps each memory onto a channel by the rules a typed channel obeys and names, line by line,
// what cannot be carried; the caller decides whether the rest is taken. Writing gives the layout
// of our channels, every column filled, so other tools take it.

#include "channels/ChannelCsv.h"
#include "codeplug/ModelCatalog.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Whether the text's title line is that of the common layout (every one of its columns named).
bool IsCommonCsv(const QString& text);

struct TCommonImport {
    std::vector<std::optional<TChannel>> Channels;  // entry k - 1 is channel k, for each of the model's channels
    std::vector<TCsvError> Losses;  // what cannot be carried, in line order; those lines are left out
    // What is dropped without changing a channel (names, comments, tuning steps), one line a
    // column: "Name: not kept by the channels, lines 2-17".
    QStringList Notes;
};

// The channels of a file of the common layout. Location n is channel n; in a list that counts from
// Location 0 every location moves up by one. Values the layout lacks take a new channel's
// defaults: beat shift and busy lockout "No".
TCommonImport ReadCommonCsv(const QString& text, const TChannelLimits& limits);

// Our channels in the common layout, empty channels left out, Location the channel number.
QString CommonCsv(const std::vector<std::optional<TChannel>>& channels);
