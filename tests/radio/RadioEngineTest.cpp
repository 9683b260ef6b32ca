/*
 * Checks the in-process radio that answers the programming protocol byte for byte. Answer takes
 * raw input and returns all replies joined, Feed returns each reply with the input offset at which
 * it falls due, and TakeFrames drains the log of parsed frames with their kind, request bytes and
 * reply. Memory is set and read as 16-byte rows through SetRow and Row, wraps at the end of the
 * address space and can be saved to and loaded from an image file. TRadioFaults passed at
 * construction make the radio refuse, stay silent, hang up or misreport, and each case here builds
 * a fresh engine so no session state carries over.
 */
#include "virtual-radio/RadioEngine.h"

#include "codeplug/CodeplugState.h"
#include "codeplug/ModelCatalog.h"
#include "support/RadioFrames.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

namespace {

// Narrows each integer to char, so bytes above 0x7F such as 0xA0 can be listed without a cast at
// every call site.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

// Feeding Session leaves the engine inside a session: the second wake-up, sent after the
// handshake, is the identify request, as the "identify" case below shows.
const QByteArray Handshake = WakeUp + "PROGRAM";
const QByteArray Session = Handshake + WakeUp;  // up to the identification
// The single byte the engine sends in the refused program request and wrong acknowledge cases
// below.
const QByteArray Nak = Bytes({0x15});

// Every byte 0xFF, the content that untouched neighbour rows and the blank row under a fault are
// compared with.
TRow BlankRow()
{
    TRow row;
    row.fill(0xFF);
    return row;
}

// Byte i holds first + i cut to 8 bits, so each byte shows its offset: CountingRow(0x20) set at
// 0x0040 puts 0x28 at 0x0048, which is why the read of 0x0048 below returns 0x28..0x2F.
TRow CountingRow(int first)
{
    TRow row;
    for (size_t i = 0; i < row.size(); ++i)
        row[i] = static_cast<std::uint8_t>(first + static_cast<int>(i));
    return row;
}

// Reduces frames to their kinds, so an order of frames can be checked without spelling out request
// and reply bytes.
std::vector<TFrameKind> Kinds(const std::vector<TRadioFrame>& frames)
{
    std::vector<TFrameKind> kinds;
    for (const TRadioFrame& frame : frames)
        kinds.push_back(frame.Kind);
    return kinds;
}

} // namespace

// Every frame the program sends, answered byte for byte from the state the program puts the
// radio in first.
TEST(RadioEngine, AnswersEveryFrameExactly)
{
    // before brings the engine into the state in which request means something; the frames it
    // causes are drained, so exactly one frame is left to check.
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray request;
        QByteArray reply;
        TFrameKind kind;
    };
    // Eight bytes, the payload of every write request in these tests.
    const QByteArray data = Bytes({0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7});
    // Wake-up and end get no reply, an acknowledge inside a session is answered with AckByte, and
    // both write commands, 'W' by default and 'Y', are acknowledged and logged as different kinds.
    const Case cases[] = {
        {"wake-up", {}, WakeUp, {}, TFrameKind::WakeUp},
        {"program request", WakeUp, "PROGRAM", AckByte, TFrameKind::ProgramRequest},
        {"identify", Handshake, WakeUp, Identification("6641"), TFrameKind::Identify},
        {"acknowledge", Session, AckByte, AckByte, TFrameKind::Acknowledge},
        {"read", Session, ReadRequest(0x0048),
         ReadReply(0x0048, Bytes({0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F})),
         TFrameKind::Read},
        {"write", Session, WriteRequest(0x0010, data), AckByte, TFrameKind::Write},
        {"settings write", Session, WriteRequest(0x02B0, data, 'Y'), AckByte,
         TFrameKind::SettingsWrite},
        {"end", Session, "E", {}, TFrameKind::End},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRadioEngine radio;
        // Set before any input, so the read case has known content without a write over the link
        // first.
        radio.SetRow(0x0040, CountingRow(0x20));
        radio.Answer(c.before);
        radio.TakeFrames();
        // Answer returns the reply to the request alone, since the preparatory bytes were answered
        // by the earlier call.
        EXPECT_EQ(radio.Answer(c.request), c.reply);
        const std::vector<TRadioFrame> frames = radio.TakeFrames();
        ASSERT_EQ(frames.size(), 1u);
        // The logged frame holds the request bytes as received and the reply actually sent, not
        // only the kind.
        EXPECT_EQ(frames[0], (TRadioFrame{c.kind, c.request, c.reply}));
    }
}

