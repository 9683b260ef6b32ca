// k640-cli load: the JSON document of dump built back into a codeplug file, run as the user runs
// it.
#include "channels/ChannelTable.h"
#include "codeplug/CodeplugFile.h"
#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"
#include "support/CliProcessTest.h"
#include "support/CodeplugFixtures.h"
#include "support/TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Runs the built k640-cli through CliProcessTest's Run and PathOf; its two helpers remove the
// stamp from a file before comparing it and run a dump followed by a load of that dump.
class CliLoadTest : public CliProcessTest {
protected:
    // The file without the header's date and time bytes (8 to 13).
    static QByteArray WithoutStamp(const QByteArray& file)
    {
        // left(8) keeps bytes 0 to 7 and mid(14) starts at byte 14, so six bytes are dropped: a
        // 100-byte file comes back as 94 bytes, and two files saved at different minutes can still
        // compare equal.
        return file.left(8) + file.mid(14);
    }

    // Dumps the file, loads the dump into again.dat; gives the dump.
    QByteArray DumpAndLoad(const QString& path)
    {
        // The checks here are EXPECT rather than ASSERT, so a failed dump still goes on to the
        // load, and the caller's comparison shows the dump text.
        const TCliRun dump = Run({"dump", path});
        EXPECT_EQ(dump.Code, 0) << qPrintable(dump.Err);
        WriteTestFile(PathOf("dump.json"), dump.Out);
        // Removing the earlier output first means a file left by a previous call cannot pass for
        // this load's result.
        QFile::remove(PathOf("again.dat"));
        const TCliRun load = Run({"load", PathOf("dump.json"), "-o", PathOf("again.dat")});
        EXPECT_EQ(load.Code, 0) << qPrintable(load.Err);
        // A load that succeeds prints nothing on standard output.
        EXPECT_TRUE(load.Out.isEmpty());
        return dump.Out;
    }
};

// A valid document to break one value of at a time.
const QString Valid = QString::fromUtf8(
    R"j({"model": "K-640(UHF)", "modelCode": "6641", "band": "450 - 470MHz", "stamp": "2024-05-03 14:07",)j"
    R"j( "settings": {"BattSave": 1, "BeepTone": 1, "Squelch": 5, "SideKey": 4, "TxTimeout": 6, "VoxFun": 0,)j"
    R"j( "VoxInhibit": 0, "VoxLevel": 4, "VoiceLang": 1, "Scan": 0, "Voice": 1, "VolHighInhibit": 1,)j"
    R"j( "VolLowInhibit": 1, "InceptAlarm": 0, "FM": 1},)j"
    R"j( "message": ["ABCDEFGHIJKLMNOP", "Shop 42 open from 9 to 5 daily X"],)j"
    R"j( "channels": [{"channel": 1, "rx": "462.56250", "tx": "467.56250", "decode": "None", "encode": "D023N",)j"
    R"j( "power": "High", "bandwidth": "Wide", "scanAdd": "No", "beatShift": "No", "busyLockout": "No"},)j"
    R"j( {"channel": 16, "rx": "450.00000", "tx": "", "decode": "250.3", "encode": "D754I",)j"
    R"j( "power": "Low", "bandwidth": "Narrow", "scanAdd": "Yes", "beatShift": "Yes", "busyLockout": "Yes"}]})j");

