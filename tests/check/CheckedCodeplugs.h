#pragma once
// The codeplug the check's tests start from, and how a case changes one of its channels.

#include "codeplug/Codeplug.h"
#include "codeplug/ModelCatalog.h"

#include <functional>

// UHF, band 450 - 470 MHz: a repeater channel and a simplex one, narrow, tones both ways; the
// check finds nothing in it.
inline TCodeplug CleanCodeplug()
{
    TCodeplug codeplug = EmptyCodeplug(*theMacList().FindByCode("6641"), "450 - 470MHz");
    codeplug.Channels[0] = TChannel{462.5625, 467.5625, "67.0", "67.0", 1, 1, 0, 1, 1};
    codeplug.Channels[1] = TChannel{462.575, 462.575, "D023N", "D023N", 0, 1, 1, 1, 1};
    return codeplug;
}

inline std::function<void(TCodeplug&)> OnChannel(int number, const std::function<void(TChannel&)>& change)
{
    return [=](TCodeplug& c) { change(*c.Channels[size_t(number - 1)]); };
}
