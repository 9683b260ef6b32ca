/*
 * Builds the rows a write sends and runs the write on the link's worker. BuildWriteRows walks the
 * write map once, filling each row from the codeplug and collecting the channels' in-use and scan
 * flags that the bitmap rows are made from. TWriteTransfer builds those rows when made; CheckIdent
 * decides from the radio's model code whether to go on, Run sends the rows and notes how far the
 * radio was changed, and Closing or the posted failure sends the end frame for a cut-short run.
 */
#include "radio/WriteTransfer.h"

#include "codeplug/GlobalState.h"
#include "messages/MessageTable.h"
#include "messages/MsgBox.h"
#include "radio/MemoryMap.h"
#include "radio/SendThread.h"
#include "codeplug/ModelCatalog.h"

namespace {

constexpr std::uint8_t WriteCommand = 0x57;
constexpr std::uint8_t SettingsWriteCommand = 0x59;
constexpr int MessageRowCharacters = 16;
constexpr int ChannelsWithoutBitmaps = 16;

int ProgressMaximum(int channelCount)
{
    // Beyond 16 channels the maximum is 4 higher: 16 channels give 22, 32 give 42.
    return channelCount + (channelCount <= ChannelsWithoutBitmaps ? 6 : 10);
}

struct TChannelFlags {
    QString InUse;
    QString Scan;
};

// The row of one channel; the codeplug has none beyond its own channels.
TRow ChannelRow(const TCodeplug& codeplug, int channel, TChannelFlags& flags)
{
    TRow row;
    const std::optional<TChannel> none;
    // Channels past the codeplug's own count, up to the model's, are written blank and flagged 0
    // in both strings.
    const std::optional<TChannel>& values =
        channel <= codeplug.ChannelCount() ? codeplug.Channels[static_cast<size_t>(channel - 1)] : none;
    if (!values) {
        // Each call appends one flag to each string, so flag i-1 belongs to channel i as long as
        // channels are built in order.
        flags.InUse += QLatin1Char('0');
        flags.Scan += QLatin1Char('0');
        TBWriteRead::BlankRow(row);
        return row;
    }
    flags.InUse += QLatin1Char('1');
    // A channel is flagged for scan only when its ScanAdd is exactly 1.
    flags.Scan += QLatin1Char(values->ScanAdd == 1 ? '1' : '0');
    TBWriteRead::EncodeChannel(row, *values);
    return row;
}

} // namespace

std::vector<TMapRow> WriteMap(int channelCount, int gapRows)
{
    return MemoryMap(channelCount, gapRows, channelCount > ChannelsWithoutBitmaps);
}

TModelMatch MatchModel(const TMacList& catalog, const TMacType* current, const QString& radioCode)
{
    // Unknown code: forceable. Same code: same. Same channel count: forceable. Otherwise, or with
    // no current model and a known code, refused.
    const TMacType* radio = catalog.FindByCode(radioCode);
    if (!radio)
        return ModelForceable;
    if (current && radio->Code == current->Code)
        return ModelSame;
    if (current && radio->ChannelCount == current->ChannelCount)
        return ModelForceable;
    return ModelRefused;
}

std::optional<std::vector<TWriteRow>> BuildWriteRows(const TCodeplug& codeplug, const TFrqList& bands)
{
    if (!codeplug.Model)
        return std::nullopt;
    const TEnMsg& message = codeplug.Message;
    const TFun& fun = codeplug.Fun;
    const int channelCount = codeplug.Model->ChannelCount;
    const QString messageParts[MessageRowCount] = {
        message.Line1.left(MessageRowCharacters),
        message.Line1.mid(MessageRowCharacters, MessageRowCharacters),
        message.Line2.left(MessageRowCharacters),
        message.Line2.mid(MessageRowCharacters, MessageRowCharacters),
    };

    std::vector<TWriteRow> rows;
    TChannelFlags flags;
    // The bitmap rows read the flags the channel rows left, so they come out whole only when the
    // map lists the channels first.
    for (const TMapRow& place : WriteMap(channelCount, codeplug.Model->GapRows)) {
        TWriteRow& out = rows.emplace_back(TWriteRow{place.Address, WriteCommand, {}});
        switch (place.Kind) {
        case TRowKind::First:
            TBWriteRead::BlankRow(out.Row);
            break;
        case TRowKind::Channel:
            out.Row = ChannelRow(codeplug, place.Index, flags);
            break;
        case TRowKind::Message:
            TBWriteRead::EncodeMessage(out.Row, messageParts[place.Index]);
            break;
        case TRowKind::Settings1:
            TBWriteRead::EncodeSettings1(out.Row, fun);
            break;
        case TRowKind::Band:
            TBWriteRead::EncodeBand(out.Row, bands.CodeOf(codeplug.Band), codeplug.ModelCode);
            break;
        case TRowKind::Settings2:
            out.Command = SettingsWriteCommand;
            TBWriteRead::EncodeSettings2(out.Row, fun);
            break;
        case TRowKind::Bitmap: {
            // Index 0 and 1 take the in-use flags, 2 and 3 the scan flags; Index % 2 picks the
            // half, so Index 3 takes the scan flags from BitmapFlagsPerRow on.
            const QString& bits = place.Index < 2 ? flags.InUse : flags.Scan;
            TBWriteRead::EncodeBitmap(out.Row,
                                      bits.mid(BitmapFlagsPerRow * (place.Index % 2), BitmapFlagsPerRow));
            break;
        }
        }
    }
    return rows;
}

