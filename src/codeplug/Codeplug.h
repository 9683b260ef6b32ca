#pragma once
// A whole codeplug as one value: what a .dat file holds and what a radio's memory holds. The file
// reader gives one and the writer takes one; so do JSON, CSV, the printout, the undo history and
// the transfers. The program's current codeplug is one of these behind the document.

#include "codeplug/CodeplugState.h"
#include "codeplug/RowCodec.h"

#include <optional>
#include <vector>

struct TMacType;

struct TCodeplug {
    const TMacType* Model = nullptr;  // owned by the model catalog; nothing only before a model is chosen
    // The band row's model code. It may name another catalog model than Model (a real file's
    // state, kept so the file round-trips); the header always carries Model's own code.
    QString ModelCode;
    QString Band;   // band text of the band list, "450-470"
    QString Stamp;  // "yyyy-MM-dd HH:mm" from the header of the file it came from; empty otherwise
    TFun Fun;
    TEnMsg Message;
    std::vector<std::optional<TChannel>> Channels;  // entry k - 1 is channel k; as many as the model has

    bool operator==(const TCodeplug&) const = default;
    int ChannelCount() const { return static_cast<int>(Channels.size()); }
};

// The model's codeplug with default settings, no message and no channels, on the given band.
TCodeplug EmptyCodeplug(const TMacType& model, const QString& band);
