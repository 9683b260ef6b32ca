/*
 * Checks how codeplugs are written to and read from disk. A hand-built UHF codeplug is encoded and
 * compared, row by row, with the stored fixture image. A saved file carries the current time in
 * header bytes 8 to 13. Reading a file gives back every value, and OpenIntoState replaces the
 * program's model, band, grid, settings and message. The failure cases check three things: a
 * failed Open leaves every TSnapshot field unchanged, a failed Save keeps the previous file and
 * leaves no temporary file, and only regular files are read or written. Each test starts with the
 * UHF model and band selected and a fresh grid, and expects no message box, because each result
 * carries its message for the caller to show.
 */
#include "codeplug/CodeplugFile.h"

#include "channels/ChannelTable.h"
#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"
#include "messages/MessageTable.h"
#include "support/CodeplugFixtures.h"
#include "support/FreshState.h"
#include "support/NonRegularFiles.h"
#include "support/ScriptedMsgBox.h"
#include "support/StateCodeplug.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The time stamp held in the fixture image's header, so an image built with it can match the
// fixture byte for byte.
const QDateTime FixtureStamp(QDate(2024, 5, 3), QTime(14, 7));
const QString Line1 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");  // 32 characters
const QString Line2 = QStringLiteral("HELLO");

// Hex text, one row per line, so a failure shows the rows that differ.
std::string Rows(const QByteArray& bytes)
{
    std::string text;
    for (qsizetype at = 0; at < bytes.size(); at += 16)
        text += bytes.mid(at, 16).toHex(' ').toStdString() + '\n';
    return text;
}

// Row indexes inside a 16-channel file, where the byte offset is row times 16. BandRow 61 starts
// at byte 976 and is the last of the 62 rows of a 992-byte file. Its byte 2 holds the band code
// and bytes 3 to 6 the model code.
constexpr int Settings2Row = 55;
constexpr int BandRow = 61;
constexpr int Settings1Row = 60;

// Dereferences the lookup without a check, so the catalog must hold code 6641.
const TMacType& Uhf()
{
    return *theMacList().FindByCode("6641");
}

// The codeplug of UhfFixture: two channels, non-default settings and a two-line message.
TCodeplug UhfCodeplug()
{
    TCodeplug codeplug = EmptyCodeplug(Uhf(), "450 - 470MHz");
    // Channels[1] stays empty, so channel 2 opens as a blank grid row. The TX of -1.0 on channel 3
    // opens as an empty TX cell.
    codeplug.Channels[0] = TChannel{460.05, 460.1, "", "D023N", 1, 0, 0, 1, 1};
    codeplug.Channels[2] = TChannel{460.00625, -1.0, "67.0", "", 0, 1, 1, 0, 0};
    TFun& fun = codeplug.Fun;
    // The comma operator chains the assignments. Across these three lines all fifteen TFun
    // settings get a value.
    fun.BattSave = 1, fun.BeepTone = 0, fun.Squelch = 7, fun.SideKey = 2, fun.TxTimeout = 9;
    fun.Voice = 1, fun.VoiceLang = 0, fun.Scan = 1, fun.VoxFun = 1, fun.VoxLevel = 3;
    fun.VoxInhibit = 0, fun.VolLowInhibit = 1, fun.VolHighInhibit = 0, fun.InceptAlarm = 1, fun.FM = 0;
    codeplug.Message = {Line1, Line2};
    return codeplug;
}

// Read and Write bind the program's catalog and frequency lists, so each test passes only a path
// and a codeplug.
TCodeplugFileRead Read(const QString& path)
{
    return ReadCodeplugFile(path, theMacList(), theFrqList());
}

TFileResult Write(const QString& path, const TCodeplug& codeplug)
{
    return WriteCodeplugFile(path, codeplug, theFrqList());
}

