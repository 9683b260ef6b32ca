#pragma once
// The whole codeplug as JSON, keys in a fixed order: model, modelCode, band, stamp, settings (the
// fifteen function settings by name), message (two lines) and the channels in use with the texts
// the grid shows; indented, a member, a setting or a channel per line. Reading takes that document
// back, in any layout, so a codeplug can be kept as text and built again.

#include "codeplug/Codeplug.h"

#include <QByteArray>
#include <QStringList>

struct TChannelTexts;
class TFrqList;
class TMacList;

// The channels' texts are those the grid shows in the given texts.
QByteArray CodeplugJson(const TCodeplug& codeplug, const TChannelTexts& texts);

// A document as CodeplugJson writes it, read and checked.
struct TCodeplugJsonRead {
    TCodeplug Codeplug;
    // One per bad value, naming its place: "channels[3].rx: 999 is above the model's upper limit
    // 650". The codeplug is usable only when there are none.
    QStringList Faults;
};

// Every value a codeplug file can hold is taken exactly as Open takes it, so that a document
// dumped from any codeplug builds the same rows again: settings as their bytes hold them, message
// lines of one-byte characters, any model of the catalog and any band of the band list, channels
// as channels/ChannelTextValues.h reads stored values (texts: the None text and list words). Only
// what no file can hold is a fault. The stamp is taken when it is a text, and not checked: a file
// built from the document is stamped when it is written.
TCodeplugJsonRead ReadCodeplugJson(const QByteArray& json, const TChannelTexts& texts, const TMacList& catalog,
                                   const TFrqList& bands);
