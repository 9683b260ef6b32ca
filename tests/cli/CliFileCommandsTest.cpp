// The file commands of k640-cli, run as the user runs them: the built binary, copied into a
// private program folder, through QProcess.
#include "channels/ChannelTable.h"
#include "codeplug/CodeplugFile.h"
#include "codeplug/GlobalState.h"
#include "support/CliProcessTest.h"
#include "support/NonRegularFiles.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

namespace {

// The ten column titles of the channel CSV in export order; the import cases below build their
// input on it.
const QString Header = QStringLiteral(
    "Channel No.,RX Frequency,TX Frequency,QT/DQT Dec,QT/DQT Enc,TX Power,W/N,Scan Add,Beat Shift,Busy Lockout\n");

// The channels of SampleCodeplug() as export writes them.
const QString SampleCsv = Header + QStringLiteral(
    "1,462.56250,467.56250,None,D023N,High,Wide,No,No,No\n"
    "2,,,,,,,,,\n"
    "3,460.00625,,67.0,None,Low,Narrow,Yes,No,Yes\n"
    "4,,,,,,,,,\n5,,,,,,,,,\n6,,,,,,,,,\n7,,,,,,,,,\n8,,,,,,,,,\n9,,,,,,,,,\n10,,,,,,,,,\n"
    "11,,,,,,,,,\n12,,,,,,,,,\n13,,,,,,,,,\n14,,,,,,,,,\n15,,,,,,,,,\n"
    "16,450.00000,450.00000,D754I,250.3,High,Narrow,No,Yes,No\n");

// The first seventeen common-layout titles, without the four call columns that export appends. The
// import cases below use this shorter header.
const QString CommonTitle = QStringLiteral(
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,"
    "Mode,TStep,Skip,Power,Comment\n");

class CliFileCommandsTest : public CliProcessTest {
protected:
    // Returns the path WriteTestFile gives back, so a case can create a file and name it in the
    // command line in one step.
    QString WriteFile(const QString& name, const QByteArray& bytes) const
    {
        return WriteTestFile(PathOf(name), bytes);
    }
};

TEST_F(CliFileCommandsTest, DumpGivesTheWholeCodeplugAsJson)
{
    const TCliRun run = Run({"dump", SampleCodeplug("sample.dat")});
    ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
    QJsonParseError error;
    const QJsonObject dump = QJsonDocument::fromJson(run.Out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.Out.constData();

    // Keys in their fixed order, as the text shows them.
    qsizetype last = -1;
    // Order is checked on the raw text, because QJsonObject sorts its keys on parse and would hide
    // the order dump writes.
    for (const char* key : {"\"model\"", "\"modelCode\"", "\"band\"", "\"stamp\"", "\"settings\"",
                            "\"message\"", "\"channels\""}) {
        const qsizetype at = run.Out.indexOf(key);
        EXPECT_GT(at, last) << key;
        last = at;
    }
    EXPECT_EQ(dump["model"].toString(), "K-640(UHF)");
    EXPECT_EQ(dump["modelCode"].toString(), "6641");
    EXPECT_EQ(dump["band"].toString(), "450 - 470MHz");
    // The stamp must parse at minute precision; its value depends on when the sample was saved, so
    // only its form is tested.
    EXPECT_TRUE(QDateTime::fromString(dump["stamp"].toString(), "yyyy-MM-dd HH:mm").isValid());

    const QJsonObject settings = dump["settings"].toObject();
    // Exactly one key per FunFields entry, each compared with the loaded state through the field's
    // member pointer. The -1 default makes a missing key fail unless the stored value is -1.
    EXPECT_EQ(settings.size(), qsizetype(FunFields.size()));
    for (const TFunField& field : FunFields)
        EXPECT_EQ(settings[field.Name].toInt(-1), theFun().*field.Member) << field.Name;
    EXPECT_LT(run.Out.indexOf("\"BattSave\""), run.Out.indexOf("\"FM\""));

    // Quotes, a backslash, a control character and a tab must come back unchanged through JSON
    // escaping.
    EXPECT_EQ(dump["message"].toArray(), QJsonArray({"SHOP \"A\" 1", "CALL\\555\x01\t"}));

    const QJsonArray channels = dump["channels"].toArray();
    // Only the three channels that hold a frequency are listed (1, 3 and 16), numbered from one;
    // empty channels are left out.
    ASSERT_EQ(channels.size(), 3);
    EXPECT_EQ(channels[0].toObject(), QJsonObject({{"channel", 1}, {"rx", "462.56250"}, {"tx", "467.56250"},
                                                   {"decode", "None"}, {"encode", "D023N"}, {"power", "High"},
                                                   {"bandwidth", "Wide"}, {"scanAdd", "No"}, {"beatShift", "No"},
                                                   {"busyLockout", "No"}}));
    EXPECT_EQ(channels[1].toObject()["channel"].toInt(), 3);
    // A channel without TX still carries the "tx" key, as an empty string.
    EXPECT_EQ(channels[1].toObject()["tx"].toString(), "");
    EXPECT_EQ(channels[2].toObject()["channel"].toInt(), 16);
    const char* channelKeys[] = {"channel", "rx", "tx", "decode", "encode", "power", "bandwidth",
                                 "scanAdd", "beatShift", "busyLockout"};
    // The key order of a channel object is checked on the first channel's text only, from its
    // opening brace onward.
    const QByteArray firstChannel = run.Out.mid(run.Out.indexOf("{\"channel\""));
    last = -1;
    for (const char* key : channelKeys) {
        const qsizetype at = firstChannel.indexOf(QByteArray("\"") + key + "\"");
        EXPECT_GT(at, last) << key;
        last = at;
    }
}

// Kept under version control, a codeplug's text changes line by line: a member, a setting or a
// channel per line; and load takes the document also as one line, as other tools write JSON.
TEST_F(CliFileCommandsTest, DumpIsIndentedWithAChannelPerLineAndLoadTakesItCompactToo)
{
    const QString sample = SampleCodeplug("sample.dat");
    const TCliRun run = Run({"dump", sample});
    ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
    const QList<QByteArray> lines = run.Out.split('\n');
    EXPECT_EQ(lines.first(), "{");
    // Top-level members are indented by two spaces and settings by four, as in QJsonDocument's
    // indented form.
    EXPECT_TRUE(lines.contains("  \"band\": \"450 - 470MHz\",")) << run.Out.constData();
    EXPECT_TRUE(lines.contains("    \"Squelch\": " + QByteArray::number(theFun().Squelch) + ","))
        << run.Out.constData();
    qsizetype channelLines = 0;
    for (const QByteArray& line : lines) {
        // Each channel is a whole object on one four-space-indented line, ending in "}," or, for
        // the last one, "}".
        if (line.startsWith("    {\"channel\": ")) {
            ++channelLines;
            EXPECT_TRUE(line.endsWith("}") || line.endsWith("},")) << line.constData();
        }
    }
    EXPECT_EQ(channelLines, 3);
    // The element before last is "}" and the last is the empty piece after it, so the dump ends
    // with a newline.
    EXPECT_EQ(lines.at(lines.size() - 2), "}");

    // Re-serialised compactly through Qt, so the load below cannot rely on dump's line layout.
    const QByteArray compact = QJsonDocument::fromJson(run.Out).toJson(QJsonDocument::Compact);
    ASSERT_FALSE(compact.isEmpty());
    const TCliRun load = Run({"load", WriteFile("compact.json", compact), "-o", PathOf("again.dat")});
    ASSERT_EQ(load.Code, 0) << qPrintable(load.Err);
    // A diff exit code of 0 shows the reloaded file equals the sample in everything diff compares.
    EXPECT_EQ(Run({"diff", sample, PathOf("again.dat")}).Code, 0);
}

TEST_F(CliFileCommandsTest, ExportWritesTheChannelTableAsCsv)
{
    const QString sample = SampleCodeplug("sample.dat");
    const TCliRun toStdout = Run({"export", sample});
    ASSERT_EQ(toStdout.Code, 0) << qPrintable(toStdout.Err);
    EXPECT_EQ(QString::fromUtf8(toStdout.Out), SampleCsv);

    // With -o, the same CSV goes to the file and standard output stays empty.
    const TCliRun toFile = Run({"export", sample, "-o", PathOf("out.csv")});
    ASSERT_EQ(toFile.Code, 0) << qPrintable(toFile.Err);
    EXPECT_TRUE(toFile.Out.isEmpty());
    EXPECT_EQ(QString::fromUtf8(ReadTestFile(PathOf("out.csv"))), SampleCsv);
}

// The expected rows trace back to SampleCsv. Channel 1's TX is 5 MHz above RX, giving "+" and
// 5.000000. Channel 3 has no TX, giving "off". Channel 16's equal frequencies give an empty Duplex
// and 0. Wide maps to FM and Narrow to NFM. Scan Add No maps to Skip "S". Empty channels are left
// out.
TEST_F(CliFileCommandsTest, ExportInTheCommonLayoutFillsEveryColumnAndLeavesEmptyChannelsOut)
{
    const TCliRun run = Run({"export", SampleCodeplug("sample.dat"), "--format", "common"});
    ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
    EXPECT_EQ(QString::fromUtf8(run.Out),
              "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
              "CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\n"
              "1,,462.562500,+,5.000000,Cross,88.5,88.5,023,NN,023,DTCS->,FM,6.25,S,High,,,,,\n"
              "3,,460.006250,off,0.000000,Cross,88.5,67.0,023,NN,023,->Tone,NFM,6.25,,Low,,,,,\n"
              "16,,450.000000,,0.000000,Cross,250.3,88.5,023,NR,754,Tone->DTCS,NFM,5.00,S,High,,,,,\n");
}

TEST_F(CliFileCommandsTest, ACommonLayoutFileWithLossesIsRefusedUnlessPartial)
{
    const QString sample = SampleCodeplug("sample.dat");
    // Three data lines cannot be held. 146.52 lies outside the 450–470 MHz band, AM is not a mode
    // the channels hold, and location 20 exceeds the sixteen channels. The name "Gate" is only
    // noted, without a line number.
    const QString csv = WriteFile("other.csv", (CommonTitle + "1,Gate,462.55,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,\n"
                                                              "2,,146.52,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,\n"
                                                              "3,,462.6,,0,,88.5,88.5,023,NN,023,Tone->Tone,AM,5,,High,\n"
                                                              "20,,462.6,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,\n")
                                                                 .toUtf8());
    const TCliRun refused = Run({"import", csv, "--from", sample, "-o", PathOf("out.dat")});
    EXPECT_EQ(refused.Code, 2);
    EXPECT_FALSE(QFile::exists(PathOf("out.dat")));
    for (const char* named : {":3: column Frequency: ", ":4: column Mode: ", ":5: column Location: ", ": note: Name: "})
        EXPECT_TRUE(refused.Err.contains(csv + named)) << named << "\n" << qPrintable(refused.Err);

    // With --partial, what fits is kept. Channel 1 becomes simplex 462.55 with Scan Add Yes from
    // the empty Skip. The lines that failed leave channels 2 and 3 empty, and the name is dropped.
    const TCliRun partial = Run({"import", csv, "--from", sample, "--partial", "-o", PathOf("out.dat")});
    ASSERT_EQ(partial.Code, 0) << qPrintable(partial.Err);
    const QString exported = QString::fromUtf8(Run({"export", PathOf("out.dat")}).Out);
    EXPECT_TRUE(exported.contains("\n1,462.55000,462.55000,None,None,High,Wide,Yes,No,No\n2,,,,,,,,,\n3,,,,,,,,,\n"))
        << qPrintable(exported);
    // Channels of the --from base are not kept: only the CSV fills the channel table.
    EXPECT_TRUE(exported.endsWith("\n16,,,,,,,,,\n")) << "channels the file does not name are emptied";
}

TEST_F(CliFileCommandsTest, ExportThenImportFromTheSameFileGivesTheSameFile)
{
    const QString sample = SampleCodeplug("sample.dat");
    ASSERT_EQ(Run({"export", sample, "-o", PathOf("sample.csv")}).Code, 0);
    const TCliRun run = Run({"import", PathOf("sample.csv"), "-o", PathOf("again.dat"), "--from", sample});
    ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
    const QByteArray original = ReadTestFile(sample);
    const QByteArray again = ReadTestFile(PathOf("again.dat"));
    // 992 bytes is the codeplug file size the round trip must keep.
    ASSERT_EQ(again.size(), 992);
    EXPECT_EQ(again.left(8), original.left(8));
    EXPECT_EQ(again.mid(14), original.mid(14));  // bytes 8-13 are the date and time of saving
}

// "-" reads the file from standard input and writes it to standard output, so commands join in a
// pipe; what a terminal cannot show is refused there, and input is bounded as a file is.
TEST_F(CliFileCommandsTest, ADashIsStandardInputOrOutput)
{
    const QString sample = SampleCodeplug("sample.dat");
    const QByteArray original = ReadTestFile(sample);
    const QByteArray json = Run({"dump", sample}).Out;
    ASSERT_TRUE(json.startsWith('{'));
    // The saved codeplug, but for bytes 8-13: the date and time of saving.
    const auto isSample = [&](const QByteArray& file) {
        return file.size() == original.size() && file.left(8) == original.left(8) && file.mid(14) == original.mid(14);
    };
    const auto nothing = [](const QByteArray& out) { return out.isEmpty(); };
    // Output checks standard output. Told must occur in standard error; its empty default matches
    // any text.
    struct Case {
        QStringList Arguments;
        QByteArray Input;
        int Code;
        std::function<bool(const QByteArray& out)> Output;
        const char* Told = "";
    };
    // print cannot send its PDF to "-", and diff may take standard input for one side only; both
    // are exit 1. Two MiB of input (2 << 20) exceeds the 1 MiB bound and gives exit 3. Empty input
    // and broken JSON give exit 2, with "standard input" reported in place of a path.
    const Case cases[] = {
        {{"dump", "-"}, original, 0, [&](const QByteArray& out) { return out == json; }},
        {{"export", "-", "-o", "-"}, original, 0, [](const QByteArray& out) { return out == SampleCsv.toUtf8(); }},
        {{"load", "-", "-o", "-"}, json, 0, isSample},
        {{"import", "-", "-o", "-", "--from", sample}, SampleCsv.toUtf8(), 0, isSample},
        {{"diff", "-", sample}, original, 0, nothing},
        {{"print", "-", "--pdf", PathOf("out.pdf")}, original, 0, nothing},
        {{"print", sample, "--pdf", "-"}, {}, 1, nothing, "no use on standard output"},
        {{"diff", "-", "-"}, original, 1, nothing, "only one side"},
        {{"dump", "-"}, QByteArray(2 << 20, 'P'), 3, nothing, "standard input: the input is larger than 1 MiB"},
        {{"dump", "-"}, {}, 2, nothing, "standard input is not a codeplug"},
        {{"load", "-", "-o", PathOf("never.dat")}, "{\"model\": 7", 2, nothing, "standard input: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.Arguments.join(' ')));
        // RunFed writes Input to the process's standard input before collecting its output.
        const TCliRun run = RunFed(c.Arguments, c.Input);
        EXPECT_EQ(run.Code, c.Code) << qPrintable(run.Err);
        EXPECT_TRUE(c.Output(run.Out)) << run.Out.left(200).constData();
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Told))) << qPrintable(run.Err);
    }
    // print read its codeplug from standard input and still wrote a PDF, which starts with the
    // "%PDF" signature.
    EXPECT_TRUE(ReadTestFile(PathOf("out.pdf")).startsWith("%PDF"));
    EXPECT_FALSE(QFile::exists(PathOf("never.dat")));

