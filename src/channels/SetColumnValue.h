#pragma once
// Set Value: one column set to one value on many channels at once, by the rules of typing it into
// each cell, as one change of the table.

#include <QList>
#include <QString>

class TChannelTable;
struct TALL;

struct TColumnValue {
    int Column = 0;  // TX Frequency to Busy Lockout (TChannelColumn)
    QString Text;    // a tone column: the tone as typed; TX: the offset from each channel's RX, MHz
    int Item = 0;    // a list column: the item's index
};

enum class TSetRefusal {
    None,
    NoColumn,       // RX and Channel No. take no common value
    NotATone,       // the text names no tone
    NotAnOffset,    // the TX offset is not a number
    OutsideLimits,  // some channel's TX would leave the model's limits (Outside names them)
};

struct TSetValueOutcome {
    TSetRefusal Refusal = TSetRefusal::None;
    QList<int> Changed;  // channels whose cell now differs
    QList<int> Kept;     // programmed channels that cannot take the value: an encode tone without
                         // TX, a row whose frequency is not a number
    QList<int> Outside;  // OutsideLimits: the channels whose TX would leave the model's limits
    bool OutsideBand = false;  // some TX set lies outside the band, within the model's limits
};

// Sets the column of every listed channel that holds a channel; empty rows are passed over. A
// refusal changes nothing. The TX of each channel is its RX plus the offset, on the raster. Sets
// Modified when a cell changed.
TSetValueOutcome SetColumnValue(TChannelTable& table, TALL& all, const QList<int>& channels, const TColumnValue& value);

// The offset of a TX frequency typed for one channel from that channel's RX, as Set Value takes
// it (Alt+Enter in a TX cell); nothing for text that is not a frequency.
QString OffsetText(double rx, const QString& typedTx);
