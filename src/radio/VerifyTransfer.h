#pragma once
// Reading back what a write put into the radio: the rows at the addresses of the write, read as
// the read transfer reads, compared with the rows written. A run that reads every row ends Done
// when the radio holds them all, VerifyMismatch when it does not.

#include "radio/RadioLink.h"
#include "radio/WriteTransfer.h"

#include <memory>
#include <vector>

class TVerifyTransfer final : public TTransferHooks {
public:
    TVerifyTransfer(std::unique_ptr<TSerialLink> port, TLinkPort linkPort, std::vector<TWriteRow> written);

    TRadioLink& Link() { return m_link; }
    // After a complete run: the indices of the written rows that the radio does not hold.
    std::vector<size_t> Differences() const;
    const std::vector<TRow>& ReadBack() const { return m_readBack; }

private:
    // The write checked the model already; whatever answers now is read.
    std::optional<TTransferOutcome> CheckIdent(const QString&) override { return std::nullopt; }
    bool Run(TSendThread& worker) override;
    void Finish(bool) override {}
    TTransferOutcome RunCompletion() const override;

    const std::vector<TWriteRow> m_written;
    // Filled by the worker; read only after it has ended.
    std::vector<TRow> m_readBack;
    TRadioLink m_link;  // last, so its worker has ended before the members above go
};