    // A codeplug file's bytes would only garble a terminal.
    const TCliRun toTerminal = RunFed({"load", "-", "-o", "-"}, json, [] {
        int terminal = -1;
        int other = -1;
        if (::openpty(&other, &terminal, nullptr, nullptr, nullptr) == 0)
            ::dup2(terminal, STDOUT_FILENO);
    });
    // Writing codeplug bytes to a terminal is refused with exit 3, the code the file-error cases
    // use.
    EXPECT_EQ(toTerminal.Code, 3) << qPrintable(toTerminal.Err);
    EXPECT_TRUE(toTerminal.Err.contains("not shown on a terminal")) << qPrintable(toTerminal.Err);
}

TEST_F(CliFileCommandsTest, ImportAcceptsTheWaysPeopleWriteCsv)
{
    struct Case {
        const char* name;
        QString csv;
    };
    // Every form must import to the codeplug that exports as SampleCsv. The third case has a UTF-8
    // byte-order mark, quoted and padded fields and titles, rows out of order, blank lines,
    // missing channel rows and no final newline.
    const Case cases[] = {
        {"as exported", SampleCsv},
        {"CRLF line ends", QString(SampleCsv).replace("\n", "\r\n")},
        {"quotes, blanks, any order, lines left out and blank lines",
         "\xEF\xBB\xBF \"Channel No.\" , RX Frequency,TX Frequency,QT/DQT Dec,QT/DQT Enc,\"TX Power\",W/N,"
         "Scan Add,Beat Shift,Busy Lockout\r\n"
         "\n"
         "16 , 450 ,\"450.0\", D754I , \"250.3\",High,Narrow,No,Yes,No\n"
         "   \n"
         "\"3\",460.00625,,67.0,None,Low,Narrow,Yes,No,Yes\n"
         "2,,,,,,,,,\n"
         "1,462.5625,467.5625,\"None\",D023N,High,Wide,No,No,No"},
        // A spreadsheet's long decimals: rounded to the 10 Hz a codeplug holds, never to the raster.
        {"frequencies finer than 10 Hz",
         Header + "1,462.562502,467.5624999,None,D023N,High,Wide,No,No,No\n"
                  "3,460.006249,,67.0,None,Low,Narrow,Yes,No,Yes\n"
                  "16,450.000004,449.999996,D754I,250.3,High,Narrow,No,Yes,No\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("in.csv", c.csv.toUtf8());
        // Removed before each case, so a file left by an earlier case cannot make a failed import
        // look successful.
        QFile::remove(PathOf("out.dat"));
        const TCliRun import = Run({"import", PathOf("in.csv"), "-o", PathOf("out.dat")});
        ASSERT_EQ(import.Code, 0) << qPrintable(import.Err);
        const TCliRun exported = Run({"export", PathOf("out.dat")});
        EXPECT_EQ(QString::fromUtf8(exported.Out), SampleCsv);
    }
}

TEST_F(CliFileCommandsTest, ImportReportsEveryFaultWithItsPlaceAndWritesNothing)
{
    struct Case {
        const char* name;
        QString csv;
        QStringList places;  // "LINE: column NAME", one per expected error
    };
    const QString valid = "1,462.5625,467.5625,None,D023N,High,Wide,No,No,No\n";
    const Case cases[] = {
        {"RX not a number", Header + "1,46x.5,467.5625,None,D023N,High,Wide,No,No,No\n", {"2: column RX Frequency"}},
        {"RX with two points", Header + "1,462..5,,None,None,High,Wide,No,No,No\n", {"2: column RX Frequency"}},
        {"RX beyond the model's limits", Header + "1,700,467.5625,None,D023N,High,Wide,No,No,No\n", {"2: column RX Frequency"}},
        {"TX beyond the model's limits", Header + "1,462.5625,150,None,D023N,High,Wide,No,No,No\n", {"2: column TX Frequency"}},
        {"tone changed by the tone rule", Header + "1,462.5625,467.5625,67,d023n,High,Wide,No,No,No\n",
         {"2: column QT/DQT Dec", "2: column QT/DQT Enc"}},
        {"tone that is no tone", Header + "1,462.5625,467.5625,D0234N,,High,Wide,No,No,No\n",
         {"2: column QT/DQT Dec", "2: column QT/DQT Enc"}},
        {"unknown list words", Header + "1,462.5625,467.5625,None,None,Medium,wide,Maybe,1,\n",
         {"2: column TX Power", "2: column W/N", "2: column Scan Add", "2: column Beat Shift", "2: column Busy Lockout"}},
        {"channel numbers outside 1..16 or unreadable", Header + "0,,,,,,,,,\n17,,,,,,,,,\nx,,,,,,,,,\n",
         {"2: column Channel No.", "3: column Channel No.", "4: column Channel No."}},
        {"channel twice", Header + valid + "2,,,,,,,,,\n" + valid, {"4: column Channel No."}},
        {"values on a channel without RX", Header + "1,,467.5625,None,,,,,,No\n",
         {"2: column TX Frequency", "2: column QT/DQT Dec", "2: column Busy Lockout"}},
        {"too few and too many fields", Header + "1,462.5625\n2,,,,,,,,,,\n", {"2: column TX Frequency", "3: column 11"}},
        {"quote never closed", Header + "1,\"462.5625,467.5625,None,D023N,High,Wide,No,No,No\n", {"2: column RX Frequency"}},
        {"header misspelt", QString(Header).replace("W/N", "Width") + valid, {"1: column W/N"}},
        {"empty file", "", {"1: column Channel No."}},
        {"faults on several lines, a blank line counted",
         Header + "\n3,470.5,,None,None,High,Wide,No,No,Never\n4,460,,None,None,Low,Wide,Yes,Yes,Sometimes\n",
         {"3: column Busy Lockout", "4: column Busy Lockout"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString csv = WriteFile("in.csv", c.csv.toUtf8());
        const TCliRun run = Run({"import", csv, "-o", PathOf("out.dat")});
        EXPECT_EQ(run.Code, 2);
        EXPECT_FALSE(QFile::exists(PathOf("out.dat")));
        const QStringList lines = run.Err.split('\n', Qt::SkipEmptyParts);
        // Exactly one standard-error line per expected fault, in file order, so no fault is
        // dropped or reported twice.
        ASSERT_EQ(lines.size(), c.places.size()) << qPrintable(run.Err);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Each line has the form "path:LINE: column NAME: reason" with a non-empty reason
            // after it.
            EXPECT_TRUE(lines[i].startsWith(csv + ":" + c.places[i] + ": ")) << qPrintable(lines[i]);
            EXPECT_GT(lines[i].size(), (csv + ":" + c.places[i] + ": ").size()) << "a reason follows";
        }
    }
}

TEST_F(CliFileCommandsTest, ImportTakesModelBandSettingsAndMessageFromItsBase)
{
    const QString sample = SampleCodeplug("sample.dat");
    // Only channel 2 is named, at 451 MHz; everything else must come from the --from base or be
    // emptied.
    WriteFile("in.csv", (Header + "2,451,,None,None,Low,Wide,Yes,Yes,Yes\n").toUtf8());
    const TCliRun run = Run({"import", PathOf("in.csv"), "-o", PathOf("out.dat"), "--from", sample});
    ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);

    // The output is opened into the program's global state, so the checks go through the same
    // accessors the application uses.
    DataModuleCreate(AppPath());
    ASSERT_TRUE(OpenIntoState(PathOf("out.dat")).Ok());
    EXPECT_EQ(theAll().ModelCode, "6641");
    EXPECT_EQ(theFun().Squelch, 3);
    EXPECT_EQ(theFun().FM, 0);
    EXPECT_EQ(theEnMsg().Line1, "SHOP \"A\" 1");
    // Channels 1 and 16 of the sample are gone, because channels come only from the CSV.
    EXPECT_FALSE(theChannels().HoldsChannel(1));
    EXPECT_EQ(theChannels().Cell(2, ColRx).Fore, "451.00000");
    EXPECT_FALSE(theChannels().HoldsChannel(16));
}

TEST_F(CliFileCommandsTest, ImportStartsFromTheNamedModelAndBand)
{
    struct Case {
        QStringList options;
        const char* modelCode;
        const char* band;
        const char* rx;
    };
    // Without options the model is 6641 with band 450 - 470MHz. --model takes a model name or its
    // code, and a band written without spaces is stored in the spaced form. Each RX value lies
    // inside its band.
    const Case cases[] = {
        {{}, "6641", "450 - 470MHz", "460"},
        {{"--model", "K-640(VHF)"}, "5641", "150 - 174MHz", "160"},
        {{"--model", "5641", "--band", "136 - 174MHz"}, "5641", "136 - 174MHz", "140"},
        {{"--model", "6641", "--band", "400-470MHz"}, "6641", "400 - 470MHz", "410"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.options.join(' ')));
        WriteFile("in.csv", (Header + "5," + c.rx + ",,None,None,Low,Wide,Yes,Yes,Yes\n").toUtf8());
        const TCliRun run = Run(QStringList{"import", PathOf("in.csv"), "-o", PathOf("out.dat")} + c.options);
        ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
        DataModuleCreate(AppPath());
        ASSERT_TRUE(OpenIntoState(PathOf("out.dat")).Ok());
        EXPECT_EQ(theAll().ModelCode, c.modelCode);
        EXPECT_EQ(theAll().BandText, c.band);
        // Without a base, settings are the default TFun and the message is empty.
        EXPECT_EQ(theFun(), TFun{});
        EXPECT_TRUE(theEnMsg().Line1.isEmpty());
        EXPECT_TRUE(theChannels().HoldsChannel(5));
    }
}

