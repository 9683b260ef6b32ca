/*
 * Builds a codeplug for a model with one empty slot per channel, a negative count giving none.
 */
#include "codeplug/Codeplug.h"

#include "codeplug/ModelCatalog.h"

#include <algorithm>

TCodeplug EmptyCodeplug(const TMacType& model, const QString& band)
{
    TCodeplug codeplug;
    codeplug.Model = &model;
    codeplug.ModelCode = model.Code;
    codeplug.Band = band;
    codeplug.Channels.resize(static_cast<size_t>(std::max(0, model.ChannelCount)));
    return codeplug;
}