TEST(RadioEngine, CommandsCountOnlyInsideASession)
{
    // Each check feeds bytes to the same engine, so every step depends on the session state the
    // previous one left.
    TRadioEngine radio;
    // Before the handshake, after the end frame and after a new wake-up, commands are noise.
    const QByteArray read = ReadRequest(0x0010);
    // Without a handshake neither the read nor the acknowledge gets any answer.
    EXPECT_EQ(radio.Answer(read + AckByte), QByteArray());
    radio.Answer(Session + "E");
    // The end frame closes the session, so the next wake-up starts a new handshake instead of
    // being taken as the identify request.
    EXPECT_EQ(radio.Answer(WakeUp), QByteArray()) << "a wake-up after the end is no identify";
    EXPECT_EQ(radio.Answer(read), QByteArray());
    radio.Answer(Session);
    // A wake-up inside a session leaves it, so the read that follows it is noise.
    EXPECT_EQ(radio.Answer(WakeUp + read), QByteArray()) << "a wake-up leaves the session";
    // The program word after that wake-up is answered with one acknowledge byte and the wake-up
    // after it with the 8-byte identification: 1 + 8 bytes.
    EXPECT_EQ(radio.Answer("PROGRAM" + WakeUp).size(), 1 + 8) << "a retry starts over";
    // A read reply is 12 bytes: four in front of the 8 data bytes, which is why other checks
    // compare mid(4).
    EXPECT_EQ(radio.Answer(read).size(), 12);
}

TEST(RadioEngine, WrittenHalvesReadBackThroughTheLink)
{
    TRadioEngine radio;
    radio.Answer(Session);
    const TRow row = CountingRow(0x70);
    const QByteArray bytes = RowBytes(row);
    // Both halves of one row go out in a single Answer call, the second with the 'Y' command, and
    // each is acknowledged.
    EXPECT_EQ(radio.Answer(WriteRequest(0x0100, bytes.left(8))
                           + WriteRequest(0x0108, bytes.mid(8), 'Y')),
              AckByte + AckByte);
    // Row() shows the two 8-byte halves joined into the row at 0x0100.
    EXPECT_EQ(radio.Row(0x0100), row);
    EXPECT_EQ(radio.Answer(ReadRequest(0x0100)).mid(4), bytes.left(8));
    // An acknowledge between two reads is answered as well, so the joined reply starts with
    // AckByte.
    EXPECT_EQ(radio.Answer(AckByte + ReadRequest(0x0108)), AckByte + ReadReply(0x0108, bytes.mid(8)));
    // The rows on either side of the written one keep their 0xFF bytes.
    EXPECT_EQ(radio.Row(0x00F0), BlankRow()) << "neighbours untouched";
    EXPECT_EQ(radio.Row(0x0110), BlankRow());
}

TEST(RadioEngine, AddressesWrapAtTheEndOfMemory)
{
    TRadioEngine radio;
    // Setting a row at 0xFFF8 writes past the last address into the start of memory.
    radio.SetRow(0xFFF8, CountingRow(0x10));  // 0xFFF8..0xFFFF and 0x0000..0x0007
    // Byte 15 of CountingRow(0x10) is 0x1F and lands at address 0x0007, index 7 of the row at
    // 0x0000.
    EXPECT_EQ(radio.Row(0x0000)[7], 0x1F);
    radio.Answer(Session);
    // The read crosses the end: 0xFFFC..0xFFFF hold 0x14..0x17 and 0x0000..0x0003 hold 0x18..0x1B.
    EXPECT_EQ(radio.Answer(ReadRequest(0xFFFC)).mid(4), Bytes({0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B}));
    // Eight bytes from 0xFFFE cover 0xFFFE, 0xFFFF and 0x0000..0x0005.
    radio.Answer(WriteRequest(0xFFFE, QByteArray(8, '\x55')));
    // Index 6 of the row at 0xFFF8 is address 0xFFFE.
    EXPECT_EQ(radio.Row(0xFFF8)[6], 0x55);
    EXPECT_EQ(radio.Row(0x0000)[5], 0x55);
    // Address 0x0006 lies just past the write and keeps 0x1E, that is 0x10 + 14.
    EXPECT_EQ(radio.Row(0x0000)[6], 0x1E);
}