// Every command tells its own usage on --help (or -h), wherever it stands, does nothing else and
// exits 0; an argument list that is wrong otherwise still does not matter then.
TEST_F(CliFileCommandsTest, EachCommandsHelpPrintsItsUsage)
{
    // Three placements of the help option: alone, after a file name with -h, and after an option
    // with its value.
    for (const char* command : {"dump", "load", "export", "import", "print", "diff", "ports", "read", "write", "station"}) {
        for (const QStringList& tail : {QStringList{"--help"}, QStringList{"a.dat", "-h"}, QStringList{"--port", "X", "--help"}}) {
            const TCliRun run = Run(QStringList{command} + tail);
            EXPECT_EQ(run.Code, 0) << command << ' ' << qPrintable(tail.join(' '));
            EXPECT_TRUE(run.Out.startsWith(QByteArray("usage: k640-cli ") + command + ' ')) << run.Out.constData();
            EXPECT_FALSE(run.Err.contains("k640-cli")) << qPrintable(run.Err);  // no complaint of ours
        }
    }
    // Help does nothing else: the named a.dat is never created.
    EXPECT_FALSE(QFile::exists(PathOf("a.dat")));
}

TEST_F(CliFileCommandsTest, ExitCodesTellUsageBadInputAndFileErrorsApart)
{
    const QString sample = SampleCodeplug("sample.dat");
    const QString csv = WriteFile("in.csv", SampleCsv.toUtf8());
    QByteArray unknownModel = ReadTestFile(sample);
    // Bytes 1 to 4 are overwritten with "9999", and this file is then refused as being of an
    // unknown model. The fuller test below checks the wrong-model message.
    unknownModel.replace(1, 4, "9999");
    const QString unknown = WriteFile("unknown.dat", unknownModel);
    // Cut to 500 of its 992 bytes, the file is damaged.
    const QString damaged = WriteFile("damaged.dat", ReadTestFile(sample).left(500));
    const QString lossy = WriteFile("lossy.csv", (CommonTitle + "1,,462.55,,0,,88.5,88.5,023,NN,023,Tone->Tone,AM,5,,High,\n").toUtf8());
    const QString out = PathOf("out.dat");
    const QString noDir = PathOf("missing/out");
    struct Case {
        QStringList arguments;
        int code;
    };
    // The cases cover option misuse: --from together with --model, --band without --model, an
    // unknown model, and a band the model lacks. All give 1, while AppPath() and an output folder
    // that does not exist give 3.
    const Case cases[] = {
        {{}, 1},
        {{"frobnicate"}, 1},
        {{"dump"}, 1},
        {{"dump", sample, sample}, 1},
        {{"dump", sample, "--verbose"}, 1},
        {{"export", sample, "-o"}, 1},
        {{"export", sample, "--format", "spreadsheet"}, 1},
        {{"import", csv}, 1},
        {{"import", csv, "-o", out, "--from", sample, "--model", "5641"}, 1},
        {{"import", csv, "-o", out, "--band", "450 - 470MHz"}, 1},
        {{"import", csv, "-o", out, "--model", "K-999"}, 1},
        {{"import", csv, "-o", out, "--model", "5641", "--band", "450 - 470MHz"}, 1},
        {{"dump", damaged}, 2},
        {{"dump", unknown}, 2},
        {{"export", damaged}, 2},
        {{"import", csv, "-o", out, "--from", unknown}, 2},
        {{"import", lossy, "-o", out, "--from", sample}, 2},
        {{"dump", PathOf("missing.dat")}, 3},
        {{"dump", AppPath()}, 3},
        {{"export", sample, "-o", noDir}, 3},
        {{"import", PathOf("missing.csv"), "-o", out}, 3},
        {{"import", csv, "-o", out, "--from", PathOf("missing.dat")}, 3},
        {{"import", csv, "-o", noDir}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(' ')));
        const TCliRun run = Run(c.arguments);
        EXPECT_EQ(run.Code, c.code);
        EXPECT_FALSE(run.Err.isEmpty());
        EXPECT_TRUE(run.Out.isEmpty());
        // No failing case may create the output file, whichever kind of error it hit.
        EXPECT_FALSE(QFile::exists(out));
    }
    EXPECT_EQ(Run({"--help"}).Code, 0);
    const TCliRun version = Run({"--version"});
    EXPECT_EQ(version.Code, 0);
    // K640_VERSION is a string macro joined to the literals, so the version line must match it
    // exactly.
    EXPECT_EQ(version.Out, "k640-cli " K640_VERSION "\n");
}

