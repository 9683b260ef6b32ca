// The radio commands of k640-cli, run as the user runs them: the built binary, copied into a
// private program folder, against the built virtual radio on a pseudo-terminal.
#include "cli/CodeplugJson.h"
#include "codeplug/CodeplugFile.h"
#include "codeplug/ModelCatalog.h"
#include "radio/WriteTransfer.h"
#include "support/CliProcessTest.h"
#include "support/StateCodeplug.h"
#include "support/NonRegularFiles.h"
#include "support/TestFiles.h"
#include "support/VirtualRadio.h"
#include "virtual-radio/RadioEngine.h"

#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <csignal>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Longer than any failure of the link needs to be told: the read's start pause, the wake-up
// pause and the reply timer come to under two seconds.
constexpr int FailureLimitMs = 5000;

class CliRadioCommandsTest : public CliProcessTest {
protected:
    // Names the device as port COM200 of the program folder's settings.
    void ListPort(const QString& device) const
    {
        WriteTestFile(PathOf("SysInfo.Ini"), "[Ports]\r\nCOM200=" + device.toLocal8Bit() + "\r\n");
    }

    // The codeplug of the file as dump shows it.
    QJsonObject Dump(const QString& path) const
    {
        const TCliRun run = Run({"dump", path});
        EXPECT_EQ(run.Code, 0) << qPrintable(run.Err);
        return QJsonDocument::fromJson(run.Out).object();
    }
};

// The channels of a factory-fresh radio of the model, as dump shows them.
QJsonArray FactoryChannels(const QString& modelCode)
{
    const TRadioEngine radio(modelCode);
    TCodeplug codeplug = StateCodeplug();
    for (int channel = 1; channel <= codeplug.ChannelCount(); ++channel) {
        TChannel values;
        if (TBWriteRead::DecodeChannel(radio.Row(16 * channel), values))
            codeplug.Channels[size_t(channel - 1)] = values;
    }
    const QByteArray json = CodeplugJson(codeplug, TChannelTexts::BuiltIn());
    return QJsonDocument::fromJson(json).object()["channels"].toArray();
}

TRow HeaderRow(const QByteArray& file)
{
    TRow row;
    std::copy_n(file.constData(), row.size(), row.begin());
    return row;
}

TEST_F(CliRadioCommandsTest, PortsListsThePortsOfTheSettingsWithTheirDevices)
{
    TVirtualRadio radio({});
    ASSERT_FALSE(radio.Port().isEmpty());
    ListPort(radio.Port());
    const TCliRun run = Run({"ports"});
    ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
    EXPECT_TRUE(run.Out.contains("COM200\t" + radio.Port().toLocal8Bit() + "\n")) << run.Out.constData();
}

TEST_F(CliRadioCommandsTest, ReadGivesTheRadiosCodeplugThroughAPathOrAPortName)
{
    const QJsonArray factory = FactoryChannels("6641");
    ASSERT_FALSE(factory.isEmpty());
    enum TPort { DevicePath, RelativePath, PortName };
    for (const TPort port : {DevicePath, RelativePath, PortName}) {
        SCOPED_TRACE(port);
        TVirtualRadio radio({});
        ASSERT_FALSE(radio.Port().isEmpty());
        // A path needs no entry in the settings; one relative to the working folder is taken there.
        if (port == PortName)
            ListPort(radio.Port());
        QDir().mkpath(PathOf("links"));
        QFile::remove(PathOf("links/radio"));
        ASSERT_TRUE(QFile::link(radio.Port(), PathOf("links/radio")));
        const QString out = PathOf("read.dat");
        QFile::remove(out);
        const QString named = port == PortName ? "com200" : port == RelativePath ? "links/radio" : radio.Port();
        const TCliRun run = Run({"read", "--port", named, "-o", out});
        ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
        EXPECT_TRUE(run.Err.contains("reading 100%")) << qPrintable(run.Err);

        const QJsonObject dump = Dump(out);
        EXPECT_EQ(dump["model"].toString(), "K-640(UHF)");
        EXPECT_EQ(dump["band"].toString(), "450 - 470MHz");
        EXPECT_EQ(dump["message"].toArray(), QJsonArray({"K-640", "WELCOME"}));
        EXPECT_EQ(dump["channels"].toArray(), factory);
        // Stamped now.
        const QDateTime stamp = QDateTime::fromString(dump["stamp"].toString(), "yyyy-MM-dd HH:mm");
        EXPECT_LT(qAbs(stamp.secsTo(QDateTime::currentDateTime())), 120);
    }
}

