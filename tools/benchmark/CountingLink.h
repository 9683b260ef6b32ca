#pragma once
// A serial link that passes everything through to another one and keeps what crossed it: every
// block sent, as sent, and the count of bytes received. The benchmark computes the protocol's
// floor from it. The record may outlive the link, for a transfer that drops its port.

#include "radio/SerialLink.h"

#include <memory>
#include <vector>

struct TLineRecord {
    std::vector<QByteArray> Sent;
    qint64 ReceivedBytes = 0;
};

class TCountingLink final : public TSerialLink {
public:
    explicit TCountingLink(std::unique_ptr<TSerialLink> line,
                           std::shared_ptr<TLineRecord> record = std::make_shared<TLineRecord>());

    const std::vector<QByteArray>& Sent() const { return m_record->Sent; }
    qint64 ReceivedBytes() const { return m_record->ReceivedBytes; }

    bool Open(const QString& device, QString* error = nullptr) override;
    void Close() override;
    bool IsOpen() const override;
    void Flush() override;
    bool Send(const QByteArray& bytes) override;
    QByteArray ReadAll() override;
    qint64 BytesInTransmitQueue() const override;
    void AskLowLatency() override;

private:
    std::unique_ptr<TSerialLink> m_line;
    const std::shared_ptr<TLineRecord> m_record;
};