TEST(RadioEngine, RepliesSayWhenTheyAreDue)
{
    TRadioEngine radio;
    // Session is 9 bytes (wake-up, the 7-byte program word, wake-up) and a read request 4, so the
    // replies fall due after bytes 8, 9, 13 and 14; the first wake-up gets no reply, which leaves
    // four.
    const std::vector<TRadioReply> replies = radio.Feed(Session + ReadRequest(0x10) + AckByte);
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies[0].AfterInputBytes, 8);   // after "PROGRAM"
    EXPECT_EQ(replies[1].AfterInputBytes, 9);   // after the identify request
    EXPECT_EQ(replies[2].AfterInputBytes, 13);  // after the read request
    EXPECT_EQ(replies[3].AfterInputBytes, 14);
    // The third reply is the full 12-byte read reply.
    EXPECT_EQ(replies[2].Bytes.size(), 12);
}

TEST(RadioEngine, FactoryMemoryIsAValidCodeplugOfTheModel)
{
    // Both lists are filled with their initial entries, which the decoders below consult.
    TMacList catalog;
    catalog.FillInitial();
    TFrqList bands;
    bands.FillInitial();
    struct Case {
        QString code;
        int bandCode;
        double lower, upper;
    };
    const Case cases[] = {
        {"6641", 0xF4, 450.0, 470.0},
        {"5641", 0xF0, 150.0, 174.0},
        {"9999", 0xFD, 27.0, 72.0},  // unknown to the catalog: first band, usual layout
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // An engine built with only a model code holds factory memory for that model.
        const TRadioEngine radio(c.code);

        QString modelCode;
        // DecodeBand returns the band code and sets modelCode from the band row at 0x03D0.
        EXPECT_EQ(TBWriteRead::DecodeBand(radio.Row(0x03D0), modelCode), c.bandCode);
        EXPECT_EQ(modelCode, c.code);

        int channels = 0;
        // Channel k is kept in the row at 16 * k for k from 1 to 16; a row that does not decode is
        // a free channel and is skipped.
        for (int k = 1; k <= 16; ++k) {
            TChannel channel;
            if (!TBWriteRead::DecodeChannel(radio.Row(16 * k), channel))
                continue;
            ++channels;
            EXPECT_GE(channel.Rx, c.lower);
            EXPECT_LE(channel.Rx, c.upper);
        }
        EXPECT_GE(channels, 3);
        EXPECT_LT(channels, 16) << "some channels free for the dealer";

        // The first message line is spread over the rows at 0x0380 and 0x0390, so both decode into
        // one text.
        EXPECT_EQ(TBWriteRead::DecodeMessage(radio.Row(0x0380))
                      + TBWriteRead::DecodeMessage(radio.Row(0x0390)),
                  "K-640");
        TFun settings;
        // Squelch and FM are preset to -1, so the comparison with a default TFun shows what the
        // two settings decoders wrote for them.
        settings.Squelch = -1;
        settings.FM = -1;
        TBWriteRead::DecodeSettings1(radio.Row(0x03C0), settings);
        TBWriteRead::DecodeSettings2(radio.Row(0x02B0), settings);
        EXPECT_EQ(settings, TFun{});
    }
}

