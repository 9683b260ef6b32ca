#pragma once
// The program's current codeplug as a value, for tests that compare it or hand it to a transfer.

#include "codeplug/GlobalState.h"
#include "document/Document.h"

inline TDocument CurrentDocument()
{
    return TDocument(theAll(), theFun(), theEnMsg(), theChannels());
}

inline TCodeplug CurrentCodeplug()
{
    return CurrentDocument().Codeplug();
}
