/*
 * Decides whether a value survives the row codec: it builds a channel, a pair of settings rows or
 * two message rows around the value, encodes them, decodes them into a fresh object and compares
 * the result with the input.
 */
#include "codeplug/StoredValues.h"

#include "codeplug/RowCodec.h"

namespace {

constexpr int MessagePartLength = 16;

// The row is left uninitialised here because EncodeChannel writes it.
TRow RowOfChannel(const TChannel& channel)
{
    TRow row;
    TBWriteRead::EncodeChannel(row, channel);
    return row;
}

} // namespace

bool HoldsFrequency(double mhz)
{
    TChannel channel;
    channel.Rx = mhz;
    TChannel back;
    // Both tests are needed: a frequency that cannot be stored is written as absent, and
    // DecodeChannel then reports no channel at all.
    return TBWriteRead::DecodeChannel(RowOfChannel(channel), back) && back.Rx == mhz;
}

bool HoldsTone(const QString& text)
{
    TChannel channel;
    channel.Decode = text;
    TChannel back;
    TBWriteRead::DecodeChannel(RowOfChannel(channel), back);
    // The empty text is refused on its own because a channel without a tone also decodes to the
    // empty text.
    return !text.isEmpty() && back.Decode == text;
}

bool HoldsSetting(int TFun::*member, int value)
{
    TFun fun;
    // The member may live in either settings row, so both rows are encoded from the same fun and
    // both are decoded into back.
    fun.*member = value;
    TRow row1;
    TRow row2;
    TBWriteRead::EncodeSettings1(row1, fun);
    TBWriteRead::EncodeSettings2(row2, fun);
    TFun back;
    TBWriteRead::DecodeSettings1(row1, back);
    TBWriteRead::DecodeSettings2(row2, back);
    return back.*member == value;
}

bool HoldsMessageLine(const QString& line)
{
    // The line is split into two 16-character parts, one row each. A character beyond Latin-1
    // comes back as '?', and one stored as 0xFF is dropped, so either makes back differ and the
    // line is refused.
    if (line.size() > 2 * MessagePartLength)
        return false;
    QString back;
    for (const QString& part : {line.left(MessagePartLength), line.mid(MessagePartLength)}) {
        TRow row;
        TBWriteRead::EncodeMessage(row, part);
        back += TBWriteRead::DecodeMessage(row);
    }
    return back == line;
}