TEST_F(CliRadioCommandsTest, ReadWritesOnlyOverRegularFiles)
{
    TVirtualRadio radio({});
    ASSERT_FALSE(radio.Port().isEmpty());
    for (const TSpecialFile& target : MakeSpecialFiles(folder.path())) {
        SCOPED_TRACE(target.Kind);
        const TCliRun run = Run({"read", "--port", radio.Port(), "-o", target.Path});
        EXPECT_EQ(run.Code, 3) << qPrintable(run.Err);
        EXPECT_TRUE(run.Err.contains("not a regular file")) << qPrintable(run.Err);
        EXPECT_TRUE(target.Unchanged());
    }
}

TEST_F(CliRadioCommandsTest, WrittenCodeplugVerifiesAndReadsBackAsTheSameFile)
{
    const QString sample = SampleCodeplug("sample.dat");
    TVirtualRadio radio({});
    ASSERT_FALSE(radio.Port().isEmpty());

    const TCliRun write = Run({"write", "--port", radio.Port(), sample, "--verify"});
    ASSERT_EQ(write.Code, 0) << qPrintable(write.Err);
    EXPECT_TRUE(write.Err.contains("verified 24 rows")) << qPrintable(write.Err);
    // Timed in milliseconds, to set beside the protocol's floor.
    for (const char* transfer : {"writing", "verifying"})
        EXPECT_TRUE(write.Err.contains(QRegularExpression(QStringLiteral("k640-cli: %1 took [0-9]+ ms\n").arg(transfer))))
            << qPrintable(write.Err);

    const TCliRun read = Run({"read", "--port", radio.Port(), "-o", PathOf("back.dat")});
    ASSERT_EQ(read.Code, 0) << qPrintable(read.Err);
    const QByteArray written = ReadTestFile(sample);
    const QByteArray back = ReadTestFile(PathOf("back.dat"));
    ASSERT_EQ(back.size(), written.size());
    EXPECT_EQ(back.mid(CodeplugRowSize), written.mid(CodeplugRowSize));
    // The header differs in its stamp only.
    const THeader header = TBWriteRead::DecodeHeader(HeaderRow(written));
    TRow expected;
    TBWriteRead::EncodeHeader(expected, TBWriteRead::DecodeHeader(HeaderRow(back)).Stamp, header.BandDigits,
                              header.ModelText);
    EXPECT_EQ(HeaderRow(back), expected);
}

TEST_F(CliRadioCommandsTest, WriteTakesAnotherModelOnlyWhenForced)
{
    const QString sample = SampleCodeplug("sample.dat");
    struct Case {
        const char* identModel;
        bool force;
        int exitCode;
    };
    const Case cases[] = {
        {"6641", false, 0},  // the file's own model
        {"5641", false, 2},  // the other catalog model, same channel count
        {"5641", true, 0},
        {"1234", false, 2},  // a code the catalog does not know
        {"1234", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.identModel) + (c.force ? " --force" : ""));
        TVirtualRadio radio({"--ident-model", c.identModel, "--trace"});
        ASSERT_FALSE(radio.Port().isEmpty());
        QStringList arguments{"write", "--port", radio.Port(), sample};
        if (c.force)
            arguments << "--force";
        const TCliRun run = Run(arguments);
        EXPECT_EQ(run.Code, c.exitCode) << qPrintable(run.Err);
        radio.Stop();
        const QByteArray trace = radio.StandardError();
        EXPECT_EQ(trace.contains("write: "), c.exitCode == 0) << trace.constData();
        EXPECT_EQ(run.Err.contains("nothing was written"), c.exitCode != 0) << qPrintable(run.Err);
    }
}

