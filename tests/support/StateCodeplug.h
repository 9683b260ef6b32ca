#pragma once
// The codeplug of the program's state, given and taken as the main window's document does, for
// tests that build a codeplug in the program's state or look at one there.

#include "codeplug/CodeplugFile.h"
#include "codeplug/GlobalState.h"
#include "channels/ChannelTable.h"
#include "codeplug/ModelCatalog.h"
#include "document/Document.h"

inline TDocument StateDocument()
{
    return TDocument(theAll(), theFun(), theEnMsg(), theChannels());
}

inline TCodeplug StateCodeplug()
{
    return StateDocument().Codeplug();
}

// Writes the codeplug of the state to path.
inline TFileResult SaveState(const QString& path)
{
    return WriteCodeplugFile(path, StateCodeplug(), theFrqList());
}

// Makes the codeplug of the file at path the state's, unmodified, as Open does; a file that
// cannot be read changes nothing.
inline TFileResult OpenIntoState(const QString& path)
{
    const TCodeplugFileRead read = ReadCodeplugFile(path, theMacList(), theFrqList());
    if (read.Result.Ok()) {
        StateDocument().Replace(read.Codeplug);
        theAll().Modified = false;
    }
    return read.Result;
}
