/*
 * Copies the codeplug parts of the global state into a snapshot and writes one back, the channel
 * rows through the table's own RestoreRows.
 */
#include "codeplug/CodeplugSnapshot.h"

#include "codeplug/GlobalState.h"

TCodeplugSnapshot TakeSnapshot()
{
    const TALL& all = theAll();
    const TChannelTable& table = theChannels();
    return {all.CurModel, all.BandText, theFun(), theEnMsg(), table.Rows(), table.Texts()};
}

void RestoreSnapshot(const TCodeplugSnapshot& snapshot)
{
    TALL& all = theAll();
    // A snapshot without a model leaves the current model in place; an equal model or band is not
    // set again.
    if (snapshot.Model && snapshot.Model != all.CurModel)
        SetCurrentModel(all, *snapshot.Model);
    if (snapshot.Band != all.BandText)
        SetBand(all, snapshot.Band);
    theFun() = snapshot.Fun;
    theEnMsg() = snapshot.Message;
    theChannels().RestoreRows(snapshot.Rows, snapshot.Texts);
}
