/*
 * Emulates the radio's side of the programming link byte by byte, with a 64 KiB memory. Feed hands
 * each byte to TakeByte, which gathers a frame in m_pending; StartFrame decides from the first
 * byte and the session state (Idle, AwaitIdentify, Programming) whether a frame begins. Complete
 * records the finished frame, gets its reply from ReplyTo, applies the silence and hang-up faults
 * and, on a bench, passes the frame to TellBench. ReplyTo advances the session and reads or writes
 * memory, and bytes that form no frame are kept as garbage frames until TakeFrames.
 */
#include "RadioEngine.h"

#include "codeplug/CodeplugState.h"
#include "codeplug/ReplaceFile.h"
#include "codeplug/ModelCatalog.h"

#include <QFile>
#include <algorithm>
#include <utility>

namespace {

constexpr std::uint8_t WakeUpByte = 0x02;
constexpr std::uint8_t HalfRowLength = 0x08;
constexpr int ReadFrameLength = 4;
constexpr int WriteFrameLength = 12;
const QByteArray ProgramWord = QByteArrayLiteral("PROGRAM");

// The layout of a model the catalog does not know: that of the catalog's models.
constexpr int DefaultChannelCount = 16;
constexpr int DefaultGapRows = 39;
constexpr int SettingsRow2Address = 0x02B0;

struct TModelLayout {
    int ChannelCount = DefaultChannelCount;
    int GapRows = DefaultGapRows;
    QString Band;
};

// The catalog is built on each call; a code it does not know gets the default layout and the band
// list's first band.
TModelLayout ModelLayout(const QString& code)
{
    TMacList catalog;
    catalog.FillInitial();
    if (const TMacType* model = catalog.FindByCode(code))
        return {model->ChannelCount, model->GapRows, model->DefaultBand};
    TFrqList bands;
    bands.FillInitial();
    return {DefaultChannelCount, DefaultGapRows, bands.Item(0).Text};
}

// The address of a read or write frame, its second and third bytes.
std::uint16_t FrameAddress(const QByteArray& frame)
{
    // Big-endian: 'R' 0x02 0xB0 0x08 gives 0x02B0; callers pass complete frames, so both bytes
    // exist.
    return static_cast<std::uint16_t>((static_cast<std::uint8_t>(frame[1]) << 8)
                                      | static_cast<std::uint8_t>(frame[2]));
}

QString FourCharacterCode(const QString& code)
{
    // "66" becomes "66  ", "ABCDE" becomes "ABCD".
    return code.left(4).leftJustified(4, QLatin1Char(' '));
}

// A few channels near the lower band edge, as a dealer would find them in a new radio.
std::vector<TChannel> FactoryChannels(double lowerEdge)
{
    auto at = [lowerEdge](double offset) { return lowerEdge + offset; };
    return {
        {at(10.0125), at(10.0125), "67.0", "67.0", 1, 0, 0, 1, 1},
        {at(10.025), at(10.025), "D023N", "D023N", 1, 1, 0, 1, 1},
        {at(12.55), at(12.55), {}, {}, 0, 0, 1, 1, 0},
        {at(15.0), -1.0, "88.5", {}, 0, 1, 0, 1, 1},
    };
}

} // namespace

QString DescribeFrame(const TRadioFrame& frame)
{
    // Indexed by the enumerator's value, so the order must follow TFrameKind's; Garbage prints as
    // noise.
    static const char* const names[] = {"wake-up", "program", "identify", "acknowledge", "read",
                                        "write", "settings write", "end", "noise"};
    QString text = QStringLiteral("%1: %2").arg(QLatin1String(names[static_cast<int>(frame.Kind)]),
                                                QString::fromLatin1(frame.Bytes.toHex(' ')));
    if (!frame.Reply.isEmpty())
        text += QStringLiteral(" -> ") + QString::fromLatin1(frame.Reply.toHex(' '));
    return text;
}

TRadioEngine::TRadioEngine(const QString& modelCode, const TRadioFaults& faults,
                           const std::optional<TBenchPlan>& bench)
    : m_modelCode(modelCode)
    , m_faults(faults)
    , m_hungUp(faults.HangUpAfterFrames && *faults.HangUpAfterFrames <= 0)
{
    LoadFactoryMemory();
    if (bench) {
        const TModelLayout layout = ModelLayout(modelCode);
        // The bench needs the model's layout to know which rows a complete write and a complete
        // read cover.
        m_bench.emplace(*bench, layout.ChannelCount, layout.GapRows);
    }
}

