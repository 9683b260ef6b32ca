// Import CSV and Export CSV of the program against the command-line companion's import and
// export: the same files, and the same faults refused.
#include "app/MainWindow.h"

#include "app/Startup.h"
#include "channels/ChannelTable.h"
#include "codeplug/EditHistory.h"
#include "messages/MessageTable.h"
#include "support/CliProcessTest.h"
#include "support/TestFiles.h"

#include <QStatusBar>
#include <QStringEncoder>
#include <QTest>

namespace {

// Each test gets a fresh window whose file choosers never open a dialog: they return whatever
// nextFile (and, for export, nextCommon) holds when the command asks, so a test sets these before
// each DoCommand.
class CsvCommandsTest : public CliProcessTest {
protected:
    // The program in the shipped language of this index (0 English, 1 Chinese).
    void StartProgram(int language = 0)
    {
        // QFile::copy does not overwrite an existing file, so a test that starts the program twice
        // must remove these copies first, as the language loop below does.
        for (const char* name : {"English.Ini", "Chinese.Ini"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(K640_RESOURCES_DIR "/") + name, PathOf(name)));
        // DefaultLanguage takes the index into the Language list, so language 1 writes
        // "DefaultLanguage=1" and the program starts in Chinese.
        WriteTestFile(PathOf("SysInfo.Ini"), QStringLiteral("[SysInfo]\nLanguage=English|Chinese\nDefaultLanguage=%1\n")
                                                 .arg(language).toUtf8());
        // Reads the Ini files beside the program, so the language files and SysInfo.Ini must be in
        // place first and the window must be built after it.
        DataModuleCreate(AppPath());
        window = std::make_unique<TfMainFrm>();
        // The chooser lambdas capture this, so they read nextFile at the moment the command runs,
        // not when the window is built.
        window->ChooseSaveFile = [this] { return nextFile; };
        window->ChooseImportFile = [this] { return nextFile; };
        window->ChooseExportFile = [this] { return TfMainFrm::TCsvExportFile{nextFile, nextCommon}; };
        window->show();
        // Commands run against a shown window; a window never exposed would fail here rather than
        // in a later check.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The file must be stored before DoCommand, because the command asks its chooser for the file
    // while it runs.
    void Command(int tag, const QString& file)
    {
        nextFile = file;
        window->DoCommand(tag);
    }

    std::unique_ptr<TfMainFrm> window;
    QString nextFile;
    bool nextCommon = false;  // Export CSV's dialog chose the common layout's filter
};

// The common layout's title line with its CRLF end; each common-layout test appends its own data
// lines to it.
const QString CommonTitle = QStringLiteral(
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,"
    "Mode,TStep,Skip,Power,Comment\r\n");

// Run once per language: a CSV's words must not depend on the language shown, so both passes must
// give the command line's bytes exactly.
TEST_F(CsvCommandsTest, ExportAndImportGiveTheFilesOfTheCommandLineWhateverTheLanguage)
{
    // Quotes, blanks, another order, CRLF and a channel off the raster.
    WriteTestFile(PathOf("plan.csv"),
                  "\xEF\xBB\xBF\"Channel No.\",RX Frequency,TX Frequency,QT/DQT Dec,QT/DQT Enc,TX Power,W/N,"
                  "Scan Add,Beat Shift,Busy Lockout\r\n"
                  "9, 451.0026 ,,\"D023I\",None,Low,Narrow,Yes,No,Yes\r\n"
                  "2,462.5625,467.5625,67.0,D754N,High,Wide,No,No,No\r\n");
    // Each pass builds a new program from scratch, so what the first language left behind cannot
    // carry over into the second.
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language == 0 ? "English" : "Chinese");
        // Clears the copies that QFile::copy would refuse to overwrite, and the outputs, so each
        // pass compares only files it wrote itself.
        for (const char* name : {"English.Ini", "Chinese.Ini", "program.csv", "program.dat"})
            QFile::remove(PathOf(name));
        ASSERT_NO_FATAL_FAILURE(StartProgram(language));
        // The program opens no file before exporting, so its export can only equal the command
        // line's export of this sample if its starting channels match the sample's.
        const QString base = SampleCodeplug("base.dat");
        Command(TagExportCsv, PathOf("program.csv"));
        ASSERT_EQ(Run({"export", base, "-o", PathOf("cli.csv")}).Code, 0);
        EXPECT_EQ(ReadTestFile(PathOf("program.csv")), ReadTestFile(PathOf("cli.csv")));

