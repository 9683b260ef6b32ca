#pragma once
// The whole codeplug at one moment: model and band, function settings, message and every row of
// the channel table. Undo keeps the codeplug as it was before and after each change and puts
// either back, so a step restores exactly what it changed, whatever window made the change.

#include "channels/ChannelTable.h"
#include "codeplug/CodeplugState.h"

#include <vector>

struct TCodeplugSnapshot {
    const TMacType* Model = nullptr;
    QString Band;
    TFun Fun;
    TEnMsg Message;
    std::vector<TRowCells> Rows;
    TChannelTexts Texts;  // the language the rows' captions and None texts are in

    bool operator==(const TCodeplugSnapshot&) const = default;
};

// The codeplug of the global state as it is now.
TCodeplugSnapshot TakeSnapshot();
// Puts the snapshot back into the global state; captions follow the language now in force.
void RestoreSnapshot(const TCodeplugSnapshot& snapshot);
