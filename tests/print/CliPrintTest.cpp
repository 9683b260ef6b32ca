/*
 * Runs the program's print command as a separate process and checks the PDF it writes. The fixture
 * copies the shipped language files beside the program, and Codeplug saves a codeplug through the
 * program's own save. PdfText converts the PDF to text, and ExpectInOrder checks that header,
 * function rows and channel rows appear in reading order. Other tests check exit codes for wrong
 * arguments and bad files, and that an existing output is replaced only when it is a regular file.
 */
#include "print/PrintFixtures.h"
#include "channels/ChannelTable.h"
#include "support/CliProcessTest.h"
#include "support/TestFiles.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class CliPrintTest : public CliProcessTest {
protected:
    void SetUp() override
    {
        CliProcessTest::SetUp();
        // The command runs in its own process and reads language files from beside the program,
        // including Chinese.Ini when --language Chinese is given.
        CopyShippedLanguageFiles(AppPath());
    }

    // Channels 2 and 4 programmed, 3 empty, saved by the program's own save.
    QString Codeplug()
    {
        // Channel 3 is left empty so the English test can check that it is not printed.
        theChannels().StoreChannel(2, {462.5625, 467.5625, "", "D023N", 1, 0, 1, 0, 1});
        theChannels().StoreChannel(4, {450.0, 450.0, "67.0", "", 0, 1, 0, 1, 0});
        // The child process reads the codeplug from disk, so the state must be saved before Run
        // starts it.
        EXPECT_TRUE(SaveState(PathOf("fleet.dat")).Ok());
        return PathOf("fleet.dat");
    }

    // The text of the PDF in reading order, pages separated by form feeds.
    static QString PdfText(const QString& pdf)
    {
        QProcess process;
        // The "-" output name makes pdftotext write the text to standard output.
        process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(process.waitForFinished(30000)) << "pdftotext (Debian package poppler-utils) is needed";
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // Each text found after the one before it.
    static void ExpectInOrder(const QString& text, const QStringList& expected)
    {
        // at moves past each match, so a repeated piece such as K-640 on page two must be found
        // after the first form feed.
        qsizetype at = 0;
        for (const QString& piece : expected) {
            const qsizetype found = text.indexOf(piece, at);
            EXPECT_GE(found, 0) << "missing in order: " << piece.toStdString() << "\n" << text.toStdString();
            // Later searches would start from a meaningless position, so the check stops at the
            // first missing piece.
            if (found < 0)
                return;
            at = found + piece.size();
        }
    }
};

TEST_F(CliPrintTest, EnglishPdfHoldsHeaderFunctionsAndChannelsInReadingOrder)
{
    const TCliRun run = Run({"print", Codeplug(), "--pdf", PathOf("fleet.pdf")});
    ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
    const QString text = PdfText(PathOf("fleet.pdf"));
    // pdftotext ends each page with a form feed, so a two-page report gives two of them.
    EXPECT_EQ(text.count('\f'), 2) << "two pages";
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    ExpectInOrder(text, {"K-640", today, "Model Type:", "K-640(UHF)", "Band:", "450 - 470MHz",
                         "Function Setting", "Battery Save", "On", "Squelch Level", "5", "VOX Inhibit on Receive",
                         "Off", "1", "\f",
                         "K-640", "Model Type:", "Channel Information", "Channel No.2", "RX Frequency", "462.56250",
                         "TX Frequency", "467.56250", "QT/DQT Dec", "None", "QT/DQT Enc", "D023N", "TX Power", "High",
                         "W/N", "Wide", "Scan Add", "No", "Beat Shift", "Yes", "Busy Lockout", "No", "Channel No.4",
                         "450.00000", "67.0", "Narrow", "2"});
    // Empty channels are left out of the report altogether.
    EXPECT_FALSE(text.contains("Channel No.3"));
}

TEST_F(CliPrintTest, ChinesePdfHasEveryGlyph)
{
    const TCliRun run = Run({"print", Codeplug(), "--pdf", PathOf("fleet.pdf"), "--language", "Chinese"});
    ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
    ExpectInOrder(PdfText(PathOf("fleet.pdf")),
                  {"机型：", "K-640(UHF)", "频段：", "功能设置", "省电模式", "已启动", "发射限时（秒）", "180",
                   "信道信息", "信道号2", "接收频率", "462.56250", "亚音解码", "无", "宽/窄带", "宽带", "繁忙锁定", "否"});
}

TEST_F(CliPrintTest, MistakesAndBadFilesGiveTheExitCodesOfTheFileCommands)
{
    const QString codeplug = Codeplug();
    // A file that exists but holds 100 bytes of x, so it cannot be read as a codeplug.
    WriteTestFile(PathOf("damaged.dat"), QByteArray(100, 'x'));
    // Usage mistakes exit with 1, a missing codeplug with 3 and a damaged one with 2.
    const struct {
        const char* Case;
        QStringList Arguments;
        int Code;
    } cases[] = {
        {"no output", {"print", codeplug}, 1},
        {"no such language", {"print", codeplug, "--pdf", PathOf("out.pdf"), "--language", "Klingon"}, 1},
        {"two codeplugs", {"print", codeplug, codeplug, "--pdf", PathOf("out.pdf")}, 1},
        {"missing codeplug", {"print", PathOf("missing.dat"), "--pdf", PathOf("out.pdf")}, 3},
        {"damaged codeplug", {"print", PathOf("damaged.dat"), "--pdf", PathOf("out.pdf")}, 2},
    };
    for (const auto& c : cases) {
        const TCliRun run = Run(c.Arguments);
        EXPECT_EQ(run.Code, c.Code) << c.Case << ": " << qPrintable(run.Err);
        // No failing case may leave a PDF behind, not even a partial one.
        EXPECT_FALSE(QFile::exists(PathOf("out.pdf"))) << c.Case;
    }
}

TEST_F(CliPrintTest, OnlyARegularFileIsReplaced)
{
    const QString codeplug = Codeplug();
    // The shared check tries each special kind of output path. The lambda builds the argument list
    // for whichever path it is given.
    ExpectOutputOnlyOverRegularFiles(
        [&codeplug](const QString& output) { return QStringList{"print", codeplug, "--pdf", output}; });
    WriteTestFile(PathOf("old.pdf"), "old");
    // An existing regular file is overwritten, so its old text gives way to a file starting with
    // %PDF.
    EXPECT_EQ(Run({"print", codeplug, "--pdf", PathOf("old.pdf")}).Code, 0);
    EXPECT_TRUE(ReadTestFile(PathOf("old.pdf")).startsWith("%PDF"));
}

} // namespace
