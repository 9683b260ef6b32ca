// The safe write on its own, without its dialog: against the virtual radio program for what the
// radio ends up holding and what the backup holds, and against the in-process radio for what the
// radio was sent.
#include "radio/SafeWrite.h"

#include "backup/BackupFolder.h"
#include "locale/LanguageFile.h"
#include "messages/MessageTable.h"
#include "radio/QtSerialLink.h"
#include "radio/WriteTransfer.h"
#include "support/FakeSerialLink.h"
#include "support/FreshState.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"
#include "support/VirtualRadio.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr int MemorySize = 0x10000;
constexpr int SequenceLimitMs = 30000;  // a read, a write and a read-back, with room to spare

const TMacType& Uhf()
{
    return *theMacList().FindByCode("6641");
}

// What the radio holds before: two channels and a message.
TCodeplug Before()
{
    TCodeplug codeplug = EmptyCodeplug(Uhf(), "450 - 470MHz");
    codeplug.Channels[0] = TChannel{451.125, 456.125, "67.0", "D023N", 1, 0, 0, 1, 0};
    codeplug.Channels[1] = TChannel{462.5, -1.0, "", "", 0, 1, 1, 0, 1};
    codeplug.Message = {"OLD FLEET", ""};
    codeplug.Fun.Squelch = 3;
    return codeplug;
}

// What is written: another channel, settings and message.
TCodeplug Written()
{
    TCodeplug codeplug = EmptyCodeplug(Uhf(), "450 - 470MHz");
    codeplug.Channels[2] = TChannel{460.05, 460.1, "", "D023N", 1, 0, 0, 1, 1};
    codeplug.Message = {"NEW FLEET", "DEPOT"};
    codeplug.Fun.Squelch = 7;
    return codeplug;
}

std::vector<TWriteRow> RowsOf(const TCodeplug& codeplug)
{
    return *BuildWriteRows(codeplug, theFrqList());
}

// A radio's whole memory holding the codeplug's rows, blank elsewhere.
QByteArray ImageOf(const std::vector<TWriteRow>& rows)
{
    QByteArray image(MemorySize, '\xFF');
    for (const TWriteRow& row : rows)
        std::copy(row.Row.begin(), row.Row.end(), image.begin() + row.Address);
    return image;
}

TRow RowAt(const QByteArray& image, int address)
{
    TRow row;
    std::copy_n(image.constBegin() + address, row.size(), row.begin());
    return row;
}

// The addresses of the rows in which two memories differ.
std::vector<int> DifferingRows(const QByteArray& a, const QByteArray& b)
{
    std::vector<int> addresses;
    for (int address = 0; address < MemorySize; address += 16)
        if (RowAt(a, address) != RowAt(b, address))
            addresses.push_back(address);
    return addresses;
}

class SafeWriteTest : public FreshStateTest {
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        LoadLanguage(theLanguage(), QStringLiteral(K640_RESOURCES_DIR "/"), QStringLiteral("English"));
    }

    QString Backups() const { return AppPath() + "backups/"; }
    QString ImagePath() const { return AppPath() + "radio.img"; }

    // The virtual radio with these options and, when given, this memory, kept in ImagePath().
    std::unique_ptr<TVirtualRadio> StartRadio(QStringList options, const QByteArray& image = {}) const
    {
        if (!image.isEmpty()) {
            WriteTestFile(ImagePath(), image);
            options << "--image" << ImagePath();
        }
        auto radio = std::make_unique<TVirtualRadio>(options);
        EXPECT_FALSE(radio->Port().isEmpty()) << radio->StandardError().toStdString();
        return radio;
    }

    TSafeWriteJob Job(const TCodeplug& codeplug, const QString& device) const
    {
        return {codeplug, 0, DevicePort(device), Backups(), BuiltInCompareTexts()};
    }

    static TPortFactory SerialPorts()
    {
        return [](const TLinkPort&) { return std::make_unique<TQtSerialLink>(); };
    }

    // Runs the sequence to its end on the event loop; nothing when it did not end in time.
    static std::optional<TSafeWriteOutcome> Run(TSafeWrite& write, const TSafeWriteOptions& options)
    {
        std::optional<TSafeWriteOutcome> outcome;
        QEventLoop loop;
        QObject::connect(&write, &TSafeWrite::finished, &loop, [&](const TSafeWriteOutcome& end) {
            outcome = end;
            loop.quit();
        });
        QTimer::singleShot(SequenceLimitMs, &loop, &QEventLoop::quit);
        write.Start(options);
        if (!outcome)
            loop.exec();
        return outcome;
    }

    std::optional<TSafeWriteOutcome> RunOnDevice(const TCodeplug& codeplug, const QString& device,
                                                 const TSafeWriteOptions& options) const
    {
        TSafeWrite write(Job(codeplug, device), SerialPorts(), theMacList(), theFrqList());
        return Run(write, options);
    }
};

