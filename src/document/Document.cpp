#include "document/Document.h"

#include "channels/ChannelTable.h"

TDocument::TDocument(TALL& all, TFun& fun, TEnMsg& message, TChannelTable& channels)
    : m_all(all), m_fun(fun), m_message(message), m_channels(channels)
{
}

TCodeplug TDocument::Codeplug() const
{
    TCodeplug codeplug;
    codeplug.Model = m_all.CurModel;
    codeplug.ModelCode = m_all.ModelCode;
    codeplug.Band = m_all.BandText;
    codeplug.Stamp = m_all.FileStamp;
    codeplug.Fun = m_fun;
    codeplug.Message = m_message;
    for (int channel = 1; channel <= m_channels.ChannelCount(); ++channel) {
        TChannel values;
        if (m_channels.ReadChannel(channel, values) == TChannelRead::Channel)
            codeplug.Channels.emplace_back(values);
        else
            codeplug.Channels.emplace_back(std::nullopt);
    }
    return codeplug;
}

int TDocument::UnreadableChannel() const
{
    for (int channel = 1; channel <= m_channels.ChannelCount(); ++channel) {
        TChannel values;
        if (m_channels.ReadChannel(channel, values) == TChannelRead::Invalid)
            return channel;
    }
    return 0;
}

void TDocument::Replace(const TCodeplug& codeplug)
{
    if (codeplug.Model)
        SetCurrentModel(m_all, *codeplug.Model);
    m_all.ModelCode = codeplug.ModelCode;
    SetBand(m_all, codeplug.Band);
    m_all.FileStamp = codeplug.Stamp;
    m_fun = codeplug.Fun;
    m_message = codeplug.Message;
    TChannelTable::BulkUpdate bulk(m_channels);
    m_channels.ResetChannelRows();
    for (int channel = 1; channel <= m_channels.ChannelCount() && channel <= codeplug.ChannelCount(); ++channel)
        if (const std::optional<TChannel>& values = codeplug.Channels[size_t(channel - 1)])
            m_channels.StoreChannel(channel, *values);
}