TEST_F(CliLoadTest, DumpThenLoadGivesTheSameFileApartFromItsStamp)
{
    // Fill changes the state that SaveState writes. The loop below sets the model, band and empty
    // rows before each Fill runs.
    struct Case {
        const char* Name;
        std::function<void()> Fill;
    };
    const Case cases[] = {
        {"three channels, other settings, 16 and 32 character lines", [] {
             TChannelTable& table = theChannels();
             // Only channels 1, 3 and 16 are stored, so channel 2 and channels 4 to 15 stay empty
             // gaps that the round trip must keep.
             table.StoreChannel(1, {462.5625, 467.5625, "", "D023N", 1, 0, 1, 1, 1});
             table.StoreChannel(3, {460.00625, -1.0, "67.0", "", 0, 1, 0, 1, 0});
             table.StoreChannel(16, {450.0, 450.0, "D754I", "250.3", 1, 1, 1, 0, 1});
             // The comma operator chains the four assignments into one statement.
             theFun().Squelch = 3, theFun().FM = 0, theFun().SideKey = 5, theFun().VoxLevel = 0;
             theEnMsg() = {QStringLiteral("SIXTEEN CHARS 16"), QStringLiteral("Thirty two characters fill 32 ok")};
         }},
        {"an empty codeplug of the VHF model", [] {
             // Switches to catalog code 5641 and its band. ResetChannelRows then leaves no channel
             // stored.
             SetCurrentModel(theAll(), *theMacList().FindByCode("5641"));
             SetBand(theAll(), "136 - 150MHz");
             theChannels().ResetChannelRows();
         }},
        {"every channel in use", [] {
             // The RX frequency rises by 0.0125 per channel: channel 1 gets 451.0125 and channel
             // 16 gets 451.2.
             for (int channel = 1; channel <= 16; ++channel)
                 theChannels().StoreChannel(channel, {451.0 + channel * 0.0125, 452.0, "D023I", "D023N", 0, 0, 0, 0, 0});
         }},
    };
    // The hand-built file of the file tests, its rows as the program would write them.
    WriteTestFile(PathOf("fixture.dat"), UhfFixture());
    const QByteArray dump = DumpAndLoad(PathOf("fixture.dat"));
    // Comparing hex strings makes a failure print the differing bytes, and the dump is shown after
    // them.
    EXPECT_EQ(WithoutStamp(ReadTestFile(PathOf("again.dat"))).toHex(), WithoutStamp(UhfFixture()).toHex())
        << dump.constData();
    // The sample's message holds quotes, a backslash and control characters, which the message
    // dialog never lets in but a file holds.
    const QString sample = SampleCodeplug("sample.dat");
    // The sample file is loaded back directly, so its odd message bytes must pass through the JSON
    // unchanged.
    const QByteArray sampleDump = DumpAndLoad(sample);
    EXPECT_EQ(WithoutStamp(ReadTestFile(PathOf("again.dat"))).toHex(), WithoutStamp(ReadTestFile(sample)).toHex())
        << sampleDump.constData();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // This runs first in every iteration, ahead of the model, band and row reset, so each Fill
        // starts from the same base.
        DataModuleCreate(AppPath());
        SetCurrentModel(theAll(), *theMacList().FindByCode("6641"));
        SetBand(theAll(), "450 - 470MHz");
        theChannels().ResetChannelRows();
        c.Fill();
        ASSERT_TRUE(SaveState(PathOf("original.dat")).Ok());
        const QByteArray dump = DumpAndLoad(PathOf("original.dat"));
        const QByteArray original = ReadTestFile(PathOf("original.dat"));
        const QByteArray again = ReadTestFile(PathOf("again.dat"));
        // The size is checked on its own, so a missing or extra row is reported plainly before the
        // long hex comparison.
        EXPECT_EQ(again.size(), original.size());
        EXPECT_EQ(WithoutStamp(again).toHex(), WithoutStamp(original).toHex()) << dump.constData();
    }
}