        Command(TagImportCsv, PathOf("plan.csv"));
        // The plan's odd parts (quoted title, padded RX, empty TX, a channel off the raster) must
        // all be taken without a single message.
        EXPECT_TRUE(messages.Texts().empty());
        // The whole import is one undo step, however many channels it writes.
        EXPECT_EQ(window->History().StepCount(), 1);
        // The file's "None" shows as the language's own None text, which differs between the
        // English and Chinese passes.
        EXPECT_EQ(theChannels().Cell(9, ColEncode).Fore, theChannels().Texts().None);
        Command(TagSaveAs, PathOf("program.dat"));
        // The command line starts from the same sample as the program, so the two saved codeplugs
        // may differ only where saving stamps the time.
        const TCliRun import = Run({"import", PathOf("plan.csv"), "--from", base, "-o", PathOf("cli.dat")});
        ASSERT_EQ(import.Code, 0) << qPrintable(import.Err);
        const QByteArray program = ReadTestFile(PathOf("program.dat"));
        const QByteArray cli = ReadTestFile(PathOf("cli.dat"));
        // A short or empty save would make the two comparisons below meaningless, so the size is
        // fixed first.
        ASSERT_EQ(program.size(), 992);
        EXPECT_EQ(program.left(8), cli.left(8));
        EXPECT_EQ(program.mid(14), cli.mid(14));  // bytes 8-13 are the date and time of saving
        // The window is dropped before the next pass starts the program again.
        window.reset();
    }
}

// A file whose good first channel sits beside faulty lines: the import must be refused whole, with
// the faults listed the way the command line lists them.
TEST_F(CsvCommandsTest, ARefusedImportNamesEveryFaultyLineOnceAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const QString base = SampleCodeplug("base.dat");
    // Cleared so that a step count of 0 afterwards proves the refused import recorded nothing.
    window->History().Clear();
    const TCodeplug before = window->Document().Codeplug();
    WriteTestFile(PathOf("bad.csv"),
                  "Channel No.,RX Frequency,TX Frequency,QT/DQT Dec,QT/DQT Enc,TX Power,W/N,Scan Add,Beat Shift,"
                  "Busy Lockout\n"
                  "1,462.5625,467.5625,None,None,High,Wide,No,No,No\n"
                  "2,700,,None,None,High,Wide,No,No,No\n"
                  "3,455,455,None,X99,Medium,Wide,No,No,No\n");
    Command(TagImportCsv, PathOf("bad.csv"));
    EXPECT_TRUE(window->Document().Codeplug() == before);
    EXPECT_EQ(window->History().StepCount(), 0);
    // A refused import must not mark the codeplug as changed either.
    EXPECT_FALSE(theAll().Modified);
    ASSERT_EQ(messages.Texts().size(), 1u);
    const QString message = messages.Texts()[0];
    // The message starts with the refusal heading for this file; the faults follow, one per line.
    EXPECT_TRUE(message.startsWith(theLanguage().ImportRefused.arg(PathOf("bad.csv")))) << qPrintable(message);

    const TCliRun cli = Run({"import", PathOf("bad.csv"), "--from", base, "-o", PathOf("cli.dat")});
    EXPECT_NE(cli.Code, 0);
    // trimmed drops the final newline, so the split gives exactly one entry per fault and no empty
    // last entry.
    const QStringList cliFaults = cli.Err.trimmed().split('\n');
    ASSERT_EQ(cliFaults.size(), 3) << qPrintable(cli.Err);
    // section from 1 drops the heading line and keeps every line after the first newline.
    const QStringList programFaults = message.section('\n', 1).split('\n');
    ASSERT_EQ(programFaults.size(), 3) << qPrintable(message);
    for (int i = 0; i < 3; ++i) {
        // "FILE:LINE: column NAME: reason" and "LINE: NAME: reason" name the same fault.
        const QString cliFault = cliFaults[i].mid(PathOf("bad.csv").size() + 1).replace(": column ", ": ");
        EXPECT_EQ(programFaults[i], cliFault);
    }
}

