#pragma once
// The program's document: the current codeplug as the windows show and edit it. Code outside
// the document and its windows never reaches the codeplug's state; it is given a TCodeplug value
// and gives one back.

#include "codeplug/Codeplug.h"

class TChannelTable;

class TDocument {
public:
    TDocument(TALL& all, TFun& fun, TEnMsg& message, TChannelTable& channels);

    // The current codeplug as a value. A channel whose row cannot be read is left empty in it;
    // UnreadableChannel names the first such channel, 0 when there is none.
    TCodeplug Codeplug() const;
    int UnreadableChannel() const;
    // Makes the codeplug the current one: model, band, settings, message and every channel.
    // The modified mark is left to the caller.
    void Replace(const TCodeplug& codeplug);

private:
    TALL& m_all;
    TFun& m_fun;
    TEnMsg& m_message;
    TChannelTable& m_channels;
};