std::vector<TRadioReply> TRadioEngine::Feed(const QByteArray& bytes)
{
    std::vector<TRadioReply> replies;
    // Stops as soon as the radio hangs up or is unplugged mid-block; the rest of the block is
    // neither answered nor recorded. Positions count from 1, so a reply to the first byte is due
    // after one byte.
    for (int i = 0; i < bytes.size() && Listening(); ++i)
        TakeByte(static_cast<std::uint8_t>(bytes[i]), i + 1, replies);
    return replies;
}

QByteArray TRadioEngine::Answer(const QByteArray& bytes)
{
    QByteArray joined;
    for (const TRadioReply& reply : Feed(bytes))
        joined += reply.Bytes;
    return joined;
}

bool TRadioEngine::Listening() const
{
    return !m_hungUp && (!m_bench || m_bench->RadioPresent());
}

void TRadioEngine::LinkDropped()
{
    // A half-received frame ends up as garbage in the trace; the bench is not told, and the next
    // identification clears its session sets.
    AddGarbage(m_pending);
    m_pending.clear();
    m_session = TSession::Idle;
}

std::vector<TRadioFrame> TRadioEngine::TakeFrames()
{
    return std::exchange(m_frames, {});
}

void TRadioEngine::TakeByte(std::uint8_t byte, int position, std::vector<TRadioReply>& replies)
{
    if (m_pending.isEmpty()) {
        StartFrame(byte, position, replies);
        return;
    }
    const char first = m_pending[0];
    if (first == 'P') {
        // m_pending.size() is the index of the next expected letter: after "PRO" the byte must be
        // 'G'.
        if (byte != static_cast<std::uint8_t>(ProgramWord[m_pending.size()])) {
            // Not the program request after all: what came so far is noise, this byte may
            // begin a frame of its own.
            AddGarbage(std::exchange(m_pending, {}));
            StartFrame(byte, position, replies);
            return;
        }
        m_pending += static_cast<char>(byte);
        if (m_pending == ProgramWord)
            Complete(TFrameKind::ProgramRequest, position, replies);
        return;
    }
    m_pending += static_cast<char>(byte);
    // The fourth byte of a read, write or settings write is its length and must be 0x08; otherwise
    // the frame is voided and, unlike a broken program word, this byte is not retried as a frame
    // start.
    if (m_pending.size() == ReadFrameLength && byte != HalfRowLength) {
        AddGarbage(std::exchange(m_pending, {}));
        return;
    }
    // Only 'R', 'W' and 'Y' frames reach here, so a write runs to twelve bytes: command, two
    // address bytes, length and eight data bytes.
    if (first == 'R' && m_pending.size() == ReadFrameLength)
        Complete(TFrameKind::Read, position, replies);
    else if (m_pending.size() == WriteFrameLength)
        Complete(first == 'W' ? TFrameKind::Write : TFrameKind::SettingsWrite, position, replies);
}

void TRadioEngine::StartFrame(std::uint8_t byte, int position, std::vector<TRadioReply>& replies)
{
    m_pending = QByteArray(1, static_cast<char>(byte));
    if (byte == WakeUpByte) {
        // The same 0x02 is the identification request right after an accepted program request and
        // a plain wake-up otherwise.
        Complete(m_session == TSession::AwaitIdentify ? TFrameKind::Identify : TFrameKind::WakeUp,
                 position, replies);
        return;
    }
    if (byte == 'P')
        return;
    // Read, write, acknowledge and end frames are recognised only after identification; before it
    // those bytes are garbage.
    if (m_session == TSession::Programming) {
        switch (byte) {
        case 'R':
        case 'W':
        case 'Y':
            return;
        case Ack:
            Complete(TFrameKind::Acknowledge, position, replies);
            return;
        case 'E':
            Complete(TFrameKind::End, position, replies);
            return;
        default:
            break;
        }
    }
    AddGarbage(std::exchange(m_pending, {}));
}

void TRadioEngine::AddGarbage(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    if (!m_frames.empty() && m_frames.back().Kind == TFrameKind::Garbage)
        m_frames.back().Bytes += bytes;
    else
        m_frames.push_back({TFrameKind::Garbage, bytes, {}});
}

