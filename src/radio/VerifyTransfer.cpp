/*
 * Reads back a write's rows from the radio and says which differ: Run fills the read-back in the
 * order of the written rows, and Differences and RunCompletion compare the two by index.
 */
#include "radio/VerifyTransfer.h"

#include "radio/SendThread.h"

TVerifyTransfer::TVerifyTransfer(std::unique_ptr<TSerialLink> port, TLinkPort linkPort,
                                 std::vector<TWriteRow> written)
    : m_written(std::move(written))
    , m_link(VerifyLinkVariant, *this, std::move(port), std::move(linkPort))
{
}

std::vector<size_t> TVerifyTransfer::Differences() const
{
    std::vector<size_t> differences;
    for (size_t index = 0; index < m_written.size(); ++index) {
        // A row the run never reached counts as differing.
        if (index >= m_readBack.size() || m_readBack[index] != m_written[index].Row)
            differences.push_back(index);
    }
    return differences;
}

TTransferOutcome TVerifyTransfer::RunCompletion() const
{
    return Differences().empty() ? TTransferOutcome::Done : TTransferOutcome::VerifyMismatch;
}

bool TVerifyTransfer::Run(TSendThread& worker)
{
    // Cleared first, so a second run does not append to the first one's rows.
    m_readBack.clear();
    if (!worker.ExchangeAck())
        return false;
    worker.SetProgressMaximum(static_cast<int>(m_written.size()));
    for (const TWriteRow& written : m_written) {
        TRow row;
        if (!worker.ReadRow(written.Address, row))
            return false;
        m_readBack.push_back(row);
    }
    worker.SendEnd();
    worker.FillProgress();
    return true;
}