TEST_F(SafeWriteTest, AVerifiedWriteLeavesABackupOfWhatTheRadioHeldBefore)
{
    const QByteArray before = ImageOf(RowsOf(Before()));
    const std::unique_ptr<TVirtualRadio> radio = StartRadio({}, before);

    const std::optional<TSafeWriteOutcome> outcome = RunOnDevice(Written(), radio->Port(), {true, false, true});
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->Phase, TSafeWritePhase::Verify);
    EXPECT_EQ(outcome->Outcome, TTransferOutcome::Done);
    EXPECT_TRUE(outcome->Differences.empty());

    const std::vector<TBackupEntry> backups = ListBackups(Backups(), theMacList());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].Path, outcome->BackupPath);
    EXPECT_EQ(backups[0].Model, "K-640(UHF)");
    EXPECT_EQ(backups[0].Port, BackupNamePart(radio->Port()));

    // The backup's rows are the rows the radio held, each one.
    const TCodeplugFileRead backup = ReadCodeplugFile(outcome->BackupPath, theMacList(), theFrqList());
    ASSERT_TRUE(backup.Result.Ok()) << qPrintable(backup.Result.Message);
    for (const TWriteRow& row : RowsOf(backup.Codeplug))
        EXPECT_EQ(row.Row, RowAt(before, row.Address)) << "row at " << row.Address;

    radio->Stop();
    EXPECT_EQ(DifferingRows(ReadTestFile(ImagePath()), ImageOf(RowsOf(Written()))), std::vector<int>());
}

// The radio goes silent in the middle of the backup's read: the sequence stops there, with no
// backup and no write frame sent.
TEST_F(SafeWriteTest, ARadioSilentDuringTheBackupIsNotWritten)
{
    ScriptedMsgBox messages;
    messages.Answer({MsgResultCancel});  // the timeout question
    const QByteArray before = ImageOf(RowsOf(Before()));
    // Wake-up, program request, identify and acknowledge, then the first three rows (two halves,
    // each a request and an acknowledge).
    const std::unique_ptr<TVirtualRadio> radio = StartRadio({"--silent-after", "16", "--trace"}, before);

    const std::optional<TSafeWriteOutcome> outcome = RunOnDevice(Written(), radio->Port(), {true, true, true});
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->Phase, TSafeWritePhase::ReadRadio);
    EXPECT_EQ(outcome->Outcome, TTransferOutcome::NoAnswer);
    EXPECT_TRUE(outcome->BackupPath.isEmpty());
    EXPECT_TRUE(ListBackups(Backups(), theMacList()).empty());

    radio->Stop();
    const QByteArray trace = radio->StandardError();
    EXPECT_TRUE(trace.contains("read: ")) << trace.constData();
    EXPECT_FALSE(trace.contains("write: ")) << trace.constData();
    EXPECT_EQ(ReadTestFile(ImagePath()), before);
}

// A backup written back puts the radio's memory back as it was. Only what a codeplug holds comes
// back: bits of a row that no codeplug carries are written as the program writes them, and rows
// the program neither reads nor writes are never touched.
TEST_F(SafeWriteTest, ARestoredBackupPutsTheMemoryBack)
{
    const QByteArray programmed = ImageOf(RowsOf(Before()));
    QByteArray foreign = programmed;
    const int gapRow = 16 * (Uhf().ChannelCount + 1);
    const int settings1Row = 16 * (Uhf().ChannelCount + Uhf().GapRows + 1 + MessageRowCount);
    foreign[0] = '\x12';                // the first row, which a write blanks
    foreign[16 + 15] = '\x00';          // channel 1's last byte, which no channel value uses
    foreign[settings1Row + 10] = '\x5A';  // a byte of settings row 1 that holds no setting
    foreign[gapRow + 3] = '\x00';       // the gap after the channels
    const struct {
        const char* Name;
        QByteArray Memory;
        std::vector<int> Lost;
    } cases[] = {
        {"rows as the program writes them", programmed, {}},
        {"rows with bits no codeplug carries", foreign, {0, 16, settings1Row}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QDir(Backups()).removeRecursively();
        std::unique_ptr<TVirtualRadio> radio = StartRadio({}, c.Memory);

        const std::optional<TSafeWriteOutcome> written = RunOnDevice(Written(), radio->Port(), {true, false, false});
        ASSERT_TRUE(written);
        ASSERT_EQ(written->Outcome, TTransferOutcome::Done);
        const TCodeplugFileRead backup = ReadCodeplugFile(written->BackupPath, theMacList(), theFrqList());
        ASSERT_TRUE(backup.Result.Ok()) << qPrintable(backup.Result.Message);

        const std::optional<TSafeWriteOutcome> restored =
            RunOnDevice(backup.Codeplug, radio->Port(), {false, false, true});
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->Outcome, TTransferOutcome::Done);
        radio->Stop();
        EXPECT_EQ(DifferingRows(ReadTestFile(ImagePath()), c.Memory), c.Lost);
    }
}