TEST_F(CliRadioCommandsTest, ReadRefusesAModelTheCatalogDoesNotKnow)
{
    TVirtualRadio radio({"--ident-model", "1234", "--trace"});
    ASSERT_FALSE(radio.Port().isEmpty());
    const TCliRun run = Run({"read", "--port", radio.Port(), "-o", PathOf("read.dat")});
    EXPECT_EQ(run.Code, 2) << qPrintable(run.Err);
    EXPECT_TRUE(run.Err.contains("Wrong model")) << qPrintable(run.Err);
    EXPECT_FALSE(QFile::exists(PathOf("read.dat")));
}

TEST_F(CliRadioCommandsTest, LinkFaultsEndWithExitFourInBoundedTimeAndKeepTheFile)
{
    const QString sample = SampleCodeplug("sample.dat");
    struct Case {
        QStringList radioOptions;
        const char* command;
        const char* told = "Check all connections";
    };
    const Case cases[] = {
        {{"--ignore-program"}, "read"},
        {{"--refuse-program"}, "write"},
        {{"--short-read"}, "read"},
        {{"--wrong-ack"}, "read"},
        {{"--hang-up-after", "10"}, "read"},
        {{"--hang-up-after", "10"}, "write", "partly written codeplug"},
        // Rows went out before the radio fell silent: the user learns the radio is partly written.
        {{"--silent-after", "20"}, "write", "partly written codeplug"},
        // Another row's data twice: the silent retry does not help.
        {{"--wrong-row"}, "read"},
        {{"--refuse-writes"}, "write", "nothing was written"},
        // The answer comes after the reply timer; the question is answered Cancel.
        {{"--late-program", "1300"}, "read"},
        {{"--late-program", "1300"}, "write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command + (" " + c.radioOptions.join(' ')).toStdString());
        TVirtualRadio radio(c.radioOptions);
        ASSERT_FALSE(radio.Port().isEmpty());
        const QString out = WriteTestFile(PathOf("old.dat"), "an earlier file");
        const TCliRun run = QLatin1String(c.command) == "read"
                             ? Run({"read", "--port", radio.Port(), "-o", out})
                             : Run({"write", "--port", radio.Port(), sample});
        EXPECT_EQ(run.Code, 4) << qPrintable(run.Err);
        EXPECT_LT(run.ElapsedMs, FailureLimitMs);
        EXPECT_TRUE(run.Err.contains(c.told)) << qPrintable(run.Err);
        EXPECT_EQ(ReadTestFile(out), "an earlier file");
    }
}

TEST_F(CliRadioCommandsTest, RadiosThatMisbehaveHarmlesslyAreReadAndWrittenRight)
{
    const QJsonArray factory = FactoryChannels("6641");
    const QString sample = SampleCodeplug("sample.dat");
    const QStringList faults[] = {
        {"--stray-byte", "9"},  // the silent retry reads it again
        {"--babble-ack"},
        {"--answer-wake-up"},
        {"--band-model", "ZZ9"},  // the identified model stays, so the file opens again
    };
    for (const QStringList& fault : faults) {
        SCOPED_TRACE(fault.join(' ').toStdString());
        {
            TVirtualRadio radio(fault);
            ASSERT_FALSE(radio.Port().isEmpty());
            const TCliRun read = Run({"read", "--port", radio.Port(), "-o", PathOf("read.dat")});
            ASSERT_EQ(read.Code, 0) << qPrintable(read.Err);
            const QJsonObject dump = Dump(PathOf("read.dat"));
            EXPECT_EQ(dump["model"].toString(), "K-640(UHF)");
            EXPECT_EQ(dump["channels"].toArray(), factory);
        }
        TVirtualRadio radio(fault);
        const TCliRun write = Run({"write", "--port", radio.Port(), sample, "--verify"});
        EXPECT_EQ(write.Code, 0) << qPrintable(write.Err);
    }
}

TEST_F(CliRadioCommandsTest, VerifyMismatchHasItsOwnExitCodeAndNamesEachRowOnce)
{
    const QString sample = SampleCodeplug("sample.dat");
    const auto rows = BuildWriteRows(StateCodeplug(), theFrqList());
    ASSERT_TRUE(rows);
    const TRadioEngine factory("6641");
    QStringList expected;
    for (const TWriteRow& row : *rows) {
        if (factory.Row(row.Address) != row.Row)
            expected << QStringLiteral("the row at 0x%1 differs").arg(row.Address, 4, 16, QLatin1Char('0'));
    }
    ASSERT_FALSE(expected.isEmpty());

    TVirtualRadio radio({"--forget-writes"});
    const TCliRun run = Run({"write", "--port", radio.Port(), sample, "--verify"});
    EXPECT_EQ(run.Code, 5) << qPrintable(run.Err);
    QStringList named;
    for (const QString& line : run.Err.split('\n')) {
        if (line.contains("differs"))
            named << line.mid(line.indexOf("the row"));
    }
    EXPECT_EQ(named, expected);
    // Below its row, what the radio holds otherwise, as the program names it: the radio kept its
    // factory channels and settings.
    EXPECT_TRUE(run.Err.contains("\n  Channel 1 RX Frequency: 462.56250 → 460.01250\n")) << qPrintable(run.Err);
    EXPECT_TRUE(run.Err.contains("\n  Squelch level: 3 → 5\n")) << qPrintable(run.Err);
}

// write --backup reads the radio into the file before anything is written; a radio that cannot
// be read is not written at all, and the exit code is read's.
TEST_F(CliRadioCommandsTest, WriteWithBackupKeepsTheRadiosCodeplugFirst)
{
    const QJsonArray factory = FactoryChannels("6641");  // before the sample fills the state
    const QString sample = SampleCodeplug("sample.dat");
    {
        SCOPED_TRACE("a sound radio");
        TVirtualRadio radio({"--trace"});
        const TCliRun run = Run({"write", "--port", radio.Port(), sample, "--backup", PathOf("before.dat"), "--verify"});
        EXPECT_EQ(run.Code, 0) << qPrintable(run.Err);
        EXPECT_TRUE(run.Err.contains("backing up took")) << qPrintable(run.Err);
        EXPECT_EQ(Dump(PathOf("before.dat"))["channels"].toArray(), factory);
        radio.Stop();
        const QByteArray trace = radio.StandardError();
        EXPECT_LT(trace.indexOf("read: "), trace.indexOf("write: ")) << trace.constData();
    }
    {
        SCOPED_TRACE("a radio that falls silent in the backup's read");
        // Wake-up, program request, identify and acknowledge, then three rows.
        TVirtualRadio radio({"--silent-after", "16", "--trace"});
        const TCliRun run = Run({"write", "--port", radio.Port(), sample, "--backup", PathOf("silent.dat")});
        EXPECT_EQ(run.Code, 4) << qPrintable(run.Err);
        EXPECT_TRUE(run.Err.contains("nothing was written: the radio could not be backed up")) << qPrintable(run.Err);
        EXPECT_FALSE(QFile::exists(PathOf("silent.dat")));
        radio.Stop();
        EXPECT_FALSE(radio.StandardError().contains("write: "));
    }
}

// Each port that cannot be opened is named with the reason.
TEST_F(CliRadioCommandsTest, PortThatCannotBeOpenedEndsWithExitFourAndTheReason)
{
    const QString sample = SampleCodeplug("sample.dat");
    const struct {
        const char* Port;
        const char* Reason;
    } cases[] = {
        {"/dev/k640-no-such-port", "The device /dev/k640-no-such-port does not exist"},
        {"COM250", "No device belongs to COM250"},
        {"COM999", "No device belongs to COM999"},
        {"COMX", "\"COMX\" is no port name"},
    };
    for (const auto& c : cases) {
        for (const bool read : {true, false}) {
            SCOPED_TRACE(std::string(c.Port) + (read ? " read" : " write"));
            const TCliRun run = read ? Run({"read", "--port", c.Port, "-o", PathOf("read.dat")})
                                  : Run({"write", "--port", c.Port, sample});
            EXPECT_EQ(run.Code, 4) << qPrintable(run.Err);
            EXPECT_TRUE(run.Err.contains("The port cannot be opened")) << qPrintable(run.Err);
            EXPECT_TRUE(run.Err.contains(c.Reason)) << qPrintable(run.Err);
            EXPECT_LT(run.ElapsedMs, FailureLimitMs);
        }
    }
    EXPECT_FALSE(QFile::exists(PathOf("read.dat")));
}

// Everything was written but the read-back failed: not a link failure of the write, nor a
// mismatch, but a radio that was not verified.
TEST_F(CliRadioCommandsTest, VerifyThatCannotReadBackHasItsOwnExitCode)
{
    const QString sample = SampleCodeplug("sample.dat");
    const auto rows = BuildWriteRows(StateCodeplug(), theFrqList());
    ASSERT_TRUE(rows);
    // Wake-up, program request, identify, acknowledge and every half row are answered; the
    // verify's program request is not.
    TVirtualRadio radio({"--silent-after", QString::number(4 + 2 * rows->size())});
    const TCliRun run = Run({"write", "--port", radio.Port(), sample, "--verify"});
    EXPECT_EQ(run.Code, 6) << qPrintable(run.Err);
    EXPECT_TRUE(run.Err.contains("written in full, but reading it back failed")) << qPrintable(run.Err);
    EXPECT_FALSE(run.Err.contains("partly written")) << qPrintable(run.Err);
}

// Ctrl+C and SIGTERM stop a write as Cancel does: the radio leaves programming mode, the user
// learns it is partly written, and the exit code says it failed.
TEST_F(CliRadioCommandsTest, TransferStoppedBySignalEndsTheExchangeAndSaysSo)
{
    const QString sample = SampleCodeplug("sample.dat");
    const struct {
        const char* Command;
        int Signal;
        const char* Told;
    } cases[] = {
        {"write", SIGINT, "Writing was cancelled"},
        {"write", SIGTERM, "Writing was cancelled"},
        {"write", SIGHUP, "Writing was cancelled"},
        {"read", SIGINT, "reading was stopped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Command) + ' ' + std::to_string(c.Signal));
        TVirtualRadio radio({"--pace", "--trace"});
        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), PathOf("config"));
        cli.setProcessEnvironment(environment);
        const QString old = WriteTestFile(PathOf("old.dat"), "an earlier file");
        const bool write = QLatin1String(c.Command) == "write";
        cli.start(PathOf("k640-cli"), write ? QStringList{"write", "--port", radio.Port(), sample}
                                            : QStringList{"read", "--port", radio.Port(), "-o", old});
        QByteArray trace;
        const char* const busy = write ? "write: " : "read: ";
        ASSERT_TRUE(QTest::qWaitFor([&] { return (trace += radio.StandardError()).contains(busy); }, 5000));
        ::kill(pid_t(cli.processId()), c.Signal);
        ASSERT_TRUE(cli.waitForFinished(5000));
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(cli.exitCode(), 4) << qPrintable(err);
        EXPECT_TRUE(err.contains(c.Told)) << qPrintable(err);
        EXPECT_EQ(ReadTestFile(old), "an earlier file");
        QTest::qWait(1000);  // the end frame crosses the paced line
        trace += radio.StandardError();
        EXPECT_TRUE(trace.contains("end: 45")) << trace.toStdString() << qPrintable(err);
    }
}