TEST_F(CsvCommandsTest, FilesSavedAsUnicodeTextAreRead)
{
    // A spreadsheet saves "Unicode text" as UTF-16 with a byte order mark and tabs between fields.
    const QString plan = QStringLiteral("Channel No.,RX Frequency,TX Frequency,QT/DQT Dec,QT/DQT Enc,TX Power,W/N,"
                                        "Scan Add,Beat Shift,Busy Lockout\r\n"
                                        "2,462.5625,467.5625,67.0,D754N,Low,Narrow,Yes,No,Yes\r\n");
    // WriteBom puts a byte order mark in front, including the UTF-8 one, so each case starts with
    // a mark the reader must recognise and skip.
    const auto encoded = [](const QString& text, QStringConverter::Encoding encoding) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder.encode(text));
    };
    struct Case { const char* name; QByteArray bytes; };
    const Case cases[] = {
        {"UTF-16 little-endian", encoded(plan, QStringConverter::Utf16LE)},
        {"UTF-16 big-endian", encoded(plan, QStringConverter::Utf16BE)},
        {"UTF-16 with tabs", encoded(QString(plan).replace(',', '\t'), QStringConverter::Utf16LE)},
        {"UTF-8 with a byte order mark", encoded(plan, QStringConverter::Utf8)},
    };
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const QString base = SampleCodeplug("base.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTestFile(PathOf("plan.csv"), c.bytes);
        // Messages and channel 2 are cleared for every case, so each case must put D754N back by
        // itself and cannot pass on the previous case's result.
        messages.Clear();
        theChannels().ClearChannelRow(2);

        Command(TagImportCsv, PathOf("plan.csv"));

        // The streamed text is only evaluated when the expectation fails, so front() is reached
        // only when there is a message.
        EXPECT_TRUE(messages.Texts().empty()) << qPrintable(messages.Texts().front());
        EXPECT_EQ(theChannels().Cell(2, ColEncode).Fore, "D754N");
        // Removed first, so the export below cannot read an earlier case's file if this import
        // writes nothing.
        QFile::remove(PathOf("cli.dat"));
        const TCliRun import = Run({"import", PathOf("plan.csv"), "--from", base, "-o", PathOf("cli.dat")});
        ASSERT_EQ(import.Code, 0) << qPrintable(import.Err);
        // With no -o the export goes to standard output; it writes frequencies with five decimals
        // and commas even when the input used tabs.
        EXPECT_TRUE(QString::fromUtf8(Run({"export", PathOf("cli.dat")}).Out)
                        .contains("\n2,462.56250,467.56250,67.0,D754N,Low,Narrow,Yes,No,Yes\n"));
    }
}

TEST_F(CsvCommandsTest, FilesThatCannotBeReadOrWrittenAreReported)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    // A file that does not exist produces one message, and that message names the path.
    Command(TagImportCsv, PathOf("missing.csv"));
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_TRUE(messages.Texts()[0].contains(PathOf("missing.csv")));
    messages.Clear();
    // Each special target is something other than a regular file; exporting onto it must leave it
    // untouched and produce exactly one message saying so.
    for (const TSpecialFile& target : MakeSpecialFiles(folder.path())) {
        SCOPED_TRACE(target.Kind);
        Command(TagExportCsv, target.Path);
        EXPECT_TRUE(target.Unchanged());
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_TRUE(messages.Texts()[0].contains(theLanguage().NotRegularFile));
        messages.Clear();
    }
}

