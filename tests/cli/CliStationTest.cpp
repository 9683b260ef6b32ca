// k640-cli station against benches of virtual radios that swap themselves once written and read
// back: each radio is written and verified once and logged once, a stop signal lets the radios
// under way finish and a second one ends them, and arguments that cannot make a run are refused
// before any port is touched.
#include "station/StationLog.h"
#include "support/CliProcessTest.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"
#include "support/VirtualRadio.h"

#include <QRegularExpression>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace {

constexpr int PauseMs = 3000;  // between two radios of a bench: longer than two polls of the station

struct TBenchCounts {
    int Radios = 0;
    int Written = 0;
    int Verified = 0;
    int WrittenTwice = 0;
};

class CliStationTest : public CliProcessTest {
protected:
    // Benches of radios, each with its count file; extra options for every bench.
    void StartBenches(int count, const QStringList& extra = {})
    {
        for (int index = 0; index < count; ++index) {
            const QString counts = PathOf(QStringLiteral("counts%1.txt").arg(index));
            benches.push_back(std::make_unique<TVirtualRadio>(
                QStringList{"--bench", "--bench-pause", QString::number(PauseMs), "--count-file", counts} + extra));
            ASSERT_FALSE(benches.back()->Port().isEmpty()) << benches.back()->StandardError().toStdString();
            countFiles << counts;
        }
    }
    QStringList PortArguments() const
    {
        QStringList arguments;
        for (const auto& bench : benches)
            arguments << "--port" << bench->Port();
        return arguments;
    }
    // What every bench's count file says once the benches have stopped.
    TBenchCounts Counts()
    {
        for (const auto& bench : benches)
            EXPECT_EQ(bench->Stop(), 0);
        TBenchCounts counts;
        const QRegularExpression line(QStringLiteral("^radio \\d+: written (\\d+), verified (\\d+)$"));
        for (const QString& file : countFiles) {
            for (const QString& text : QString::fromUtf8(ReadTestFile(file)).split('\n', Qt::SkipEmptyParts)) {
                const QRegularExpressionMatch match = line.match(text);
                EXPECT_TRUE(match.hasMatch()) << qPrintable(text);
                ++counts.Radios;
                counts.Written += match.captured(1).toInt();
                counts.Verified += match.captured(2).toInt();
                counts.WrittenTwice += match.captured(1).toInt() > 1 ? 1 : 0;
            }
        }
        return counts;
    }
    QStringList LogRows() const
    {
        QStringList rows = QString::fromUtf8(ReadTestFile(PathOf("log.csv"))).split('\n', Qt::SkipEmptyParts);
        if (!rows.isEmpty())
            rows.removeFirst();  // the title
        return rows;
    }

    std::vector<std::unique_ptr<TVirtualRadio>> benches;
    QStringList countFiles;
};

TEST_F(CliStationTest, FourSelfSwappingRadiosForACountAreEachWrittenVerifiedAndLoggedOnce)
{
    const QString sample = SampleCodeplug("sample.dat");
    ASSERT_NO_FATAL_FAILURE(StartBenches(4));
    const TCliRun run = Run(QStringList{"station", sample, "--count", "8", "--log", PathOf("log.csv"), "--operator", "Kim"}
                            + PortArguments());
    ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);

    const QStringList lines = QString::fromUtf8(run.Out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 8) << run.Out.toStdString();
    const QRegularExpression line(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d (/dev/\\S+) radio (\\d+): passed$"));
    std::set<int> numbers;
    for (const QString& text : lines) {
        const QRegularExpressionMatch match = line.match(text);
        ASSERT_TRUE(match.hasMatch()) << qPrintable(text);
        numbers.insert(match.captured(2).toInt());
    }
    EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(run.Err.contains("8 radios: 8 passed, 0 failed, 0 refused")) << qPrintable(run.Err);

    const QStringList rows = LogRows();
    ASSERT_EQ(rows.size(), 8);
    for (const QString& row : rows)
        EXPECT_TRUE(row.contains(",Kim,") && row.contains(",sample.dat,") && row.contains(QRegularExpression(",passed,,same,[0-9.]+$")))
            << qPrintable(row);

    const TBenchCounts counts = Counts();
    EXPECT_EQ(counts.Written, 8);
    EXPECT_EQ(counts.Verified, 8);
    EXPECT_EQ(counts.WrittenTwice, 0);
}