void TRadioEngine::Complete(TFrameKind kind, int position, std::vector<TRadioReply>& replies)
{
    ++m_frameCount;
    // The reply is still computed when silent, so a write is stored and the session advances
    // though nothing goes back.
    const bool silent = m_faults.SilentAfterFrames && m_frameCount > *m_faults.SilentAfterFrames;
    QByteArray reply = ReplyTo(kind);
    if (silent)
        reply.clear();
    m_frames.push_back({kind, std::exchange(m_pending, {}), reply});
    const int delay = kind == TFrameKind::ProgramRequest ? m_faults.ProgramAnswerDelayMs : 0;
    if (!reply.isEmpty())
        replies.push_back({position, reply, delay});
    // Checked after the reply is queued, so the frame that reaches the limit is still answered;
    // Feed then stops at the next byte.
    if (m_faults.HangUpAfterFrames && m_frameCount >= *m_faults.HangUpAfterFrames)
        m_hungUp = true;
    if (m_bench)
        TellBench(m_frames.back());
}

void TRadioEngine::TellBench(const TRadioFrame& frame)
{
    switch (frame.Kind) {
    case TFrameKind::Identify:
        m_bench->SessionStarted();
        break;
    case TFrameKind::Write:
    case TFrameKind::SettingsWrite:
        // Only a single Ack counts as stored: a refused or silenced write does not count, a
        // forgotten one does.
        if (frame.Reply == QByteArray(1, static_cast<char>(Ack)))
            m_bench->HalfStored(FrameAddress(frame.Bytes));
        break;
    case TFrameKind::Read:
        // Any reply counts, even a short, wrong-row or echoed one.
        if (!frame.Reply.isEmpty())
            m_bench->HalfAnswered(FrameAddress(frame.Bytes));
        break;
    case TFrameKind::End:
        if (m_bench->SessionEnded())
            PlugInBlankRadio();
        break;
    default:
        break;
    }
}

// Readies the next radio, which answers once the bench's pause is over.
void TRadioEngine::PlugInBlankRadio()
{
    LoadFactoryMemory();
    m_session = TSession::Idle;
    m_pending.clear();
    // The frame and read counts restart, so the count-based faults strike each radio anew.
    m_frameCount = 0;
    m_readCount = 0;
}

// Acts on a complete frame (still in m_pending) and gives its reply.
QByteArray TRadioEngine::ReplyTo(TFrameKind kind)
{
    switch (kind) {
    case TFrameKind::WakeUp:
        m_session = TSession::Idle;
        // A wake-up during programming drops the radio back to Idle, breaking the session off.
        return m_faults.AnswerWakeUp ? QByteArray(1, static_cast<char>(Ack)) : QByteArray();
    case TFrameKind::ProgramRequest:
        // An ignored or refused request leaves the session where it was; only an accepted one
        // waits for identification.
        if (m_faults.IgnoreProgramRequest)
            return {};
        if (m_faults.RefuseProgramRequest)
            return QByteArray(1, static_cast<char>(Nak));
        m_session = TSession::AwaitIdentify;
        return QByteArray(1, static_cast<char>(Ack));
    case TFrameKind::Identify:
        m_session = TSession::Programming;
        return Identification();
    case TFrameKind::Acknowledge:
        return QByteArray(m_faults.BabbleAcknowledge ? 2 : 1,
                          static_cast<char>(m_faults.WrongAcknowledge ? Nak : Ack));
    case TFrameKind::Read: {
        // The reply is a data frame: 'W', the request's address and length, the eight bytes.
        const auto address = static_cast<std::uint16_t>(FrameAddress(m_pending) + (m_faults.WrongRowReply ? 16 : 0));
        // Normally 'R' 0x01 0x20 0x08 is answered with 'W' 0x01 0x20 0x08 and the bytes at 0x0120
        // to 0x0127, twelve in all; mid(3) carries the length byte over.
        QByteArray reply = QByteArray(1, m_faults.EchoReadCommand ? 'R' : 'W') + static_cast<char>(address >> 8)
                           + static_cast<char>(address & 0xFF) + m_pending.mid(3);
        for (int i = 0; i < HalfRowLength; ++i)
            reply += static_cast<char>(m_memory[static_cast<std::uint16_t>(address + i)]);
        if (m_faults.ShortReadReply)
            reply.chop(1);
        // m_readCount grows only while this fault is set, counting reads from 1 since the radio
        // was plugged in.
        if (m_faults.StrayByteBeforeRead && ++m_readCount == *m_faults.StrayByteBeforeRead)
            reply.prepend('\0');
        return reply;
    }
    case TFrameKind::Write:
    case TFrameKind::SettingsWrite: {
        if (m_faults.RefuseWrites)
            return QByteArray(1, static_cast<char>(Nak));
        const std::uint16_t address = FrameAddress(m_pending);
        // The data start after the four header bytes; ForgetWrites skips the loop, yet the write
        // is still acknowledged.
        for (int i = 0; i < HalfRowLength && !m_faults.ForgetWrites; ++i)
            m_memory[static_cast<std::uint16_t>(address + i)] =
                static_cast<std::uint8_t>(m_pending[ReadFrameLength + i]);
        return QByteArray(1, static_cast<char>(Ack));
    }
    case TFrameKind::End:
        m_session = TSession::Idle;
        return {};
    case TFrameKind::Garbage:
        break;
    }
    return {};
}

