/*
 * Runs a transfer's rows on a worker thread, one exchange with the radio at a time. Each exchange
 * posts a request to the link on the user-interface thread, then blocks on m_handover until Resume
 * or Stop releases it or its time limit passes. A row is read as two 8-byte halves, each
 * acknowledged. A row is written as two halves, each answered by an acknowledge. Progress counts
 * rows and is posted to the link; PostToUi drops it once the link no longer treats this worker's
 * serial as its current one.
 */
#include "radio/SendThread.h"

#include "radio/RadioLink.h"

#include <algorithm>

namespace {

constexpr std::uint8_t ReadCommand = 0x52;
constexpr std::uint8_t HalfLength = 8;
// 12 bytes: a 4-byte header, then the 8 data bytes at ReadReplyDataOffset.
constexpr int ReadReplyLength = 12;
constexpr int ReadReplyDataOffset = 4;
constexpr int WriteReplyLength = 1;

// The reply timer of the link decides about a lost reply; the worker's own limit only guards
// against a link that can no longer tell it.
constexpr int ReplyWaitLimitMs = 3 * TryTimeMs;
// The acknowledge has no reply timer; a radio that never answers it fails the row after this.
constexpr int AckWaitLimitMs = TryTimeMs;
// The link polls the transmit queue 100 times, 50 ms apart.
constexpr int DrainWaitLimitMs = 100 * 50 + TryTimeMs;

// Four bytes: the command, the address's high and low byte, and the half's length. Address 0x1234
// gives the command, 0x12, 0x34, 0x08.
QByteArray HalfFrame(std::uint8_t command, std::uint16_t address)
{
    QByteArray frame;
    frame += static_cast<char>(command);
    frame += static_cast<char>(address >> 8);
    frame += static_cast<char>(address & 0xFF);
    frame += static_cast<char>(HalfLength);
    return frame;
}

} // namespace

TSendThread::TSendThread(TRadioLink& link, TTransferHooks& hooks, int serial, int replyPauseMs)
    : m_link(link)
    , m_hooks(hooks)
    , m_serial(serial)
    , m_replyPauseMs(replyPauseMs)
{
}

void TSendThread::run()
{
    const bool completed = m_hooks.Run(*this);
    // The lambda captures the link and the serial by value, not this.
    TRadioLink* link = &m_link;
    const int serial = m_serial;
    // Queued, so workerEnded runs on the link's thread after every change posted before it.
    QMetaObject::invokeMethod(
        link, [link, serial, completed] { link->workerEnded(serial, completed); },
        Qt::QueuedConnection);
}

bool TSendThread::ExchangeAck()
{
    QByteArray reply;
    // The reply byte is looked at only when the exchange succeeded, because && stops at a failed
    // one.
    return exchange({QByteArray(1, static_cast<char>(AckByte)), TAwait::Acknowledge, 1, {}},
                    AckWaitLimitMs, reply)
           && static_cast<std::uint8_t>(reply.at(0)) == AckByte;
}

bool TSendThread::ReadRow(std::uint16_t address, TRow& row)
{
    for (int half = 0; half < 2; ++half) {
        // The halves sit at address and address + 8.
        const auto halfAddress = static_cast<std::uint16_t>(address + HalfLength * half);
        // The reply repeats the request's address and length; one that does not is no reply to it.
        const QByteArray request = HalfFrame(ReadCommand, halfAddress);
        QByteArray reply;
        // The echo is the request from its second byte: address and length.
        if (!RequestHalf(request, ReadReplyLength, request.mid(1), reply))
            return false;
        // The 8 data bytes at offset 4 fill this half of the row.
        std::copy_n(reply.constData() + ReadReplyDataOffset, HalfLength,
                    row.begin() + HalfLength * half);
        if (!ExchangeAck())
            return false;
    }
    // Progress moves once per row, after both halves.
    advanceProgress();
    return true;
}

