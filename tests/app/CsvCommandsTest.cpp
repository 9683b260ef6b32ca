// Import CSV and Export CSV of the program against the command-line companion's import and
// export: the same files, and the same faults refused.
#include "app/MainWindow.h"

#include "app/Startup.h"
#include "channels/ChannelTable.h"
#include "codeplug/EditHistory.h"
#include "messages/MessageTable.h"
#include "support/CliProcessTest.h"
#include "support/TestFiles.h"

#include <QStringEncoder>
#include <QTest>

namespace {

class CsvCommandsTest : public CliProcessTest {
protected:
    // The program in the shipped language of this index (0 English, 1 Chinese).
    void StartProgram(int language = 0)
    {
        for (const char* name : {"English.Ini", "Chinese.Ini"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(K640_RESOURCES_DIR "/") + name, PathOf(name)));
        WriteTestFile(PathOf("SysInfo.Ini"), QStringLiteral("[SysInfo]\nLanguage=English|Chinese\nDefaultLanguage=%1\n")
                                                 .arg(language).toUtf8());
        DataModuleCreate(AppPath());
        window = std::make_unique<TfMainFrm>();
        window->ChooseSaveFile = [this] { return nextFile; };
        window->ChooseImportFile = [this] { return nextFile; };
        window->ChooseExportFile = [this] { return nextFile; };
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void Command(int tag, const QString& file)
    {
        nextFile = file;
        window->DoCommand(tag);
    }

    std::unique_ptr<TfMainFrm> window;
    QString nextFile;
};

TEST_F(CsvCommandsTest, ExportAndImportGiveTheFilesOfTheCommandLineWhateverTheLanguage)
{
    // Quotes, blanks, another order, CRLF and a channel off the raster.
    WriteTestFile(PathOf("plan.csv"),
                  "\xEF\xBB\xBF\"Channel No.\",RX Frequency,TX Frequency,QT/DQT Dec,QT/DQT Enc,TX Power,W/N,"
                  "Scan Add,Beat Shift,Busy Lockout\r\n"
                  "9, 451.0026 ,,\"D023I\",None,Low,Narrow,Yes,No,Yes\r\n"
                  "2,462.5625,467.5625,67.0,D754N,High,Wide,No,No,No\r\n");
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language == 0 ? "English" : "Chinese");
        for (const char* name : {"English.Ini", "Chinese.Ini", "program.csv", "program.dat"})
            QFile::remove(PathOf(name));
        ASSERT_NO_FATAL_FAILURE(StartProgram(language));
        const QString base = SampleCodeplug("base.dat");
        Command(TagExportCsv, PathOf("program.csv"));
        ASSERT_EQ(Run({"export", base, "-o", PathOf("cli.csv")}).Code, 0);
        EXPECT_EQ(ReadTestFile(PathOf("program.csv")), ReadTestFile(PathOf("cli.csv")));

        Command(TagImportCsv, PathOf("plan.csv"));
        EXPECT_TRUE(messages.Texts().empty());
        EXPECT_EQ(window->History().StepCount(), 1);
        EXPECT_EQ(theChannels().Cell(9, ColEncode).Fore, theChannels().Texts().None);
        Command(TagSaveAs, PathOf("program.dat"));
        const TCliRun import = Run({"import", PathOf("plan.csv"), "--from", base, "-o", PathOf("cli.dat")});
        ASSERT_EQ(import.Code, 0) << qPrintable(import.Err);
        const QByteArray program = ReadTestFile(PathOf("program.dat"));
        const QByteArray cli = ReadTestFile(PathOf("cli.dat"));
        ASSERT_EQ(program.size(), 992);
        EXPECT_EQ(program.left(8), cli.left(8));
        EXPECT_EQ(program.mid(14), cli.mid(14));  // bytes 8-13 are the date and time of saving
        window.reset();
    }
}

TEST_F(CsvCommandsTest, ARefusedImportNamesEveryFaultyLineOnceAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const QString base = SampleCodeplug("base.dat");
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
    EXPECT_FALSE(theAll().Modified);
    ASSERT_EQ(messages.Texts().size(), 1u);
    const QString message = messages.Texts()[0];
    EXPECT_TRUE(message.startsWith(theLanguage().ImportRefused.arg(PathOf("bad.csv")))) << qPrintable(message);

    const TCliRun cli = Run({"import", PathOf("bad.csv"), "--from", base, "-o", PathOf("cli.dat")});
    EXPECT_NE(cli.Code, 0);
    const QStringList cliFaults = cli.Err.trimmed().split('\n');
    ASSERT_EQ(cliFaults.size(), 3) << qPrintable(cli.Err);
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
        messages.Clear();
        theChannels().ClearChannelRow(2);

        Command(TagImportCsv, PathOf("plan.csv"));

        EXPECT_TRUE(messages.Texts().empty()) << qPrintable(messages.Texts().front());
        EXPECT_EQ(theChannels().Cell(2, ColEncode).Fore, "D754N");
        QFile::remove(PathOf("cli.dat"));
        const TCliRun import = Run({"import", PathOf("plan.csv"), "--from", base, "-o", PathOf("cli.dat")});
        ASSERT_EQ(import.Code, 0) << qPrintable(import.Err);
        EXPECT_TRUE(QString::fromUtf8(Run({"export", PathOf("cli.dat")}).Out)
                        .contains("\n2,462.56250,467.56250,67.0,D754N,Low,Narrow,Yes,No,Yes\n"));
    }
}

TEST_F(CsvCommandsTest, FilesThatCannotBeReadOrWrittenAreReported)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    Command(TagImportCsv, PathOf("missing.csv"));
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_TRUE(messages.Texts()[0].contains(PathOf("missing.csv")));
    messages.Clear();
    for (const TSpecialFile& target : MakeSpecialFiles(folder.path())) {
        SCOPED_TRACE(target.Kind);
        Command(TagExportCsv, target.Path);
        EXPECT_TRUE(target.Unchanged());
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_TRUE(messages.Texts()[0].contains(theLanguage().NotRegularFile));
        messages.Clear();
    }
}

} // namespace