TWriteTransfer::TWriteTransfer(std::unique_ptr<TSerialLink> port, TLinkPort linkPort, const TCodeplug& codeplug,
                               int unreadableChannel, const TMacList& catalog, const TFrqList& bands)
    : m_model(codeplug.Model)
    , m_catalog(catalog)
    , m_rows(unreadableChannel == 0 ? BuildWriteRows(codeplug, bands) : std::nullopt)
    , m_progressMaximum(m_model ? ProgressMaximum(m_model->ChannelCount) : 0)
    , m_link(WriteLinkVariant, *this, std::move(port), std::move(linkPort))
{
}

std::optional<TTransferOutcome> TWriteTransfer::CheckIdent(const QString& ident)
{
    m_radioCode = IdentModelCode(ident);
    switch (MatchModel(m_catalog, m_model, m_radioCode)) {
    case ModelRefused:
        return TTransferOutcome::WrongModel;
    case ModelForceable: {
        // One Enter must not put a codeplug into a radio it was not made for.
        const TMacType* radio = m_catalog.FindByCode(m_radioCode);
        const QString question = theLanguage().ModforceModels.arg(radio ? radio->Name : m_radioCode.trimmed(),
                                                                 m_model ? m_model->Name : QString());
        // Only an explicit Yes goes on; the default answer is No.
        if (m_link.Ask(question, MsgYesNoDefaultNo) != MsgResultYes)
            return TTransferOutcome::NotForced;
        break;
    }
    case ModelSame:
        break;
    }
    // Reset for each run that passed the check, so a failure left from an earlier run is not told
    // again.
    m_runFailure = TTransferOutcome::LineFailed;
    return std::nullopt;
}

bool TWriteTransfer::Run(TSendThread& worker)
{
    if (!m_rows || !worker.ExchangeAck())
        return false;
    worker.SetProgressMaximum(m_progressMaximum);
    m_rowStored = false;
    for (const TWriteRow& row : *m_rows) {
        // From the first frame on, the radio holds neither its old codeplug nor this one.
        m_partlyWritten = true;
        const TRowWrite written = worker.WriteRow(row.Address, row.Row, row.Command);
        if (written == TRowWrite::Stored) {
            m_rowStored = true;
            continue;
        }
        // A refusal of the very first frame: the radio kept its codeplug whole.
        const bool untouched = written == TRowWrite::Refused && !m_rowStored;
        if (untouched)
            m_partlyWritten = false;
        // Runs before the link reports the failure, which then tells how the radio was left;
        // dropped when the run was stopped.
        worker.PostToUi([this, untouched] {
            // Set on the interface thread, where RunFailure is read; clearing the flag here keeps
            // Closing from telling the same failure again.
            m_runFailure = untouched ? TTransferOutcome::NothingWritten : TTransferOutcome::PartlyWritten;
            m_partlyWritten = false;
            m_link.SendEndFrame();
        });
        return false;
    }
    // Cleared before the end frame, so a completed run is never told as partly written on closing.
    m_partlyWritten = false;
    worker.SendEnd();
    worker.FillProgress();
    return true;
}

std::optional<TTransferOutcome> TWriteTransfer::Closing(bool runStopped)
{
    // exchange reads and clears the flag in one step, so each setting of it yields at most one
    // report and one end frame here.
    if (!m_partlyWritten.exchange(false))
        return std::nullopt;
    m_link.SendEndFrame();
    return runStopped ? TTransferOutcome::CancelledPartlyWritten : TTransferOutcome::PartlyWritten;
}

void TWriteTransfer::Finish(bool completed)
{
    // Only a completed run empties the bar; OK comes back in either case.
    if (completed)
        m_link.SetProgress(0);
    m_link.SetOkEnabled(true);
}