TEST_F(CsvCommandsTest, TheCommonLayoutGoesOutAndComesInAsTheCommandLineTakesIt)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const QString base = SampleCodeplug("base.dat");
    // The export chooser now reports the common layout's filter, so the export below uses that
    // layout.
    nextCommon = true;
    Command(TagExportCsv, PathOf("program.csv"));
    // The program's common-layout export must match the command line's --format common byte for
    // byte.
    ASSERT_EQ(Run({"export", base, "--format", "common", "-o", PathOf("cli.csv")}).Code, 0);
    EXPECT_EQ(ReadTestFile(PathOf("program.csv")), ReadTestFile(PathOf("cli.csv")));
    EXPECT_TRUE(ReadTestFile(PathOf("cli.csv")).startsWith("Location,Name,Frequency,"));

    // Line 3 cannot be carried (AM); line 2 names its channel, which is only a note.
    WriteTestFile(PathOf("other.csv"),
                  (CommonTitle + "1,Gate,462.550000,+,5.000000,TSQL,88.5,100.0,023,NN,023,Tone->Tone,NFM,12.50,S,5.0W,\r\n"
                   "2,Air,462.575000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,12.50,,1.0W,\r\n"
                   "3,,462.600000,,0.000000,DTCS,88.5,88.5,754,RN,023,Tone->Tone,FM,12.50,,1.0W,\r\n").toUtf8());
    window->History().Clear();
    const TCodeplug before = window->Document().Codeplug();
    struct Case {
        const char* name;
        int answer;
        bool taken;
    };
    // No comes first and must leave the codeplug as it was, so the Yes case imports from the same
    // starting point.
    for (const Case& c : {Case{"No takes nothing", MsgResultNo, false}, Case{"Yes takes the rest", MsgResultYes, true}}) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        // Queues the answer to the one question the import is expected to ask.
        messages.Answer({c.answer});
        Command(TagImportCsv, PathOf("other.csv"));
        ASSERT_EQ(messages.Shown().size(), 1u);
        // The question defaults to No, so a bare Enter takes nothing.
        EXPECT_EQ(messages.Shown()[0].Kind, MsgYesNoDefaultNo);
        const QString question = messages.Shown()[0].Text;
        EXPECT_TRUE(question.startsWith(theLanguage().CommonImportLosses.arg(PathOf("other.csv")) + "\n3: Mode: "))
            << qPrintable(question);
        EXPECT_TRUE(question.endsWith(theLanguage().CommonImportQuestion)) << qPrintable(question);
        // Yes gives one undo step; No gives none.
        EXPECT_EQ(window->History().StepCount(), c.taken ? 1 : 0);
        EXPECT_EQ(window->Document().Codeplug() == before, !c.taken);
    }
    const TCodeplug taken = window->Document().Codeplug();
    // Gate's duplex "+" with offset 5.0 turns RX 462.55 into TX 467.55, and TSQL takes cToneFreq
    // 100.0 for both tones rather than rToneFreq 88.5.
    EXPECT_EQ(taken.Channels[0], (TChannel{462.55, 467.55, "100.0", "100.0", 1, 1, 1, 1, 1}));
    // The AM line is the one left out, so its channel stays empty.
    EXPECT_FALSE(taken.Channels[1].has_value());
    // DTCS 754 with polarity RN gives the encode D754I and the decode D754N.
    EXPECT_EQ(taken.Channels[2], (TChannel{462.6, 462.6, "D754N", "D754I", 0, 0, 0, 1, 1}));

    const TCliRun refused = Run({"import", PathOf("other.csv"), "--from", base, "-o", PathOf("cli.dat")});
    // Without --partial the command line refuses with code 2 and writes no file, unlike the
    // program, which asks.
    EXPECT_EQ(refused.Code, 2);
    EXPECT_TRUE(refused.Err.contains(PathOf("other.csv") + ":3: column Mode: ")) << qPrintable(refused.Err);
    EXPECT_FALSE(QFile::exists(PathOf("cli.dat")));
    // --partial takes the lines that can be carried, as Yes does in the program, so the two saved
    // files must agree.
    const TCliRun partial = Run({"import", PathOf("other.csv"), "--from", base, "--partial", "-o", PathOf("cli.dat")});
    ASSERT_EQ(partial.Code, 0) << qPrintable(partial.Err);
    Command(TagSaveAs, PathOf("program.dat"));
    // The first 14 bytes are skipped: they hold the saving time.
    EXPECT_EQ(ReadTestFile(PathOf("program.dat")).mid(14), ReadTestFile(PathOf("cli.dat")).mid(14));
}

TEST_F(CsvCommandsTest, NamesAloneAreNotedWithoutAQuestion)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const QString base = SampleCodeplug("base.dat");
    // A line whose only loss is its Name (and comment): a note but nothing to ask.
    WriteTestFile(PathOf("named.csv"),
                  (CommonTitle + "0,Gate,462.550000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,High,front\r\n")
                      .toUtf8());
    Command(TagImportCsv, PathOf("named.csv"));
    // No dialog at all; the note goes to the status bar instead.
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(window->statusBar()->currentMessage(), theLanguage().CommonImportNoted.arg(PathOf("named.csv")));
    EXPECT_TRUE(window->Document().Codeplug().Channels[0].has_value()) << "location 0 is the first channel";

    const TCliRun import = Run({"import", PathOf("named.csv"), "--from", base, "-o", PathOf("cli.dat")});
    EXPECT_EQ(import.Code, 0);
    // The command line reports the same note on standard error and still succeeds.
    EXPECT_TRUE(import.Err.contains("note: Name: not kept by the channels, line 2")) << qPrintable(import.Err);
}

} // namespace