TEST_F(CliRadioCommandsTest, ExitCodesTellUsageAndFileFaultsApartBeforeTheRadio)
{
    WriteTestFile(PathOf("short.dat"), QByteArray(100, '\xFF'));
    struct Case {
        QStringList arguments;
        int exitCode;
    };
    const Case cases[] = {
        {{"ports", "extra"}, 1},
        {{"read"}, 1},
        {{"read", "--port", "COM1"}, 1},
        {{"read", "-o", "x.dat"}, 1},
        {{"read", "--port", "COM1", "-o", "x.dat", "extra"}, 1},
        {{"read", "--port", "COM1", "-o", "x.dat", "--bogus"}, 1},
        {{"write", "x.dat"}, 1},
        {{"write", "--port", "COM1"}, 1},
        {{"write", "--port", "COM1", "a.dat", "b.dat"}, 1},
        {{"write", "--port", "COM1", "short.dat"}, 2},
        {{"write", "--port", "COM1", "missing.dat"}, 3},
        {{"read", "--port", "", "-o", "x.dat"}, 1},
        {{"write", "--port", " ", "short.dat"}, 1},
        {{"read", "--port", "COM1", "-o", ""}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const TCliRun run = Run(c.arguments);
        EXPECT_EQ(run.Code, c.exitCode) << qPrintable(run.Err);
        EXPECT_FALSE(run.Err.isEmpty());
        EXPECT_FALSE(run.Err.contains("The port cannot be opened")) << "no port opened";
    }
}

} // namespace
