#pragma once
// Read from radio: the radio's whole memory becomes a codeplug. The transfer builds it in a
// codeplug of its own as the rows arrive and touches nothing else; after a complete read the
// caller takes it as a whole, and a read that fails leaves nothing to take.

#include "codeplug/Codeplug.h"
#include "radio/MemoryMap.h"
#include "radio/RadioLink.h"

#include <memory>
#include <optional>

class TFrqList;
class TMacList;

class TReadTransfer final : public TTransferHooks {
public:
    // The catalog names the radio's model, the band list its band; both outlive the transfer.
    TReadTransfer(std::unique_ptr<TSerialLink> port, TLinkPort linkPort, const TMacList& catalog,
                  const TFrqList& bands);

    TRadioLink& Link() { return m_link; }
    // Set by a complete read; the caller then takes the codeplug.
    bool ReadSucceeded() const { return m_link.RunCompleted(); }
    // The radio's codeplug, with its settings forced into their ranges, after a complete read.
    const TCodeplug& Codeplug() const { return m_codeplug; }

private:
    std::optional<TTransferOutcome> CheckIdent(const QString& ident) override;
    bool Run(TSendThread& worker) override;
    void Finish(bool completed) override;
    // A read stopped by the closing leaves the radio in programming mode: it is sent the end.
    std::optional<TTransferOutcome> Closing(bool runStopped) override;
    void StartRun(const TMacType& model);
    void ApplyRow(const TMapRow& place, const TRow& row);

    const TMacList& m_catalog;
    const TFrqList& m_bands;
    const TMacType* m_radioModel = nullptr;
    TCodeplug m_codeplug;
    TRadioLink m_link;  // last, so its worker has ended before the members above go
};