TEST(RadioEngine, FaultsOnRequest)
{
    struct Case {
        const char* name;
        TRadioFaults faults;
        QByteArray request;
        QByteArray reply;
    };
    const QByteArray read = ReadRequest(0x0040);
    // Each fault set differs from the defaults in one field only.
    TRadioFaults ignore, refuse, shortRead, wrongAck, otherModel, silent, silentAtOnce;
    ignore.IgnoreProgramRequest = true;
    refuse.RefuseProgramRequest = true;
    shortRead.ShortReadReply = true;
    wrongAck.WrongAcknowledge = true;
    otherModel.IdentModelCode = "5641";
    silent.SilentAfterFrames = 3;
    // Zero silences the engine from the first frame; three lets the wake-up, the program request
    // and the identify request through.
    silentAtOnce.SilentAfterFrames = 0;
    // The reply to a full read of the blank row at 0x0040; the short read case expects its first
    // 11 of 12 bytes.
    const QByteArray goodRead = ReadReply(0x0040, QByteArray(8, '\xFF'));
    const QByteArray ident = Identification("6641");
    const Case cases[] = {
        {"no answer to the program request", ignore, Session + read, {}},
        {"program request refused", refuse, Session + read, Nak},
        {"short read reply", shortRead, Session + read, AckByte + ident + goodRead.left(11)},
        {"wrong acknowledge", wrongAck, Session + AckByte, AckByte + ident + Nak},
        {"other model code", otherModel, Session, AckByte + Identification("5641")},
        {"silent after three frames", silent, Session + read, AckByte + ident},
        {"silent from the start", silentAtOnce, Session, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case is a 6641 radio, and the blank row fixes the content a read reply would
        // carry.
        TRadioEngine radio("6641", c.faults);
        radio.SetRow(0x0040, BlankRow());
        EXPECT_EQ(radio.Answer(c.request), c.reply);
        // None of these faults hangs up the line.
        EXPECT_FALSE(radio.HungUp());
        EXPECT_FALSE(radio.TakeFrames().empty()) << "frames are seen even when not answered";
    }
}

TEST(RadioEngine, HangsUpAfterTheNthFrameIsAnswered)
{
    TRadioFaults faults;
    // The line goes dead once the third frame has been answered.
    faults.HangUpAfterFrames = 3;
    TRadioEngine radio("6641", faults);
    // The handshake is two frames, the wake-up and the program request.
    radio.Answer(Handshake);
    EXPECT_FALSE(radio.HungUp());
    // The wake-up is the third frame: its 8-byte identification still goes out, and the read after
    // it is neither answered nor logged.
    EXPECT_EQ(radio.Answer(WakeUp + ReadRequest(0x10)).size(), 8) << "the identification still goes out";
    EXPECT_TRUE(radio.HungUp());
    EXPECT_EQ(Kinds(radio.TakeFrames()),
              (std::vector{TFrameKind::WakeUp, TFrameKind::ProgramRequest, TFrameKind::Identify}));
    EXPECT_EQ(radio.Answer(Session), QByteArray());
    EXPECT_TRUE(radio.TakeFrames().empty()) << "a dead line takes nothing";

    faults.HangUpAfterFrames = 0;
    // With zero the engine is hung up from construction, before any input.
    EXPECT_TRUE(TRadioEngine("6641", faults).HungUp());
}

TEST(RadioEngine, NoiseIsKeptApartFromFrames)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray reply;
        std::vector<TFrameKind> kinds;
    };
    // "PRO" followed by anything but the rest of the word is noise, and a restarted program word
    // is still recognised; a read whose count byte is 0x10 instead of 8 is noise, but the session
    // goes on and answers the next acknowledge.
    const Case cases[] = {
        {"broken program word, then a wake-up", QByteArray("PROX") + WakeUp, {},
         {TFrameKind::Garbage, TFrameKind::WakeUp}},
        {"program word restarted", QByteArray("PROPROGRAM"), AckByte,
         {TFrameKind::Garbage, TFrameKind::ProgramRequest}},
        {"read with a count other than 8", Session + Bytes({'R', 0, 0x10, 0x10}) + AckByte,
         AckByte + Identification("6641") + AckByte,
         {TFrameKind::WakeUp, TFrameKind::ProgramRequest, TFrameKind::Identify,
          TFrameKind::Garbage, TFrameKind::Acknowledge}},
        {"noise runs are joined", QByteArray("xyz\x06q"), {}, {TFrameKind::Garbage}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRadioEngine radio;
        // Noise never gets a reply, and consecutive noise bytes form one Garbage frame, not one
        // per byte.
        EXPECT_EQ(radio.Answer(c.bytes), c.reply);
        EXPECT_EQ(Kinds(radio.TakeFrames()), c.kinds);
    }
}

