#include "radio/ReadTransfer.h"

#include "radio/SendThread.h"
#include "codeplug/ModelCatalog.h"

namespace {

// The rows read against this maximum are six more than the channels; the bar fills early.
constexpr int ProgressRowsBeyondChannels = 6;

} // namespace

TReadTransfer::TReadTransfer(std::unique_ptr<TSerialLink> port, TLinkPort linkPort, const TMacList& catalog,
                             const TFrqList& bands)
    : m_catalog(catalog)
    , m_bands(bands)
    , m_link(ReadLinkVariant, *this, std::move(port), std::move(linkPort))
{
}

std::optional<TTransferOutcome> TReadTransfer::CheckIdent(const QString& ident)
{
    m_radioModel = m_catalog.FindByCode(IdentModelCode(ident));
    if (!m_radioModel)
        return TTransferOutcome::WrongModel;
    return std::nullopt;
}

bool TReadTransfer::Run(TSendThread& worker)
{
    const TMacType& model = *m_radioModel;
    if (!worker.ExchangeAck())
        return false;
    worker.PostToUi([this, &model] { StartRun(model); });
    worker.SetProgressMaximum(model.ChannelCount + ProgressRowsBeyondChannels);
    for (const TMapRow& place : MemoryMap(model.ChannelCount, model.GapRows, false)) {
        TRow row;
        if (!worker.ReadRow(place.Address, row))
            return false;
        worker.PostToUi([this, place, row] { ApplyRow(place, row); });
    }
    worker.SendEnd();
    worker.FillProgress();
    return true;
}

void TReadTransfer::StartRun(const TMacType& model)
{
    // The band row names the band; until it comes there is none.
    m_codeplug = EmptyCodeplug(model, QString());
}

void TReadTransfer::ApplyRow(const TMapRow& place, const TRow& row)
{
    switch (place.Kind) {
    case TRowKind::Channel: {
        TChannel channel;
        if (TBWriteRead::DecodeChannel(row, channel))
            m_codeplug.Channels[static_cast<size_t>(place.Index - 1)] = channel;
        break;
    }
    case TRowKind::Message: {
        const QString text = TBWriteRead::DecodeMessage(row);
        QString& line = place.Index < 2 ? m_codeplug.Message.Line1 : m_codeplug.Message.Line2;
        line = place.Index % 2 == 0 ? text : line + text;
        break;
    }
    case TRowKind::Settings1:
        TBWriteRead::DecodeSettings1(row, m_codeplug.Fun);
        break;
    case TRowKind::Band: {
        // A code the catalog does not hold would make a codeplug that cannot be opened again;
        // the identified model's code stays, and a write puts a sound band row back.
        QString modelCode;
        const int bandCode = TBWriteRead::DecodeBand(row, modelCode);
        if (m_catalog.FindByCode(modelCode))
            m_codeplug.ModelCode = modelCode;
        m_codeplug.Band = m_bands.TextOf(bandCode);
        break;
    }
    case TRowKind::Settings2:
        TBWriteRead::DecodeSettings2(row, m_codeplug.Fun);
        break;
    case TRowKind::First:
    case TRowKind::Bitmap:
        break;
    }
}

std::optional<TTransferOutcome> TReadTransfer::Closing(bool runStopped)
{
    if (runStopped)
        m_link.SendEndFrame();
    return std::nullopt;
}

void TReadTransfer::Finish(bool completed)
{
    if (!completed)
        return;  // nothing of a failed read is taken
    ClampSettings(m_codeplug.Fun);
    m_link.StartCloseTime();
}
