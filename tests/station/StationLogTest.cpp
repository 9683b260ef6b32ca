// The station's log: a title line once, one line per radio on the disk as soon as it is written,
// never another file appended to, and names typed by someone kept as text in a spreadsheet.
#include "station/StationLog.h"

#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <sys/stat.h>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Builds a row with fixed values. Any result other than Passed gets the reason "no answer" and a
// skipped verify, so lines differ by radio number and result.
TStationLogRow Row(int radio, TRadioResult result)
{
    TStationLogRow row;
    // A fixed time with a one-hour offset; the log writes it as ISO text ending in +01:00.
    row.Time = QDateTime(QDate(2026, 12, 13), QTime(9, 30, 5), QTimeZone(3600));
    row.Station = "bench-1";
    // The comma in the name forces this field into quotes in the written line.
    row.Operator = "Kim, J.";
    row.Port = "COM3";
    row.Device = "/dev/ttyUSB0";
    row.Radio = radio;
    row.Model = "K-640(UHF)";
    row.Codeplug = "fleet.dat";
    row.Sha256 = "ab12";
    row.Message1 = "UNIT 007";
    row.Result = result;
    row.Reason = result == TRadioResult::Passed ? "" : "no answer";
    row.Verify = result == TRadioResult::Passed ? TVerifyResult::Same : TVerifyResult::Skipped;
    // 4.25 appears as 4.3 in the expected line: seconds are written with one decimal.
    row.Seconds = 4.25;
    return row;
}

} // namespace

TEST(StationLogTest, EachRowIsOnTheDiskWhenAppendReturnsAndTheTitleComesOnce)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("log.csv");
    // Fifteen columns. message2 stays empty in the lines below because Row sets only Message1.
    const QString title = "time,station,operator,port,device,radio,model,codeplug,sha256,message1,message2,"
                          "result,reason,verify,seconds\n";
    QString reason;
    {
        TStationLog log;
        ASSERT_TRUE(log.Open(path, reason)) << reason.toStdString();
        ASSERT_TRUE(log.Append(Row(1, TRadioResult::Passed), reason));
        // Read while the log is still open: nothing waits in a buffer.
        EXPECT_EQ(ReadTestFile(path), title + "2026-12-13T09:30:05+01:00,bench-1,\"Kim, J.\",COM3,/dev/ttyUSB0,1,"
                                              "K-640(UHF),fleet.dat,ab12,UNIT 007,,passed,,same,4.3\n");
    }
    // The first log is destroyed at the closing brace. Opening the same file again must append
    // below its lines without a second title, giving three lines in all.
    TStationLog again;
    ASSERT_TRUE(again.Open(path, reason));
    ASSERT_TRUE(again.Append(Row(2, TRadioResult::Failed), reason));
    const QStringList lines = QString::fromUtf8(ReadTestFile(path)).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << "a log opened again is appended to, its title not repeated";
    EXPECT_TRUE(lines[2].contains(",2,") && lines[2].contains(",failed,no answer,skipped,"));
}

TEST(StationLogTest, NoOtherFileIsEverAppendedTo)
{
    QTemporaryDir folder;
    // A CSV that is not a station log. Open must refuse it, and the last check shows its bytes are
    // unchanged.
    const QByteArray plan = "Channel No.,RX Frequency\n1,462.5625\n";
    const QString path = WriteTestFile(folder.filePath("plan.csv"), plan);
    TStationLog log;
    QString reason;
    EXPECT_FALSE(log.Open(path, reason));
    EXPECT_FALSE(reason.isEmpty());
    // A folder is refused as well.
    EXPECT_FALSE(log.Open(folder.path(), reason)) << "a folder";
    const QString pipe = folder.filePath("pipe");
    // mkfifo makes a named pipe readable and writable by the owner only. The assertion stops the
    // test if the pipe could not be made.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(log.Open(pipe, reason)) << "a pipe, which would wait for a reader";
    // Every Open has failed, so Append must fail too, writing nowhere.
    EXPECT_FALSE(log.Append(Row(1, TRadioResult::Passed), reason));
    EXPECT_EQ(ReadTestFile(path), plan);
}

TEST(StationLogTest, TypedNamesStayTextInASpreadsheet)
{
    TStationLogRow row = Row(1, TRadioResult::Refused);
    // A leading '=' or '+' would be taken as a formula. The line prefixes a single quote. The
    // quoted field also keeps its outer quotes and doubles the inner ones.
    row.Operator = "=HYPERLINK(\"http://x\")";
    row.Codeplug = "+fleet.dat";
    const QString line = StationLogLine(row);
    EXPECT_TRUE(line.contains(",\"'=HYPERLINK(\"\"http://x\"\")\",")) << line.toStdString();
    EXPECT_TRUE(line.contains(",'+fleet.dat,"));
    EXPECT_TRUE(line.contains(",refused,"));
}

TEST(StationLogTest, AFullDiskIsReportedNotIgnored)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("log.csv");
    TStationLog log;
    QString reason;
    ASSERT_TRUE(log.Open(path, reason));
    {
        // While the limit is in scope, the title and the first row fit but the second row does
        // not, so the second Append must fail.
        FileSizeLimit limit(300);  // the title and one row fit
        EXPECT_TRUE(log.Append(Row(1, TRadioResult::Passed), reason));
        EXPECT_FALSE(log.Append(Row(2, TRadioResult::Passed), reason));
    }
    // Checked after the limit has gone: reason still holds the failure text from the second
    // Append.
    EXPECT_FALSE(reason.isEmpty());
}