class CodeplugFileTest : public FreshStateTest {
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        // Every test starts from the UHF model with its band and an empty grid. Tests that need
        // another model call UseModel again.
        UseModel(Uhf(), "450 - 470MHz");
    }

    // ASSERT_TRUE inside this void helper returns only from the helper. Callers need
    // ASSERT_NO_FATAL_FAILURE if they must stop.
    static void UseModel(const TMacType& model, const QString& band)
    {
        SetCurrentModel(theAll(), model);
        ASSERT_TRUE(SetBand(theAll(), band));
        theChannels().ResetChannelRows();
    }

    // The program's state holding UhfCodeplug, modified.
    static void UhfCodeplugInState()
    {
        StateDocument().Replace(UhfCodeplug());
        // Marked modified so that a failed Open that cleared the flag would show up as a TSnapshot
        // difference.
        theAll().Modified = true;
    }

    QString PathOf(const QString& name) const { return folder.path() + '/' + name; }

    QString WriteFile(const QString& name, const QByteArray& bytes) const
    {
        return WriteTestFile(PathOf(name), bytes);
    }

    ScriptedMsgBox messages;
};

// Everything a failed Open must leave as it was.
struct TSnapshot {
    QString ModelName, ModelCode, BandText;
    int ChannelCount = 0;
    TFun Fun;
    QString Line1, Line2;
    bool Modified = false;
    std::vector<QString> Cells;

    static TSnapshot Take()
    {
        const TALL& all = theAll();
        TSnapshot s{all.ModelName, all.ModelCode, all.BandText, all.ChannelCount, theFun(),
                    theEnMsg().Line1, theEnMsg().Line2, all.Modified, {}};
        const TChannelTable& table = theChannels();
        // Every cell of every channel row, fore and back text joined with '|', so any change to
        // the grid breaks equality.
        for (int channel = 1; channel <= table.ChannelCount(); ++channel)
            for (int column = ColChannel; column <= ColBusyLockout; ++column)
                s.Cells.push_back(table.Cell(channel, column).Fore + '|' + table.Cell(channel, column).Back);
        return s;
    }
    // The defaulted comparison covers every field, including TFun and the cell list.
    bool operator==(const TSnapshot&) const = default;
};

TEST_F(CodeplugFileTest, ImageOfACodeplugMatchesTheHandBuiltFile)
{
    const TCodeplug codeplug = UhfCodeplug();
    QByteArray image;
    QString reason;
    ASSERT_TRUE(BuildCodeplugFileImage(FixtureStamp, codeplug, theFrqList(), image, reason)) << qPrintable(reason);
    // 992 bytes is 62 rows of 16.
    EXPECT_EQ(image.size(), 992);
    EXPECT_EQ(Rows(image), Rows(UhfFixture()));
    const TChannelRows channels = EncodeChannelRows(codeplug.Channels);
    // One character per channel in channel order: '1' at positions 0 and 2 for the written
    // channels 1 and 3.
    EXPECT_EQ(channels.ChannelBits, "1010000000000000");
    EXPECT_EQ(channels.ScanBits, "0010000000000000");  // "1" where the scan add value is 1 ("No")
}

TEST_F(CodeplugFileTest, ACodeplugThatIsNotWholeIsNotWritten)
{
    // One codeplug has no model and one has 15 channels. Both are refused with InvalidChannel
    // before the file at the path is touched.
    TCodeplug noModel = UhfCodeplug();
    noModel.Model = nullptr;
    TCodeplug fewerChannels = UhfCodeplug();
    fewerChannels.Channels.pop_back();
    for (const TCodeplug& codeplug : {noModel, fewerChannels}) {
        const QString path = WriteFile("old.dat", "the previous file");
        EXPECT_EQ(Write(path, codeplug).Status, TFileStatus::InvalidChannel);
        EXPECT_EQ(ReadTestFile(path), "the previous file");
    }
}