TEST_F(CliFileCommandsTest, AFileThatIsNoCodeplugIsToldFromOneOfAnotherModel)
{
    QByteArray otherModel = ReadTestFile(SampleCodeplug("sample.dat"));
    otherModel.replace(1, 4, "9999");
    // Forty repeated text lines give a file of plausible size that is not a codeplug. It gets a
    // different message from the file whose model code is unknown.
    const QString text = WriteFile("notes.dat", QByteArray("Channel list of the club\n").repeated(40));
    const struct {
        QString path;
        QString told;
    } cases[] = {
        {text, "k640-cli: The file " + text + " is not a codeplug of this program; nothing was changed.\n"},
        {WriteFile("other.dat", otherModel), "k640-cli: Wrong model: this program does not know the model.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        const TCliRun run = Run({"dump", c.path});
        EXPECT_EQ(run.Code, 2);
        EXPECT_EQ(run.Err, c.told);
        EXPECT_TRUE(run.Out.isEmpty());
    }
}

TEST_F(CliFileCommandsTest, ImportWritesOnlyOverRegularFiles)
{
    const QString csv = WriteFile("in.csv", SampleCsv.toUtf8());
    // The helper supplies each output path and checks the outcome; the lambda only builds the
    // import command around that path.
    ExpectOutputOnlyOverRegularFiles(
        [&csv](const QString& output) { return QStringList{"import", csv, "-o", output}; });
}

TEST_F(CliFileCommandsTest, InputThatIsNoRegularFileIsRefusedWithoutReadingIt)
{
    // A FIFO would block and /dev/zero would never end; both must fail at once.
    std::vector<TSpecialFile> inputs = MakeSpecialFiles(folder.path());
    // Appended with S_IFCHR as a character device, next to the special files the helper creates in
    // the test folder.
    inputs.push_back({"endless device", QStringLiteral("/dev/zero"), S_IFCHR});
    for (const TSpecialFile& input : inputs) {
        SCOPED_TRACE(input.Kind);
        for (const QStringList& arguments : {QStringList{"import", input.Path, "-o", PathOf("out.dat")},
                                             QStringList{"dump", input.Path}}) {
            const TCliRun run = Run(arguments);
            // Refused with exit 3 and "not a regular file", and import creates no output, so
            // neither command read from the input.
            EXPECT_EQ(run.Code, 3) << qPrintable(run.Err);
            EXPECT_TRUE(run.Err.contains("not a regular file")) << qPrintable(run.Err);
            EXPECT_FALSE(QFile::exists(PathOf("out.dat")));
        }
    }
}

TEST_F(CliFileCommandsTest, MessagesAreEnglishWhateverLanguageFileLiesBeside)
{
    // A language file with translated texts for the same messages lies in the working folder.
    WriteFile("Chinese.Ini", "[Language]\nFileDamaged=BROKEN %1\nFileOpenError=NOPE %1\n");
    // Cut to 100 bytes, the sample is reported as damaged, giving exit 2.
    const QString damaged = WriteFile("damaged.dat", ReadTestFile(SampleCodeplug("sample.dat")).left(100));
    const TCliRun run = Run({"dump", damaged});
    EXPECT_EQ(run.Code, 2);
    // The whole message is compared, so any translated text from Chinese.Ini would fail the test.
    EXPECT_EQ(run.Err, "k640-cli: The file " + damaged + " is damaged or incomplete; nothing was changed.\n");
    const TCliRun missing = Run({"dump", PathOf("missing.dat")});
    EXPECT_TRUE(missing.Err.startsWith("k640-cli: Cannot open the file " + PathOf("missing.dat") + ": "))
        << qPrintable(missing.Err);
}

} // namespace