TEST(RadioEngine, SurvivesRandomBytesAndServesAfterwards)
{
    // The fixed seed makes the 5000 blocks the same on every run.
    std::mt19937 random(640);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(1, 40);
    TRadioEngine radio;
    radio.Answer(Session);
    for (int block = 0; block < 5000; ++block) {
        QByteArray bytes;
        for (int n = length(random); n > 0; --n)
            bytes += static_cast<char>(byte(random));
        // Every reply must fall due within its own block, after at least one of its bytes and at
        // most all of them, and be no longer than the 12-byte read reply.
        for (const TRadioReply& reply : radio.Feed(bytes)) {
            EXPECT_GE(reply.AfterInputBytes, 1);
            EXPECT_LE(reply.AfterInputBytes, bytes.size());
            EXPECT_LE(reply.Bytes.size(), 12);
        }
    }
    radio.TakeFrames();
    // A half-received frame would swallow the next handshake; a dropped link forgets it.
    radio.Answer(Bytes({'W', 0x00}));
    // LinkDropped discards the half-received write started just before, so the Session that
    // follows is parsed as a fresh handshake.
    radio.LinkDropped();
    // The handshake is answered again: the acknowledge byte, then the identification, whose first
    // byte is 'P'.
    EXPECT_EQ(radio.Answer(Session).left(2), AckByte + "P");
    // A read after the new handshake gets its full 12-byte reply.
    EXPECT_EQ(radio.Answer(ReadRequest(0x0400)).size(), 12);
}

TEST(RadioEngine, ImageSavesAndLoads)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("radio.img");

    TRadioEngine radio;
    radio.SetRow(0x0010, CountingRow(1));
    QString error;
    // SaveImage returns false and fills error when the file cannot be written.
    ASSERT_TRUE(radio.SaveImage(path, &error)) << error.toStdString();

    // Loading into an engine made with another model code shows that the image replaces every row
    // of its memory.
    TRadioEngine other("5641");
    ASSERT_TRUE(other.LoadImage(path, &error)) << error.toStdString();
    for (int address = 0; address < TRadioEngine::MemorySize; address += 16)
        ASSERT_EQ(other.Row(address), radio.Row(address)) << address;

    // A path inside a folder that does not exist cannot be written, and the error says so.
    EXPECT_FALSE(radio.SaveImage(folder.filePath("missing/radio.img"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(RadioEngine, RefusesAFileThatIsNoImage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Only a file of exactly MemorySize bytes is taken as an image; empty files and files one byte
    // short or over are refused.
    for (int size : {0, 992, TRadioEngine::MemorySize - 1, TRadioEngine::MemorySize + 1}) {
        SCOPED_TRACE(size);
        const QString path = folder.filePath(QString("bad%1.img").arg(size));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, '\0'));
        file.close();
        TRadioEngine radio;
        // The band row is kept to show that a refused load leaves memory as it was.
        const TRow before = radio.Row(0x03D0);
        QString error;
        EXPECT_FALSE(radio.LoadImage(path, &error));
        // The error names the path of the refused file.
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_EQ(radio.Row(0x03D0), before) << "memory kept";
    }
    TRadioEngine radio;
    QString error;
    // A file that does not exist is refused with a message as well.
    EXPECT_FALSE(radio.LoadImage(folder.filePath("absent.img"), &error));
    EXPECT_FALSE(error.isEmpty());
}