TEST_F(CodeplugFileTest, SaveWritesTheImageStampedNowAndShowsNothing)
{
    // Before and after bracket the save. The stamp keeps only hours and minutes, so it is checked
    // to fall within about a minute of the bracket.
    const QDateTime before = QDateTime::currentDateTime();
    const QString path = PathOf("saved.dat");
    ASSERT_TRUE(Write(path, UhfCodeplug()).Ok());
    const QDateTime after = QDateTime::currentDateTime();

    const QByteArray saved = ReadTestFile(path);
    ASSERT_EQ(saved.size(), 992);
    const QByteArray fixture = UhfFixture();
    EXPECT_EQ(Rows(saved.left(8)), Rows(fixture.left(8)));
    EXPECT_EQ(Rows(saved.mid(14)), Rows(fixture.mid(14)));
    // Each header byte read as 0 to 255. The year is stored low byte first, so bytes 8 and 9 of
    // 0x01 and 0x02 give 2*256+1 = 513.
    const auto byte = [&](int i) { return int(quint8(saved[i])); };
    const QDateTime stamp(QDate(byte(9) * 256 + byte(8), byte(10), byte(11)), QTime(byte(12), byte(13)));
    // stamp.secsTo(before) is before minus stamp. The two checks keep the stamp between after
    // minus 60 s and before plus 60 s.
    EXPECT_GE(stamp.secsTo(before), -60);
    EXPECT_LE(stamp.secsTo(after), 60);
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(CodeplugFileTest, ReadGivesEveryValueOfTheFile)
{
    const TCodeplugFileRead read = Read(WriteFile("in.dat", UhfFixture()));
    ASSERT_TRUE(read.Result.Ok());
    TCodeplug expected = UhfCodeplug();
    expected.Stamp = "2024-05-03 14:07";
    EXPECT_EQ(read.Codeplug.Model, &Uhf());
    EXPECT_EQ(read.Codeplug.ModelCode, "6641");
    EXPECT_EQ(read.Codeplug.Band, "450 - 470MHz");
    EXPECT_EQ(read.Codeplug.Stamp, expected.Stamp);
    EXPECT_EQ(read.Codeplug.Fun, expected.Fun);
    EXPECT_EQ(read.Codeplug.Message, expected.Message);
    // Field-by-field checks come first so a failure names the part that differs. The
    // whole-codeplug equality then catches anything they miss.
    EXPECT_EQ(read.Codeplug.Channels, expected.Channels);
    EXPECT_TRUE(read.Codeplug == expected);
    EXPECT_TRUE(messages.Shown().empty());
}

// Open as the program does it: the file's codeplug replaces the one in the grid, whatever model
// was in force.
TEST_F(CodeplugFileTest, OpenPutsEveryFieldIntoTheProgram)
{
    // Starts from the VHF model and a modified document, so the test shows that Open replaces the
    // model and clears Modified.
    UseModel(*theMacList().FindByCode("5641"), "150 - 174MHz");
    theAll().Modified = true;
    ASSERT_TRUE(OpenIntoState(WriteFile("in.dat", UhfFixture())).Ok());

    const TALL& all = theAll();
    EXPECT_EQ(all.ModelName, "K-640(UHF)");
    EXPECT_EQ(all.ModelCode, "6641");
    EXPECT_EQ(all.BandText, "450 - 470MHz");
    EXPECT_EQ(all.BandMinFreq, 450.0);
    EXPECT_EQ(all.BandMaxFreq, 470.0);
    EXPECT_EQ(all.FileStamp, "2024-05-03 14:07");
    EXPECT_FALSE(all.Modified);

    const TChannelTable& table = theChannels();
    ASSERT_EQ(table.ChannelCount(), 16);
    // fore joins the nine visible texts from ColRx to ColBusyLockout, and back joins the six Back
    // values of the listed columns.
    const auto fore = [&](int channel) {
        QStringList texts;
        for (int column = ColRx; column <= ColBusyLockout; ++column)
            texts.append(table.Cell(channel, column).Fore);
        return texts.join('|');
    };
    const auto back = [&](int channel) {
        QStringList texts;
        for (int column : {ColChannel, ColPower, ColBandwidth, ColScanAdd, ColBeatShift, ColBusyLockout})
            texts.append(table.Cell(channel, column).Back);
        return texts.join('|');
    };
    EXPECT_EQ(fore(1), "460.05000|460.10000|None|D023N|High|Wide|Yes|No|No");
    EXPECT_EQ(back(1), "1|1|0|0|1|1");
    // The TX cell of a channel with a TX value stays editable after Open.
    EXPECT_FALSE(table.Cell(1, ColTx).ReadOnly);
    // The empty channel 2 has every text empty, fore and back.
    EXPECT_EQ(fore(2), "||||||||");
    EXPECT_EQ(back(2), "|||||");
    EXPECT_EQ(fore(3), "460.00625||67.0|None|Low|Narrow|No|Yes|Yes");
    EXPECT_EQ(back(3), "1|0|1|1|0|0");

    EXPECT_EQ(theFun(), UhfCodeplug().Fun);
    EXPECT_EQ(theEnMsg().Line1, Line1);
    EXPECT_EQ(theEnMsg().Line2, Line2);
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(CodeplugFileTest, AnOpenedChannelKeepsItsValuesWhenItsRxIsRetyped)
{
    ASSERT_TRUE(OpenIntoState(WriteFile("in.dat", UhfFixture())).Ok());
    // The retyped RX is shown with five decimals, 461 becoming 461.00000, and the other cells of
    // the row keep what Open put there.
    theChannels().SetForeText(1, ColRx, "461");
    const TChannelTable& table = theChannels();
    EXPECT_EQ(table.Cell(1, ColRx).Fore, "461.00000");
    EXPECT_EQ(table.Cell(1, ColTx).Fore, "460.10000");
    EXPECT_EQ(table.Cell(1, ColEncode).Fore, "D023N");
    EXPECT_EQ(table.Cell(1, ColPower).Fore, "High");
    EXPECT_EQ(table.Cell(1, ColScanAdd).Fore, "Yes");
}

// Bytes of a file changed in one place, and what Open makes of them.
TEST_F(CodeplugFileTest, OpenTakesRowContentAsItStands)
{
    // Each case overwrites bytes of the fixture in place at offset. The replacement has the same
    // length, so the file stays 992 bytes and only its content changes.
    struct Case {
        const char* name;
        int offset;
        QByteArray bytes;
        std::function<void(const TCodeplug&)> check;
    };
    // From the cases: the first byte of settings row 1 holds BattSave and BeepTone as flags, 03
    // setting both and 00 clearing both. Bytes 1 to 3 give Squelch, SideKey and TxTimeout
    // unchecked, so 0C becomes 12 and FF becomes 255. Channel n is row n, so 3*16+8 is the Decode
    // tone word of channel 3, and 16 is channel 1's first RX byte.
    const Case cases[] = {
        {"unknown band code falls back to the first band", BandRow * 16 + 2, Hex("00"),
         [](const TCodeplug& c) { EXPECT_EQ(c.Band, " 27 -  72MHz"); }},
        {"settings beyond their ranges are taken unclamped", Settings1Row * 16, Hex("03 0C 07 FF"),
         [](const TCodeplug& c) {
             EXPECT_EQ(c.Fun.Squelch, 12);
             EXPECT_EQ(c.Fun.SideKey, 7);
             EXPECT_EQ(c.Fun.TxTimeout, 255);
             EXPECT_EQ(c.Fun.BattSave, 1);
             EXPECT_EQ(c.Fun.BeepTone, 1);
         }},
        // Between them the two settings rows hold all fifteen settings: none keeps a default.
        {"an unwritten settings row 2 gives each of its settings the byte", Settings2Row * 16, BlankRows(1),
         [](const TCodeplug& c) {
             TFun expected = UhfCodeplug().Fun;
             // A pointer-to-member list of the ten settings held in settings row 2, each expected
             // to read as the blank row's 255.
             for (int TFun::*field : {&TFun::Voice, &TFun::VoiceLang, &TFun::Scan, &TFun::VoxFun, &TFun::VoxLevel,
                                      &TFun::VoxInhibit, &TFun::VolLowInhibit, &TFun::VolHighInhibit,
                                      &TFun::InceptAlarm, &TFun::FM})
                 expected.*field = 255;
             EXPECT_EQ(c.Fun, expected);
         }},
        {"cleared flags of settings row 1", Settings1Row * 16, Hex("00"),
         [](const TCodeplug& c) {
             EXPECT_EQ(c.Fun.BattSave, 0);
             EXPECT_EQ(c.Fun.BeepTone, 0);
         }},
        {"a tone word that is no tone opens as no tone", 3 * 16 + 8, Hex("12 AB"),
         [](const TCodeplug& c) { EXPECT_EQ(c.Channels[2]->Decode, ""); }},
        {"RX bytes with a hex letter open as an empty channel", 16, Hex("0A"),
         [](const TCodeplug& c) { EXPECT_FALSE(c.Channels[0]); }},
        {"the band row's model code stands", BandRow * 16 + 3, QByteArray("1465"),
         [](const TCodeplug& c) {
             // The band row holds the code back to front, so 1465 reads as 5641, yet the model
             // stays the one the header names.
             EXPECT_EQ(c.ModelCode, "5641");
             EXPECT_EQ(c.Model->Name, "K-640(UHF)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray file = UhfFixture();
        file.replace(c.offset, c.bytes.size(), c.bytes);
        const TCodeplugFileRead read = Read(WriteFile("case.dat", file));
        ASSERT_TRUE(read.Result.Ok());
        c.check(read.Codeplug);
    }
}

// Save then Open gives the codeplug that was open: a band row naming a model the catalog lacks
// leaves the model the header names (a file Open would refuse otherwise), and one naming the other
// model keeps its code without turning the codeplug into that model.
TEST_F(CodeplugFileTest, TheBandRowsModelCodeNeverChangesTheModelThroughSaveAndOpen)
{
    const struct {
        const char* Name;
        // The code is written back to front, so 1465 reads as 5641 while 9999 reads the same both
        // ways.
        QByteArray Reversed;  // the band row holds the code back to front
        const char* ModelCode;
    } cases[] = {
        {"unknown code", "9999", "6641"},
        {"unwritten code", Hex("FF FF FF FF"), "6641"},
        {"the other model's code", "1465", "5641"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QByteArray file = UhfFixture();
        file.replace(BandRow * 16 + 3, 4, c.Reversed);
        const TCodeplugFileRead opened = Read(WriteFile("band.dat", file));
        ASSERT_TRUE(opened.Result.Ok());
        EXPECT_EQ(opened.Codeplug.ModelCode, c.ModelCode);
        const QString saved = PathOf("saved.dat");
        ASSERT_TRUE(Write(saved, opened.Codeplug).Ok());
        // Save writes the header from Model, not from ModelCode, so every case saves as P6641. The
        // code that was read still survives the second Open.
        EXPECT_EQ(ReadTestFile(saved).left(5), "P6641");
        const TCodeplugFileRead again = Read(saved);
        ASSERT_TRUE(again.Result.Ok());
        EXPECT_EQ(again.Codeplug.Model->Name, "K-640(UHF)");
        EXPECT_EQ(again.Codeplug.ModelCode, c.ModelCode);
        EXPECT_EQ(messages.Texts(), std::vector<QString>{});
    }
}

TEST_F(CodeplugFileTest, AFileOfAnotherModelBringsItsModelChannelCountAndBitmaps)
{
    // A model with more than 16 channels has bitmap rows behind the band row.
    theMacList().Add({"7032", "Test(32)", 32, 520.0, 380.0, {"400 - 470MHz"}, 3, "400 - 470MHz"});
    TCodeplug big = EmptyCodeplug(*theMacList().FindByCode("7032"), "400 - 470MHz");
    big.Channels[0] = TChannel{410.0, 410.0, "", "", 1, 0, 1, 1, 1};
    big.Channels[19] = TChannel{420.0, -1.0, "D754I", "250.3", 0, 0, 0, 0, 0};
    const QString path = PathOf("big.dat");
    ASSERT_TRUE(Write(path, big).Ok());

    const QByteArray saved = ReadTestFile(path);
    ASSERT_EQ(saved.size(), CodeplugFileRowCount(32, 3) * 16);
    // 46 rows, 736 bytes. The band row is row 41 and the four bitmap rows follow it at row 42,
    // byte 672.
    ASSERT_EQ(saved.size(), (1 + 32 + 2 + 1 + 4 + 1 + 1 + 4) * 16);
    const int bitmaps = (1 + 32 + 2 + 1 + 4 + 1 + 1) * 16;
    EXPECT_EQ(Rows(saved.mid(bitmaps - 16, 16)), Rows(Hex("00 00 F7 32 33 30 37 50 FF FF FF FF FF FF FF FF")));
    QByteArray channelBits(16, '\0'), scanBits(16, '\0');
    // One bit per channel, low bit first: channel 1 is bit 0 of byte 0 (01), and channel 20, at
    // index 19, is bit 3 of byte 2 (08). Only channel 1 has scan add value 1, so the scan bitmap
    // holds only its bit.
    channelBits[0] = 0x01, channelBits[2] = 0x08;  // channels 1 and 20
    scanBits[0] = 0x01;                              // channel 1 has scan add value 1
    EXPECT_EQ(Rows(saved.mid(bitmaps, 16)), Rows(channelBits));
    EXPECT_EQ(Rows(saved.mid(bitmaps + 16, 16)), Rows(QByteArray(16, '\0')));
    EXPECT_EQ(Rows(saved.mid(bitmaps + 32, 16)), Rows(scanBits));
    EXPECT_EQ(Rows(saved.mid(bitmaps + 48, 16)), Rows(QByteArray(16, '\0')));

    // Opened while the UHF model is in force, it switches the program to its own model.
    ASSERT_TRUE(OpenIntoState(path).Ok());
    EXPECT_EQ(theAll().ModelName, "Test(32)");
    EXPECT_EQ(theAll().ChannelCount, 32);
    EXPECT_EQ(theChannels().ChannelCount(), 32);
    EXPECT_EQ(theAll().BandText, "400 - 470MHz");
    EXPECT_EQ(theChannels().Cell(20, ColRx).Fore, "420.00000");
    EXPECT_EQ(theChannels().Cell(20, ColTx).Fore, "");
    EXPECT_EQ(theChannels().Cell(20, ColDecode).Fore, "D754I");
    EXPECT_EQ(theChannels().Cell(20, ColEncode).Fore, "250.3");

    // And a catalog file of the other 16-channel model switches back.
    QByteArray vhf = UhfFixture();
    // Header and band row rewritten for the VHF catalog model, with the code back to front as in
    // the band row of the earlier test.
    vhf.replace(0, 8, QByteArray("P5641") + Hex("15 01 74"));
    vhf.replace(BandRow * 16 + 2, 6, Hex("F0") + QByteArray("1465P"));
    ASSERT_TRUE(OpenIntoState(WriteFile("vhf.dat", vhf)).Ok());
    EXPECT_EQ(theAll().ModelName, "K-640(VHF)");
    EXPECT_EQ(theAll().ModelCode, "5641");
    EXPECT_EQ(theAll().BandText, "150 - 174MHz");
    EXPECT_EQ(theChannels().ChannelCount(), 16);
}

TEST_F(CodeplugFileTest, AFileThatCannotBeLoadedChangesNothing)
{
    // Fills the state with the UHF codeplug and the modified flag, so every TSnapshot field has
    // something a failed Open could overwrite.
    UhfCodeplugInState();
    QByteArray unknownModel = UhfFixture();
    unknownModel.replace(1, 4, "9999");
    QByteArray randomBytes(992, '\0');
    // A fixed seed gives the same 992 bytes on every run, 248 words of 32 bits.
    QRandomGenerator(18).fillRange(reinterpret_cast<quint32*>(randomBytes.data()), randomBytes.size() / 4);
    // "P", four characters and band digits, as a header has them; no time of saving follows.
    const QByteArray headerLikeText = QByteArray("Popular radio channels of the club\n").repeated(30);
    struct Case {
        const char* name;
        QByteArray bytes;
        TFileStatus status;
        std::function<QString(const QString& path)> message;
    };
    // Messages are built from the path, as the results build them. The unknown-model message takes
    // no path.
    const auto damaged = [](const QString& path) { return theLanguage().FileDamaged.arg(path); };
    const auto notCodeplug = [](const QString& path) { return theLanguage().NotCodeplug.arg(path); };
    const Case cases[] = {
        {"unknown model", unknownModel, TFileStatus::UnknownModel, [](const QString&) { return theLanguage().ModError; }},
        {"text file", QByteArray("Channel No.,RX Frequency,TX Frequency\n1,462.5625,467.5625\n").repeated(20),
         TFileStatus::NotCodeplug, notCodeplug},
        {"random bytes", randomBytes, TFileStatus::NotCodeplug, notCodeplug},
        {"text that begins like a header", headerLikeText, TFileStatus::NotCodeplug, notCodeplug},
        {"empty file", {}, TFileStatus::NotCodeplug, notCodeplug},
        {"a short text", "hello world\n", TFileStatus::NotCodeplug, notCodeplug},
        {"shorter than a row", UhfFixture().left(15), TFileStatus::Damaged, damaged},
        {"header only", UhfFixture().left(16), TFileStatus::Damaged, damaged},
        {"one byte short", UhfFixture().left(991), TFileStatus::Damaged, damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TSnapshot before = TSnapshot::Take();
        const QString path = WriteFile("bad.dat", c.bytes);
        const TFileResult result = OpenIntoState(path);
        EXPECT_EQ(result.Status, c.status);
        EXPECT_EQ(result.Message, c.message(path));
        // The whole state, grid cells included, must match what was there before the failed Open.
        EXPECT_TRUE(TSnapshot::Take() == before);
        EXPECT_TRUE(messages.Shown().empty());  // the caller shows the message
    }
}

TEST_F(CodeplugFileTest, APathThatCannotBeOpenedIsReportedWithItsReason)
{
    // A directory with a codeplug-like name must also fail with CannotOpen and the system's
    // reason.
    QDir(folder.path()).mkdir("folder.dat");
    for (const QString& name : {QStringLiteral("missing.dat"), QStringLiteral("folder.dat")}) {
        SCOPED_TRACE(qPrintable(name));
        const TFileResult result = Read(PathOf(name)).Result;
        EXPECT_EQ(result.Status, TFileStatus::CannotOpen);
        EXPECT_TRUE(result.Message.contains(PathOf(name)));
        EXPECT_FALSE(result.Message.endsWith(": "));  // the system's reason follows the name
    }
}

TEST_F(CodeplugFileTest, OnlyARegularFileOfSaneSizeIsRead)
{
    // A FIFO would block the open and a device may never end: neither is opened.
    std::vector<TSpecialFile> paths = MakeSpecialFiles(folder.path());
    // /dev/zero is added to the helper's special files as a character device that never ends.
    paths.push_back({"endless device", QStringLiteral("/dev/zero"), S_IFCHR});
    for (const TSpecialFile& path : paths) {
        SCOPED_TRACE(path.Kind);
        const TFileResult result = Read(path.Path).Result;
        EXPECT_EQ(result.Status, TFileStatus::CannotOpen);
        EXPECT_TRUE(path.Unchanged());
        EXPECT_EQ(result.Message, theLanguage().FileOpenError.arg(path.Path, theLanguage().NotRegularFile));
    }
    // A regular file far larger than any codeplug is damaged, and not read into memory whole.
    QFile huge(PathOf("huge.dat"));
    // 64 << 20 is 67,108,864 bytes, far beyond 992. The status must be Damaged, whatever the file
    // holds.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(64) << 20));
    huge.close();
    EXPECT_EQ(Read(huge.fileName()).Result.Status, TFileStatus::Damaged);
}

TEST_F(CodeplugFileTest, AFailedSaveKeepsThePreviousFile)
{
    const QByteArray previous("the previous file");
    // A name so long that no temporary file fits beside it.
    const QString longName = QString(250, 'x');
    QDir(folder.path()).mkdir("folder.dat");
    struct Case {
        const char* name;
        QString path;
        bool hasPrevious;
    };
    const Case cases[] = {
        {"temporary file cannot be made", WriteFile(longName, previous), true},
        {"a directory in the way", PathOf("folder.dat"), false},
        {"no such directory", PathOf("missing/out.dat"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TFileResult result = Write(c.path, UhfCodeplug());
        EXPECT_EQ(result.Status, TFileStatus::CannotSave);
        if (c.hasPrevious) {
            EXPECT_EQ(ReadTestFile(c.path), previous);
        }
        EXPECT_TRUE(result.Message.contains(c.path));
    }
    EXPECT_TRUE(QFileInfo(PathOf("folder.dat")).isDir());
    // The one file is the long-named one written above, so no temporary file was left by any of
    // the three failures.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);  // no temporary file left
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(CodeplugFileTest, SaveWritesOnlyOverRegularFiles)
{
    for (const TSpecialFile& target : MakeSpecialFiles(folder.path())) {
        SCOPED_TRACE(target.Kind);
        const TFileResult result = Write(target.Path, UhfCodeplug());
        EXPECT_EQ(result.Status, TFileStatus::CannotSave);
        EXPECT_TRUE(target.Unchanged());
        EXPECT_EQ(result.Message, theLanguage().FileSaveError.arg(target.Path, theLanguage().NotRegularFile));
    }
    // A symbolic link is followed: the regular file it leads to is replaced, the link stays.
    const QString file = WriteFile("target.dat", "old");
    ASSERT_TRUE(QFile::link(file, PathOf("link.dat")));
    ASSERT_TRUE(Write(PathOf("link.dat"), UhfCodeplug()).Ok());
    EXPECT_TRUE(QFileInfo(PathOf("link.dat")).isSymLink());
    // The target now holds a whole 16-channel image in place of its three bytes.
    EXPECT_EQ(ReadTestFile(file).size(), CodeplugFileRowCount(16, 39) * CodeplugRowSize);
}

// A grid row that cannot be read as a channel never reaches a codeplug: the document leaves it
// out and names it, and Save refuses with this message before anything is written (the main
// window's test drives the refusal).
TEST_F(CodeplugFileTest, AChannelThatCannotBeReadIsNamedForTheRefusedSave)
{
    UhfCodeplugInState();
    // 460..1 cannot be read as a frequency. UnreadableChannel then reports channel number 3, which
    // is index 2 in Channels, left empty.
    theChannels().SetCell(3, ColRx, "460..1", "");
    const TDocument document = StateDocument();
    EXPECT_EQ(document.UnreadableChannel(), 3);
    EXPECT_FALSE(document.Codeplug().Channels[2]);
    const QString path = PathOf("old.dat");
    const TFileResult refused = UnreadableChannelFailure(path, document.UnreadableChannel());
    EXPECT_EQ(refused.Status, TFileStatus::InvalidChannel);
    EXPECT_TRUE(refused.Message.contains(path));
    EXPECT_TRUE(refused.Message.contains("channel 3"));
}

} // namespace