TRowWrite TSendThread::WriteRow(std::uint16_t address, const TRow& row, std::uint8_t command)
{
    for (int half = 0; half < 2; ++half) {
        const auto halfAddress = static_cast<std::uint16_t>(address + HalfLength * half);
        QByteArray frame = HalfFrame(command, halfAddress);
        // The frame grows to 12 bytes: the 4-byte head and this half's 8 bytes.
        frame.append(reinterpret_cast<const char*>(row.data()) + HalfLength * half, HalfLength);
        QByteArray reply;
        // A one-byte reply with no echo. A refusal of the first half leaves nothing stored, so it
        // is Refused; a refusal of the second comes after the first half was stored, so it is
        // Failed.
        if (!RequestHalf(frame, WriteReplyLength, {}, reply))
            return TRowWrite::Failed;
        // Only the acknowledge says the radio stored the half; anything else is a refusal.
        if (static_cast<std::uint8_t>(reply.at(0)) != AckByte)
            return half == 0 ? TRowWrite::Refused : TRowWrite::Failed;
    }
    advanceProgress();
    return TRowWrite::Stored;
}

void TSendThread::SendEnd()
{
    QByteArray nothing;
    // The result is not looked at; the worker only waits for the drain or the limit.
    exchange({QByteArray(1, static_cast<char>(EndByte)), TAwait::TransmitDrain, 1, {}},
             DrainWaitLimitMs, nothing);
}

void TSendThread::SetProgressMaximum(int maximum)
{
    m_progressMaximum = maximum;
    // The count restarts at 0 against the new maximum.
    m_rowsDone = 0;
    TRadioLink* link = &m_link;
    PostToUi([link, maximum] { link->SetProgressMaximum(maximum); });
}

void TSendThread::FillProgress()
{
    // advanceProgress clamps at the maximum, so the bar reads full.
    m_rowsDone = m_progressMaximum;
    advanceProgress();
}

void TSendThread::advanceProgress()
{
    // Never above the maximum; with maximum 0 the position stays 0.
    m_rowsDone = std::min(m_rowsDone + 1, m_progressMaximum);
    TRadioLink* link = &m_link;
    const int position = m_rowsDone;
    PostToUi([link, position] { link->SetProgress(position); });
}

void TSendThread::PostToUi(std::function<void()> change)
{
    TRadioLink* link = &m_link;
    const int serial = m_serial;
    QMetaObject::invokeMethod(
        link,
        [link, serial, change = std::move(change)] {
            // The serial check drops changes from a worker the link has retired.
            if (link->isCurrentWorker(serial))
                change();
        },
        Qt::QueuedConnection);
}

void TSendThread::Resume(bool lineFault, const QByteArray& reply)
{
    // Both fields are set before the release, so the worker reads them after its acquire.
    m_lineFault = lineFault;
    m_reply = reply;
    m_handover.release();
}

void TSendThread::Stop()
{
    // The flag is set before the release: a waiting exchange wakes and returns false, and a later
    // one returns false at its first check.
    m_stopping = true;
    m_handover.release();
}

bool TSendThread::RequestHalf(const QByteArray& frame, int replyLength, const QByteArray& echo,
                              QByteArray& reply)
{
    if (!exchange({frame, TAwait::Reply, replyLength, echo}, ReplyWaitLimitMs, reply))
        return false;
    // A pause after each reply, before the next frame goes out.
    msleep(static_cast<unsigned long>(m_replyPauseMs));
    return true;
}

bool TSendThread::exchange(const TLinkRequest& request, int limitMs, QByteArray& reply)
{
    if (m_stopping)
        return false;
    TRadioLink* link = &m_link;
    PostToUi([link, request] { link->serveRequest(request); });
    // A wait that expires, or a stop, gives false.
    if (!m_handover.tryAcquire(1, limitMs) || m_stopping)
        return false;
    reply = m_reply;
    // A line fault gives false even when reply holds bytes.
    return !m_lineFault;
}