// The first stop signal takes no new radio and lets those under way finish; a second ends them
// at once, and they are logged as stopped.
TEST_F(CliStationTest, AStopSignalEndsTheRunCleanly)
{
    const QString sample = SampleCodeplug("sample.dat");
    const struct {
        const char* Name;
        int Signals;
        int ExitCode;
        QString Row;
        int Verified;
    } cases[] = {
        {"once", 1, 0, ",passed,,same,", 2},
        {"twice", 2, 4, ",failed,the station was stopped during the write", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        benches.clear();
        countFiles.clear();
        QFile::remove(PathOf("log.csv"));
        ASSERT_NO_FATAL_FAILURE(StartBenches(2, {"--trace"}));
        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), PathOf("config"));
        cli.setProcessEnvironment(environment);
        cli.start(PathOf("k640-cli"), QStringList{"station", sample, "--log", PathOf("log.csv")} + PortArguments());
        QByteArray traces[2];
        ASSERT_TRUE(QTest::qWaitFor([&] {
            bool writing = true;
            for (size_t index = 0; index < 2; ++index)
                writing = (traces[index] += benches[index]->StandardError()).contains("write: ") && writing;
            return writing;
        }, 10000));
        QByteArray told;
        for (int signal = 1; signal <= c.Signals; ++signal) {
            ::kill(pid_t(cli.processId()), SIGINT);
            // A second signal while the first is still pending would be the same one.
            ASSERT_TRUE(QTest::qWaitFor([&] { return (told += cli.readAllStandardError()).count("stopping") == signal; }, 5000));
        }
        // The run may already have ended while the event loop waited for its last word.
        ASSERT_TRUE(cli.state() == QProcess::NotRunning || cli.waitForFinished(15000));
        const QString err = QString::fromUtf8(told + cli.readAllStandardError());
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(cli.exitCode(), c.ExitCode) << qPrintable(err);
        EXPECT_TRUE(err.contains("stopping: no new radio is taken")) << qPrintable(err);
        const QStringList rows = LogRows();
        ASSERT_EQ(rows.size(), 2) << qPrintable(err);
        for (const QString& row : rows)
            EXPECT_TRUE(row.contains(c.Row)) << qPrintable(row);
        const TBenchCounts counts = Counts();
        EXPECT_EQ(counts.Verified, c.Verified);
        EXPECT_EQ(counts.WrittenTwice, 0);
    }
}

// A radio whose row does not reach the log (here: the file may grow no further) is still told,
// the station takes no new radio, and the run ends with the exit code of a file fault, also when
// the count had ended the run anyway.
TEST_F(CliStationTest, ALogThatCannotBeWrittenEndsTheRun)
{
    const QString sample = SampleCodeplug("sample.dat");
    const QByteArray title = (StationLogTitle() + '\n').toUtf8();
    const struct {
        QStringList Extra;
        const char* Halt;
    } cases[] = {
        {{}, "the log cannot be written: no new radio is taken"},
        {{"--count", "1"}, "the count is reached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Halt);
        QFile::remove(PathOf("log.csv"));
        TVirtualRadio radio({});
        const TCliRun run = Run(QStringList{"station", sample, "--port", radio.Port(), "--log", PathOf("log.csv")} + c.Extra,
                                [size = rlim_t(title.size())] { LimitFileSizeInChild(size); });
        EXPECT_EQ(run.Code, 3) << qPrintable(run.Err);
        EXPECT_TRUE(QString::fromUtf8(run.Out).contains(QRegularExpression(" radio 1: passed\n$"))) << run.Out.toStdString();
        EXPECT_TRUE(run.Err.contains("cannot be written (File too large): radio 1 is not in it")) << qPrintable(run.Err);
        EXPECT_TRUE(run.Err.contains(c.Halt)) << qPrintable(run.Err);
        EXPECT_EQ(ReadTestFile(PathOf("log.csv")), title);
    }
}

TEST_F(CliStationTest, ArgumentsThatCannotMakeARunAreRefusedBeforeAnyPort)
{
    const QString sample = SampleCodeplug("sample.dat");
    WriteTestFile(PathOf("notes.csv"), "a,b\n");
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* told;
    };
    const Case cases[] = {
        {{"station", sample}, 1, "at least one port"},
        {{"station", sample, "--port", "COM1", "--count", "0"}, 1, "--count"},
        {{"station", sample, "--port", "COM1", "--number", "UNIT"}, 1, "has no #"},
        {{"station", sample, "--port", "COM1", "--number", "UNIT #", "--number-line", "3"}, 1, "--number-line"},
        {{"station", sample, "--port", "COM1", "--number", "UNIT #", "--number-from", "10"}, 1, "too few #"},
        {{"station", sample, "--port", "COM1", "--number-from", "3"}, 1, "go with --number"},
        {{"station", sample, "--port", "COM1", "--port", "com1"}, 1, "named twice"},
        {{"station", PathOf("missing.dat"), "--port", "COM1"}, 3, "missing.dat"},
        {{"station", sample, "--port", "COM1", "--log", PathOf("notes.csv")}, 3, "not a station log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const TCliRun run = Run(c.arguments);
        EXPECT_EQ(run.Code, c.exitCode) << qPrintable(run.Err);
        EXPECT_TRUE(run.Err.contains(c.told)) << qPrintable(run.Err);
        EXPECT_TRUE(run.Out.isEmpty());
    }
    EXPECT_EQ(ReadTestFile(PathOf("notes.csv")), "a,b\n");
}

} // namespace