// An in-process radio that holds one row otherwise than written: the verify fails and says which
// channel or setting differs, by name.
TEST_F(SafeWriteTest, ARadioThatAltersARowFailsTheVerifyByName)
{
    ScriptedMsgBox messages;
    const std::vector<TWriteRow> rows = RowsOf(Written());
    TRadioEngine engine("6641");
    bool written = false;
    // Once the write has been, the read-back of channel 3 finds 460.0625 MHz as its RX frequency.
    const auto alter = [&](const TRadioFrame& frame) {
        written = written || frame.Kind == TFrameKind::Write;
        if (!written || frame.Kind != TFrameKind::Read || frame.Bytes.mid(1, 2) != QByteArray::fromHex("0030"))
            return frame.Reply;
        QByteArray reply = frame.Reply;
        // 460.05 → 460.0625: the RX frequency's BCD digits, lowest first, after 'W', address and length
        reply[4] = '\x50';
        reply[5] = '\x62';
        return reply;
    };
    const TPortFactory ports = [&](const TLinkPort&) {
        auto port = std::make_unique<FakeSerialLink>(engine);
        port->Tamper = alter;
        return port;
    };
    TSafeWrite write(Job(Written(), "/dev/fake"), ports, theMacList(), theFrqList());
    const std::optional<TSafeWriteOutcome> outcome = Run(write, {false, false, true});
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->Phase, TSafeWritePhase::Verify);
    EXPECT_EQ(outcome->Outcome, TTransferOutcome::VerifyMismatch);
    EXPECT_EQ(RowDifferenceLines(outcome->Differences, BuiltInCompareTexts()),
              QStringList{"Channel 3 RX Frequency: 460.05000 → 460.06250"});
}

// What ends the sequence after the radio was read ends it before a write frame goes out.
TEST_F(SafeWriteTest, NothingIsWrittenWhenTheBackupCannotBeKeptOrTheSequenceStopsAtTheChanges)
{
    WriteTestFile(AppPath() + "blocked", "a file where the backup folder would be");
    const struct {
        const char* Name;
        QString BackupFolder;
        bool StopAtTheChanges;
        TSafeWritePhase Phase;
    } cases[] = {
        {"the backup cannot be kept", AppPath() + "blocked/backups/", false, TSafeWritePhase::KeepBackup},
        {"stopped while the user decides", Backups(), true, TSafeWritePhase::Changes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRadioEngine engine("6641");
        std::vector<TRadioFrame> frames;
        const TPortFactory ports = [&](const TLinkPort&) {
            auto port = std::make_unique<FakeSerialLink>(engine);
            port->Tamper = [&frames](const TRadioFrame& frame) {
                frames.push_back(frame);
                return frame.Reply;
            };
            return port;
        };
        TSafeWriteJob job = Job(Written(), "/dev/fake");
        job.BackupFolder = c.BackupFolder;
        TSafeWrite write(job, ports, theMacList(), theFrqList());
        write.SetDecision([&](const std::vector<TCodeplugDifference>&) {
            if (c.StopAtTheChanges)
                write.Stop();
            return true;
        });
        const std::optional<TSafeWriteOutcome> outcome = Run(write, {true, true, true});
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->Phase, c.Phase);
        EXPECT_EQ(outcome->Outcome, TTransferOutcome::Cancelled);
        EXPECT_EQ(outcome->Backup.Ok(), c.Phase != TSafeWritePhase::KeepBackup);
        EXPECT_FALSE(write.Running());
        EXPECT_TRUE(std::none_of(frames.begin(), frames.end(), [](const TRadioFrame& frame) {
            return frame.Kind == TFrameKind::Write || frame.Kind == TFrameKind::SettingsWrite;
        }));
    }
}

} // namespace
