/*
 * Holds the program's shared tables in one heap object reached through accessor functions, so
 * RecreateGlobalState can replace the whole set with freshly built ones in a single step.
 */
#include "codeplug/GlobalState.h"

#include "channels/ChannelTable.h"
#include "codeplug/ModelCatalog.h"
#include "messages/MessageTable.h"

#include <memory>

namespace {

struct TGlobalState {
    TMacList MacList;
    TALL All;
    TTestFre TestFre;
    TEnMsg EnMsg;
    TFun Fun;
    TFrqList FrqList;
    TLanguage Language;
    // Declared after All because members are built in declaration order and the channel table is
    // handed All.
    TChannelTable Channels{All};
};

std::unique_ptr<TGlobalState>& state()
{
    static std::unique_ptr<TGlobalState> instance = std::make_unique<TGlobalState>();
    return instance;
}

} // namespace

TALL& theAll() { return state()->All; }
TFun& theFun() { return state()->Fun; }
TEnMsg& theEnMsg() { return state()->EnMsg; }
TTestFre& theTestFre() { return state()->TestFre; }
TMacList& theMacList() { return state()->MacList; }
TFrqList& theFrqList() { return state()->FrqList; }
TLanguage& theLanguage() { return state()->Language; }
TChannelTable& theChannels() { return state()->Channels; }

void RecreateGlobalState()
{
    // The old object is destroyed here: references taken from the accessors before this call no
    // longer refer to live tables.
    state() = std::make_unique<TGlobalState>();
}
