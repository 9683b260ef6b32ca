#pragma once
// The process-wide state of the program: its settings and the parts of the current codeplug the
// document and its windows edit. One place owns them (app/GlobalState.cpp), with the message table
// (messages/MessageTable.h), the model catalog and band list (codeplug/ModelCatalog.h) and the
// channel table (channels/ChannelTable.h); code reaches them through these references.
// DataModuleCreate (app/Startup.h) builds them afresh, so a test can always start from fresh state.

#include "codeplug/CodeplugState.h"

TALL& theAll();
TFun& theFun();
TEnMsg& theEnMsg();
TTestFre& theTestFre();

// Replaces every state object with a new, empty one (catalog and band list unfilled).
void RecreateGlobalState();
