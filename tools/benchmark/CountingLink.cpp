/*
 * Wraps another serial link and passes every call through to it unchanged, while noting in a
 * shared TLineRecord each chunk handed to Send and the running count of bytes ReadAll returned.
 * The record is shared, so it can still be read after this link is destroyed.
 */
#include "CountingLink.h"

TCountingLink::TCountingLink(std::unique_ptr<TSerialLink> line, std::shared_ptr<TLineRecord> record)
    : m_line(std::move(line))
    , m_record(std::move(record))
{
    // The inner link's signals are re-emitted as this link's own, so whoever listens here sees
    // data, errors and hang-ups as before.
    connect(m_line.get(), &TSerialLink::dataAvailable, this, &TSerialLink::dataAvailable);
    connect(m_line.get(), &TSerialLink::lineError, this, &TSerialLink::lineError);
    connect(m_line.get(), &TSerialLink::hangUp, this, &TSerialLink::hangUp);
}

bool TCountingLink::Open(const QString& device, QString* error)
{
    return m_line->Open(device, error);
}

void TCountingLink::Close()
{
    m_line->Close();
}

bool TCountingLink::IsOpen() const
{
    return m_line->IsOpen();
}

void TCountingLink::Flush()
{
    m_line->Flush();
}

bool TCountingLink::Send(const QByteArray& bytes)
{
    m_record->Sent.push_back(bytes);
    return m_line->Send(bytes);
}

QByteArray TCountingLink::ReadAll()
{
    const QByteArray bytes = m_line->ReadAll();
    // Only bytes actually taken by the caller are counted.
    m_record->ReceivedBytes += bytes.size();
    return bytes;
}

qint64 TCountingLink::BytesInTransmitQueue() const
{
    return m_line->BytesInTransmitQueue();
}

void TCountingLink::AskLowLatency()
{
    m_line->AskLowLatency();
}