// Whatever a file can hold is taken as it stands: nothing is moved onto the raster or into the
// model's limits, a band of the other model and a setting beyond the dialog's list stay.
TEST_F(CliLoadTest, LoadTakesEveryValueAFileHoldsAsItStands)
{
    // Each replacement puts in a value the dialogs would not give: an RX frequency off the raster,
    // a VHF TX frequency on the UHF model, a band written without spaces, model code 5641 under
    // the UHF name, squelch 12, a plus sign in the message, a zero tone and code D099.
    WriteTestFile(PathOf("in.json"), QString(Valid)
                                         .replace("462.56250", "462.5626")
                                         .replace("467.56250", "150.01")
                                         .replace("450 - 470MHz", "136-150MHz")
                                         .replace("\"6641\"", "\"5641\"")
                                         .replace("\"Squelch\": 5", "\"Squelch\": 12")
                                         .replace("Shop 42", "Shop+42")
                                         .replace("\"250.3\"", "\"0.0\"")
                                         .replace("D023N", "D099N")
                                         .toUtf8());
    const TCliRun load = Run({"load", PathOf("in.json"), "-o", PathOf("out.dat")});
    ASSERT_EQ(load.Code, 0) << qPrintable(load.Err);
    ASSERT_TRUE(OpenIntoState(PathOf("out.dat")).Ok());
    EXPECT_EQ(theAll().ModelName, "K-640(UHF)");
    EXPECT_EQ(theAll().ModelCode, "5641");
    // The band was written as "136-150MHz" and reads back with spaces, as the list spells it.
    EXPECT_EQ(theAll().BandText, "136 - 150MHz");
    // Frequencies are shown with five decimals, so 462.5626 reads back as "462.56260".
    EXPECT_EQ(theChannels().Cell(1, ColRx).Fore, "462.56260");
    EXPECT_EQ(theChannels().Cell(1, ColTx).Fore, "150.01000");
    EXPECT_EQ(theChannels().Cell(1, ColEncode).Fore, "D099N");
    EXPECT_EQ(theChannels().Cell(16, ColDecode).Fore, "0.0");
    // The document lists only channels 1 and 16.
    EXPECT_FALSE(theChannels().HoldsChannel(2));
    // SideKey keeps the 4 that Valid holds.
    EXPECT_EQ(theFun().SideKey, 4);
    EXPECT_EQ(theFun().Squelch, 12);
    EXPECT_EQ(theEnMsg().Line2, "Shop+42 open from 9 to 5 daily X");
}

