#include "codeplug/CodeplugFile.h"

#include "codeplug/GlobalState.h"
#include "messages/MessageTable.h"
#include "codeplug/ReadFile.h"
#include "codeplug/ReplaceFile.h"
#include "codeplug/RowCodec.h"
#include "codeplug/ModelCatalog.h"

#include <QDateTime>
#include <algorithm>

namespace {

constexpr int MessageRowCount = 4;
constexpr int BitmapFlagsPerRow = 128;
constexpr int ChannelsWithoutBitmaps = 16;
// Far beyond the longest layout: a larger file is no codeplug and is not read at all.
constexpr qint64 MostBytesRead = 1 << 20;

// Gap rows written between the last channel and settings row 2: G - 1, none when G is 1 or less.
int GapFillRows(int gapRows)
{
    return std::max(gapRows - 1, 0);
}

void Append(QByteArray& image, const TRow& row)
{
    image.append(reinterpret_cast<const char*>(row.data()), CodeplugRowSize);
}

TRow RowAt(const QByteArray& image, int index)
{
    TRow row;
    std::copy_n(image.constData() + qsizetype(index) * CodeplugRowSize, CodeplugRowSize, row.begin());
    return row;
}

// Three digits of each band edge, "450470" for 450 - 470 MHz.
QString BandDigits(const QString& band)
{
    const TBandEdges edges = ParseBand(band).value_or(TBandEdges{});
    const auto threeDigits = [](double edge) {
        return QStringLiteral("%1").arg(qRound(edge), 3, 10, QLatin1Char('0'));
    };
    return threeDigits(edges.Lower) + threeDigits(edges.Upper);
}

TCodeplugFileRead Fail(TFileStatus status, const QString& message)
{
    return {{status, message}, {}};
}

TCodeplugFileRead FailDamaged(const QString& path)
{
    return Fail(TFileStatus::Damaged, theLanguage().FileDamaged.arg(path));
}

// Decodes the rows after the header into the codeplug of the model; the image is known to be
// long enough.
void DecodeRows(const QByteArray& image, const TMacList& catalog, const TFrqList& bands, TCodeplug& codeplug)
{
    const TMacType& model = *codeplug.Model;
    int index = 1;
    for (int channel = 1; channel <= model.ChannelCount; ++channel) {
        TChannel values;  // afresh for each row: nothing carries over from the previous channel
        if (TBWriteRead::DecodeChannel(RowAt(image, index++), values))
            codeplug.Channels.emplace_back(values);
        else
            codeplug.Channels.emplace_back(std::nullopt);
    }
    index += GapFillRows(model.GapRows);
    // The two settings rows between them hold every one of the fifteen settings.
    TBWriteRead::DecodeSettings2(RowAt(image, index++), codeplug.Fun);
    QString parts[MessageRowCount];
    for (QString& part : parts)
        part = TBWriteRead::DecodeMessage(RowAt(image, index++));
    codeplug.Message.Line1 = parts[0] + parts[1];
    codeplug.Message.Line2 = parts[2] + parts[3];
    TBWriteRead::DecodeSettings1(RowAt(image, index++), codeplug.Fun);
    QString bandRowCode;
    codeplug.Band = bands.TextOf(TBWriteRead::DecodeBand(RowAt(image, index), bandRowCode));
    // The band row's model code stands, even where it differs from the header's, as long as the
    // catalog knows it: an unknown one would go into every saved file, which Open then refuses.
    codeplug.ModelCode = catalog.FindByCode(bandRowCode) ? bandRowCode : model.Code;
}

} // namespace

int CodeplugFileRowCount(int channelCount, int gapRows)
{
    const int bitmapRows = channelCount > ChannelsWithoutBitmaps ? 4 : 0;
    // header, channels, gap, settings 2, message, settings 1, band, bitmaps
    return 1 + channelCount + GapFillRows(gapRows) + 1 + MessageRowCount + 1 + 1 + bitmapRows;
}

TChannelRows EncodeChannelRows(const std::vector<std::optional<TChannel>>& channels)
{
    TChannelRows rows;
    TRow row;
    for (const std::optional<TChannel>& channel : channels) {
        if (channel) {
            TBWriteRead::EncodeChannel(row, *channel);
            rows.ChannelBits += '1';
            rows.ScanBits += channel->ScanAdd == 1 ? '1' : '0';
        } else {
            TBWriteRead::BlankRow(row);
            rows.ChannelBits += '0';
            rows.ScanBits += '0';
        }
        Append(rows.Rows, row);
    }
    return rows;
}