QByteArray TRadioEngine::Identification() const
{
    const QString code = m_faults.IdentModelCode.isEmpty() ? m_modelCode : m_faults.IdentModelCode;
    // Eight bytes: 'P', the four-character code and three 0xFF; IdentModelCode may report a code
    // other than the one the memory was built for.
    return QByteArray(1, 'P') + FourCharacterCode(code).toLatin1() + QByteArray(3, '\xFF');
}

TRow TRadioEngine::Row(int address) const
{
    TRow row;
    for (int i = 0; i < static_cast<int>(row.size()); ++i)
        row[static_cast<size_t>(i)] = m_memory[static_cast<std::uint16_t>(address + i)];
    return row;
}

void TRadioEngine::SetRow(int address, const TRow& row)
{
    for (int i = 0; i < static_cast<int>(row.size()); ++i)
        m_memory[static_cast<std::uint16_t>(address + i)] = row[static_cast<size_t>(i)];
}

void TRadioEngine::LoadFactoryMemory()
{
    m_memory.fill(0xFF);

    TFrqList bands;
    bands.FillInitial();
    const TModelLayout layout = ModelLayout(m_modelCode);
    const QString& bandText = layout.Band;
    // A band text that does not parse gives the lower edge of a default TBandEdges.
    const double lowerEdge = ParseBand(bandText).value_or(TBandEdges{}).Lower;

    TRow row;
    // Channels go in rows 16 bytes apart from 0x0010: 0x0010, 0x0020, 0x0030 and 0x0040.
    int address = 0x10;
    for (const TChannel& channel : FactoryChannels(lowerEdge)) {
        TBWriteRead::EncodeChannel(row, channel);
        SetRow(address, row);
        address += 16;
    }

    // Past the channel and gap rows: with 16 channels and 39 gap rows, 16 × 56 = 0x0380, so the
    // two message lines fill 0x0380 to 0x03BF, the first settings row goes to 0x03C0 and the band
    // row to 0x03D0.
    const int messageAddress = 16 * (layout.ChannelCount + layout.GapRows + 1);
    const QString lines[] = {QStringLiteral("K-640"), QStringLiteral("WELCOME")};
    for (int line = 0; line < 2; ++line) {
        TBWriteRead::EncodeMessage(row, lines[line]);
        SetRow(messageAddress + 32 * line, row);
        TBWriteRead::EncodeMessage(row, lines[line].mid(16));
        SetRow(messageAddress + 32 * line + 16, row);
    }

    const TFun factorySettings;
    TBWriteRead::EncodeSettings1(row, factorySettings);
    SetRow(messageAddress + 4 * 16, row);
    TBWriteRead::EncodeBand(row, bands.CodeOf(bandText),
                            m_faults.BandModelCode.isEmpty() ? m_modelCode : m_faults.BandModelCode);
    SetRow(messageAddress + 5 * 16, row);
    TBWriteRead::EncodeSettings2(row, factorySettings);
    SetRow(SettingsRow2Address, row);
}

bool TRadioEngine::LoadImage(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    // One byte more than fits shows a file that is too long without reading all of it.
    const QByteArray image = file.read(MemorySize + 1);
    if (image.size() != MemorySize) {
        if (error)
            *error = QStringLiteral("%1 is not a memory image: it must hold exactly %2 bytes")
                         .arg(path)
                         .arg(MemorySize);
        return false;
    }
    std::copy(image.cbegin(), image.cend(), m_memory.begin());
    return true;
}

bool TRadioEngine::SaveImage(const QString& path, QString* error) const
{
    const QByteArray image(reinterpret_cast<const char*>(m_memory.data()), MemorySize);
    QString reason;
    const bool saved = ReplaceFileContent(path, image, reason);
    if (!saved && error)
        *error = QStringLiteral("cannot save %1: %2").arg(path, reason);
    return saved;
}