TEST_F(CliLoadTest, BadDocumentsNameEachBadValueAndWriteNothing)
{
    struct Case {
        const char* Name;
        QString Json;
        // The lines are compared with this list position by position, so the order of the reported
        // problems matters.
        QStringList Places;  // the place of each expected line, in order
    };
    // replace changes every match in a copy of Valid, and Valid itself stays as it is for the next
    // case.
    const auto with = [](const char* from, const char* to) { return QString(Valid).replace(from, to); };
    const Case cases[] = {
        {"unknown model", with("\"K-640(UHF)\"", "\"K-999\""), {"model"}},
        {"model code the catalog lacks", with("\"6641\"", "\"9999\""), {"modelCode"}},
        {"band the band list lacks", with("450 - 470MHz", "450 - 460MHz"), {"band"}},
        {"unknown setting name", with("\"Scan\": 0", "\"Scan\": 0, \"Scna\": 1"), {"settings.Scna"}},
        {"setting beyond its byte, one missing, one not a number",
         with("\"Squelch\": 5, \"SideKey\": 4, \"TxTimeout\": 6", "\"Squelch\": 256, \"TxTimeout\": \"6\""),
         {"settings.Squelch", "settings.SideKey", "settings.TxTimeout"}},
        {"negative setting", with("\"SideKey\": 4", "\"SideKey\": -1"), {"settings.SideKey"}},
        {"check box holding 2", with("\"BattSave\": 1", "\"BattSave\": 2"), {"settings.BattSave"}},
        {"message line too long", with("ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456"), {"message[0]"}},
        {"a character whose byte means unwritten", with("Shop 42", "Shop\u00ff42"), {"message[1]"}},
        {"a Chinese character in a line", with("ABCDEFGHIJKLMNOP", "ABC\u4e2d"), {"message[0]"}},
        {"one message line", with(R"(["ABCDEFGHIJKLMNOP", "Shop 42 open from 9 to 5 daily X"])", R"(["A"])"), {"message"}},
        {"frequency of 1000 MHz", with("462.56250", "1000"), {"channels[0].rx"}},
        {"negative frequency and not a number",
         with("\"tx\": \"\"", "\"tx\": \"4x0\"").replace("450.00000", "-450"),
         {"channels[1].rx", "channels[1].tx"}},
        {"tones a file cannot hold as written", with("\"D023N\"", "\"D0234N\"").replace("\"250.3\"", "\"67\""),
         {"channels[0].encode", "channels[1].decode"}},
        {"unknown list words", with("\"High\"", "\"Medium\"").replace("\"Narrow\"", "\"narrow\""),
         {"channels[0].power", "channels[1].bandwidth"}},
        {"channel without RX, out of range and twice",
         with("\"channel\": 16", "\"channel\": 17").replace("\"rx\": \"462.56250\"", "\"rx\": \"\""),
         {"channels[0].rx", "channels[1].channel"}},
        {"channel twice", with("\"channel\": 16", "\"channel\": 1"), {"channels[1].channel"}},
        {"unknown key in a channel", with("\"busyLockout\": \"No\"", "\"busyLockout\": \"No\", \"colour\": \"red\""),
         {"channels[0].colour"}},
        {"malformed JSON", "{\n  \"model\": \"K-640(UHF)\",\n  \"band\" \"450 - 470MHz\"\n}", {"line 3, column 10"}},
        {"not an object", "[1, 2]", {"the document"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // WriteTestFile returns the path, and each error line must start with that path.
        const QString json = WriteTestFile(PathOf("in.json"), c.Json.toUtf8());
        const TCliRun run = Run({"load", json, "-o", PathOf("out.dat")});
        // A bad document must give exit code 2 and must leave no output file, not even a partial
        // one.
        EXPECT_EQ(run.Code, 2);
        EXPECT_FALSE(QFile::exists(PathOf("out.dat")));
        // SkipEmptyParts drops the empty piece after the final newline, so the line count equals
        // the number of problems.
        const QStringList lines = run.Err.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), c.Places.size()) << qPrintable(run.Err);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString prefix = json + ": " + c.Places[i] + ": ";
            EXPECT_TRUE(lines[i].startsWith(prefix)) << qPrintable(lines[i]);
            // A line that stopped at the prefix would name the place but give no reason.
            EXPECT_GT(lines[i].size(), prefix.size()) << "a reason follows";
        }
    }
}

TEST_F(CliLoadTest, TheReasonsSayWhatIsWrong)
{
    // Only channel 1's RX frequency becomes 1000, so exactly one line is expected.
    WriteTestFile(PathOf("in.json"), QString(Valid).replace("462.56250", "1000").toUtf8());
    const TCliRun run = Run({"load", PathOf("in.json"), "-o", PathOf("out.dat")});
    // The whole of standard error is compared, including the range the message states and the
    // final newline.
    EXPECT_EQ(run.Err, PathOf("in.json")
                           + ": channels[0].rx: 1000 is not a frequency a codeplug holds: 0 to 999.99999 MHz\n");
}

TEST_F(CliLoadTest, OutputOnlyOverRegularFilesAndUsageFaults)
{
    const QString json = WriteTestFile(PathOf("in.json"), Valid.toUtf8());
    // Leaving out -o is a usage fault with exit code 1.
    EXPECT_EQ(Run({"load", json}).Code, 1);
    // An input file that does not exist is a file fault with exit code 3, reported before anything
    // is written.
    EXPECT_EQ(Run({"load", PathOf("missing.json"), "-o", PathOf("out.dat")}).Code, 3);
    // The helper gets a lambda that builds the load arguments for each output path it tries, with
    // the input document fixed.
    ExpectOutputOnlyOverRegularFiles(
        [&json](const QString& output) { return QStringList{"load", json, "-o", output}; });
}

} // namespace