bool BuildCodeplugFileImage(const QDateTime& stamp, const TCodeplug& codeplug, const TFrqList& bands,
                            QByteArray& image, QString& reason)
{
    const TMacType* model = codeplug.Model;
    if (!model) {
        reason = QStringLiteral("no model is chosen");
        return false;
    }
    const int count = model->ChannelCount;
    if (codeplug.ChannelCount() != count) {
        reason = QStringLiteral("the codeplug holds %1 channels, the model %2").arg(codeplug.ChannelCount()).arg(count);
        return false;
    }
    const TChannelRows channels = EncodeChannelRows(codeplug.Channels);

    image.clear();
    image.reserve(CodeplugFileRowCount(count, model->GapRows) * CodeplugRowSize);
    TRow row;
    // The header names the model the codeplug is of, which Open goes by; the band row keeps the
    // code it came with, which may be the other model's.
    TBWriteRead::EncodeHeader(row, stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm")), BandDigits(codeplug.Band),
                              QStringLiteral("P") + model->Code);
    Append(image, row);
    image.append(channels.Rows);
    TBWriteRead::BlankRow(row);
    for (int gap = 0; gap < GapFillRows(model->GapRows); ++gap)
        Append(image, row);
    TBWriteRead::EncodeSettings2(row, codeplug.Fun);
    Append(image, row);
    const TEnMsg& message = codeplug.Message;
    for (const QString& part : {message.Line1.left(16), message.Line1.mid(16, 16),
                                message.Line2.left(16), message.Line2.mid(16, 16)}) {
        TBWriteRead::EncodeMessage(row, part);
        Append(image, row);
    }
    TBWriteRead::EncodeSettings1(row, codeplug.Fun);
    Append(image, row);
    TBWriteRead::EncodeBand(row, bands.CodeOf(codeplug.Band), codeplug.ModelCode);
    Append(image, row);
    if (count > ChannelsWithoutBitmaps) {
        for (const QString& bits : {channels.ChannelBits, channels.ScanBits})
            for (int first = 0; first < 2 * BitmapFlagsPerRow; first += BitmapFlagsPerRow) {
                TBWriteRead::EncodeBitmap(row, bits.mid(first, BitmapFlagsPerRow));
                Append(image, row);
            }
    }
    return true;
}

TFileResult WriteCodeplugFile(const QString& path, const TCodeplug& codeplug, const TFrqList& bands)
{
    QByteArray image;
    QString reason;
    if (!BuildCodeplugFileImage(QDateTime::currentDateTime(), codeplug, bands, image, reason))
        return {TFileStatus::InvalidChannel, FileWriteFailure(path, reason)};
    if (!ReplaceFileContent(path, image, reason))
        return {TFileStatus::CannotSave, FileWriteFailure(path, reason)};
    return {};
}

TFileResult UnreadableChannelFailure(const QString& path, int channel)
{
    return {TFileStatus::InvalidChannel,
            FileWriteFailure(path, QStringLiteral("channel %1 holds a frequency that is not a number").arg(channel))};
}

TCodeplugFileRead ReadCodeplugFile(const QString& path, const TMacList& catalog, const TFrqList& bands)
{
    QByteArray image;
    QString reason;
    const TReadStatus read = ReadRegularFile(path, MostBytesRead, image, reason);
    if (read == TReadStatus::TooLarge)
        return FailDamaged(path);
    if (read != TReadStatus::Read)
        return Fail(TFileStatus::CannotOpen, theLanguage().FileOpenError.arg(path, reason));
    return DecodeCodeplugFile(image, path, catalog, bands);
}

TCodeplugFileRead DecodeCodeplugFile(const QByteArray& image, const QString& path, const TMacList& catalog,
                                     const TFrqList& bands)
{
    if (image.size() > MostBytesRead)
        return FailDamaged(path);
    // A codeplug begins with its header's "P"; a shorter start of one is a file cut short.
    if (image.isEmpty() || image.front() != 'P')
        return Fail(TFileStatus::NotCodeplug, theLanguage().NotCodeplug.arg(path));
    if (image.size() < CodeplugRowSize)
        return FailDamaged(path);
    const TRow headerRow = RowAt(image, 0);
    const THeader header = TBWriteRead::DecodeHeader(headerRow);
    TCodeplugFileRead file;
    file.Codeplug.Model = catalog.FindByCode(header.ModelText.mid(1).trimmed());
    if (!file.Codeplug.Model) {
        // Only a first row of the header's form makes a codeplug of a model the catalog lacks.
        if (!TBWriteRead::IsHeader(headerRow))
            return Fail(TFileStatus::NotCodeplug, theLanguage().NotCodeplug.arg(path));
        return Fail(TFileStatus::UnknownModel, theLanguage().ModError);
    }
    const TMacType& model = *file.Codeplug.Model;
    if (image.size() < qsizetype(CodeplugFileRowCount(model.ChannelCount, model.GapRows)) * CodeplugRowSize)
        return FailDamaged(path);

    file.Codeplug.Stamp = header.Stamp;
    DecodeRows(image, catalog, bands, file.Codeplug);
    return file;
}
