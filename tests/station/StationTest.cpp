// The station on fake ports with in-process radios: slots run side by side, a hostile radio fails
// only itself with the log row that says why, a radio left in place is never written twice, a
// failed radio's number goes to the next, the count and Stop end the run, and a broken port is
// tried again.
#include "station/StationFixture.h"

#include "support/TestFiles.h"

#include <QCryptographicHash>
#include <QSysInfo>

namespace {

// A test that waits this long after a radio ends has seen the station poll the port again. So a
// radio left in place that was not taken again really was passed over.
constexpr int TwoPollsMs = 3000;  // more than two polls of an empty port

// The rows the station writes for a codeplug, built with the frequency list. The result is
// dereferenced unchecked, so the codeplug must build.
std::vector<TWriteRow> RowsOf(const TCodeplug& codeplug)
{
    return *BuildWriteRows(codeplug, theFrqList());
}

// Hashes the bytes of every row in order and returns the lowercase hex digest. Each log row must
// carry this digest as Sha256.
QString Sha256Of(const std::vector<TWriteRow>& rows)
{
    QByteArray bytes;
    for (const TWriteRow& row : rows)
        bytes.append(reinterpret_cast<const char*>(row.Row.data()), qsizetype(row.Row.size()));
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The rows of a write that a factory-fresh radio does not already hold, by address.
QString FirstDifferingRows(const std::vector<TWriteRow>& rows)
{
    // An engine made from the code with no faults stands for factory memory. Only the first three
    // differing addresses are named, each as four hex digits: address 0x1a0 gives "0x01a0".
    const TRadioEngine factory("6641");
    QStringList named;
    for (const TWriteRow& row : rows) {
        if (factory.Row(row.Address) != row.Row && named.size() < 3)
            named << QStringLiteral("0x%1").arg(row.Address, 4, 16, QLatin1Char('0'));
    }
    return named.join(", ");
}

bool HoldsRows(const TRadioEngine& radio, const std::vector<TWriteRow>& rows)
{
    // True only when every row's address holds exactly the row's bytes.
    return std::all_of(rows.begin(), rows.end(), [&radio](const TWriteRow& row) { return radio.Row(row.Address) == row.Row; });
}

class StationTest : public StationFixture {};

TEST_F(StationTest, AHostileRadioFailsOnlyItselfWithTheLogRowThatSaysWhy)
{
    // The rows every radio in this test is written with, used for the digest, the listed addresses
    // and the memory checks.
    const std::vector<TWriteRow> rows = RowsOf(RunCodeplug());
    const struct {
        const char* Name;
        std::function<void(TRadioFaults&)> Fault;
        TRadioResult Result;
        TVerifyResult Verify;
        QString Reason;
        QString Model;
        bool StillAnswers;  // a polled radio that answers is still to be taken away: its end stays shown
    } cases[] = {
        {"sound", [](TRadioFaults&) {}, TRadioResult::Passed, TVerifyResult::Same, "", "K-640(UHF)", true},
        {"falls silent in the write", [](TRadioFaults& f) { f.SilentAfterFrames = 20; }, TRadioResult::Failed,
         TVerifyResult::Skipped, "the radio stopped answering during the write; the radio is partly written", "K-640(UHF)",
         false},
        {"refuses writes", [](TRadioFaults& f) { f.RefuseWrites = true; }, TRadioResult::Failed, TVerifyResult::Skipped,
         "the radio refused the write; nothing was written", "K-640(UHF)", true},
        {"another model", [](TRadioFaults& f) { f.IdentModelCode = "5641"; }, TRadioResult::Refused,
         TVerifyResult::Skipped, "the radio is a K-640(VHF), not a K-640(UHF), and other models are not written",
         "K-640(VHF)", true},
        {"hangs up in the write", [](TRadioFaults& f) { f.HangUpAfterFrames = 20; }, TRadioResult::Failed,
         TVerifyResult::Skipped, "the write broke off; the radio is partly written", "K-640(UHF)", false},
        {"forgets what it is written", [](TRadioFaults& f) { f.ForgetWrites = true; }, TRadioResult::Failed,
         TVerifyResult::Differs, "the radio holds other rows than written: " + FirstDifferingRows(rows) + " and",
         "K-640(UHF)", true},
    };
    // Each slot gets a radio with its own faults, replacing the one Settings made. This is done
    // before Start, so the link the factory builds refers to the faulty radio.
    const int count = int(std::size(cases));
    TStationSettings settings = Settings(count);
    settings.LogPath = AppPath() + "log.csv";
    for (int index = 0; index < count; ++index) {
        TRadioFaults faults;
        cases[index].Fault(faults);
        ports[size_t(index)].Radio = std::make_unique<TRadioEngine>("6641", faults);
    }
    // Start must accept the settings, every radio must end, and the extra wait must not end any
    // radio again.
    ASSERT_TRUE(Start(settings).Ok());
    ASSERT_TRUE(WaitRadios(size_t(count)));
    RunFor(TwoPollsMs);  // every radio is still there: none may be taken again

    ASSERT_EQ(radios.size(), size_t(count)) << "one end per radio, none twice";
    const QStringList logLines = QString::fromUtf8(ReadTestFile(AppPath() + "log.csv")).split('\n', Qt::SkipEmptyParts);
    // The title and exactly one line per radio.
    ASSERT_EQ(logLines.size(), count + 1);
    for (int index = 0; index < count; ++index) {
        const auto& c = cases[index];
        SCOPED_TRACE(c.Name);
        const std::vector<TStationRadio> ended = RadiosOf(index);
        ASSERT_EQ(ended.size(), 1u);
        const TStationLogRow& row = ended.front().Row;
        EXPECT_EQ(row.Result, c.Result);
        EXPECT_EQ(row.Verify, c.Verify);
        // Reasons are compared by prefix, so the differing case need only match up to its first
        // listed addresses.
        EXPECT_TRUE(c.Reason.isEmpty() ? row.Reason.isEmpty() : row.Reason.startsWith(c.Reason))
            << row.Reason.toStdString();
        EXPECT_EQ(row.Model, c.Model);
        EXPECT_EQ(row.Device, PortNamed(index).Device);
        EXPECT_EQ(row.Port, PortNamed(index).Name);
        // The station column is the machine's host name, not a setting.
        EXPECT_EQ(row.Station, QSysInfo::machineHostName());
        EXPECT_EQ(row.Operator, "Kim");
        EXPECT_EQ(row.Codeplug, "fleet.dat");
        EXPECT_EQ(row.Sha256, Sha256Of(rows));
        EXPECT_EQ(std::make_pair(row.Message1, row.Message2), std::make_pair(QString("FLEET"), QString("DEPOT")));
        EXPECT_TRUE(logLines.contains(StationLogLine(row)));
        // Only a passed radio holds every written row; a failed or refused one differs somewhere.
        EXPECT_EQ(HoldsRows(*ports[size_t(index)].Radio, rows), c.Result == TRadioResult::Passed);

        // A read-back identifies the radio a second time. Where verify was skipped, the single
        // identify came from the write alone.
        const bool readBack = c.Verify != TVerifyResult::Skipped;
        EXPECT_EQ(ports[size_t(index)].Count(TFrameKind::Identify), readBack ? 2 : 1)
            << "identified by the write and the read-back, never again";
        // A radio that still answers is not yet taken away, so its slot still shows the end that
        // was logged.
        if (c.StillAnswers) {
            const TSlotState& state = station->Slot(index).State();
            EXPECT_EQ(state.Reason, row.Reason);
            EXPECT_EQ(state.Radio, row.Radio);
        }
    }
    // After the read-back's end frame, the sound radio, still in place, only ever heard the poll
    // and the end frame.
    const std::vector<TRadioFrame>& frames = ports[0].Frames;
    // The last End frame, found from the back, closes the read-back. Its reverse iterator's base()
    // points just past it, so after holds only later frames.
    const auto readBackEnd = std::find_if(frames.rbegin(), frames.rend(), [](const TRadioFrame& f) { return f.Kind == TFrameKind::End; });
    ASSERT_NE(readBackEnd, frames.rend());
    const std::vector<TRadioFrame> after(readBackEnd.base(), frames.end());
    // A poll is a wake-up, a program request or a frame whose bytes are "E".
    const auto polled = [](const TRadioFrame& f) {
        return f.Kind == TFrameKind::WakeUp || f.Kind == TFrameKind::ProgramRequest || f.Bytes == "E";
    };
    // Two or more program requests show the station kept polling the radio during the wait.
    EXPECT_GE(std::count_if(after.begin(), after.end(), [](const TRadioFrame& f) { return f.Kind == TFrameKind::ProgramRequest; }), 2);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), polled));
    EXPECT_EQ(station->Slot(0).State().Phase, TSlotPhase::Passed) << "the radio is still to be taken away";
}

// Writing other models is for a radio that can take the codeplug: another model of its channel
// count, or one the catalog does not know. One of another channel count is still refused.
TEST_F(StationTest, WritingOtherModelsWritesOnlyThoseThatCanTakeTheCodeplug)
{
    // A copy of the UHF model under code 7777 with 32 channels is added to the catalog. This gives
    // a known model whose channel count differs from the codeplug's model.
    TMacType wide = *theMacList().FindByCode("6641");
    wide.Code = "7777";
    wide.Name = "K-640(W)";
    wide.ChannelCount = 32;
    theMacList().Add(wide);
    // 5641 is a known model and is written; 9999 is unknown to the catalog and is written with its
    // code as the model name; 7777 is refused.
    const struct {
        const char* Code;
        TRadioResult Result;
        QString Model;
        QString Reason;
    } cases[] = {
        {"5641", TRadioResult::Passed, "K-640(VHF)", ""},
        {"9999", TRadioResult::Passed, "9999", ""},
        {"7777", TRadioResult::Refused, "K-640(W)", "the radio is a K-640(W), which cannot take a codeplug of K-640(UHF)"},
    };
    TStationSettings settings = Settings(int(std::size(cases)));
    settings.WriteOtherModels = true;
    for (size_t index = 0; index < std::size(cases); ++index) {
        TRadioFaults faults;
        faults.IdentModelCode = cases[index].Code;
        ports[index].Radio = std::make_unique<TRadioEngine>("6641", faults);
    }
    ASSERT_TRUE(Start(settings).Ok());
    ASSERT_TRUE(WaitRadios(std::size(cases)));
    for (size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(cases[index].Code);
        const TStationLogRow row = RadiosOf(int(index)).at(0).Row;  // a copy: RadiosOf gives a new vector
        EXPECT_EQ(row.Result, cases[index].Result);
        EXPECT_EQ(row.Model, cases[index].Model);
        EXPECT_EQ(row.Reason, cases[index].Reason);
        EXPECT_EQ(HoldsRows(*ports[index].Radio, RowsOf(RunCodeplug())), cases[index].Result == TRadioResult::Passed);
        if (cases[index].Result == TRadioResult::Refused) {
            const std::vector<TRadioFrame>& frames = ports[index].Frames;
            // For the refused radio, the first identify must be followed straight away by an End
            // frame.
            const auto identified = std::find_if(frames.begin(), frames.end(),
                                                 [](const TRadioFrame& f) { return f.Kind == TFrameKind::Identify; });
            // Guards the dereference of the frame after the identify.
            ASSERT_LT(identified + 1, frames.end());
            EXPECT_EQ((identified + 1)->Kind, TFrameKind::End) << "the refused radio leaves programming mode at once";
        }
    }
}

TEST_F(StationTest, AFailedRadiosNumberGoesToTheNextAndANumberThatNoLongerFitsEndsTheRun)
{
    TStationSettings settings = Settings(3);
    settings.Numbering = ParseRadioNumbering("UNIT #", 2, 9).Numbering;
    settings.FirstNumber = 9;
    // Port 0's radio answers every write frame with one byte in place of its reply, so its write
    // fails; other frames get their own reply.
    ports[0].Tamper = [](const TRadioFrame& frame) {
        return frame.Kind == TFrameKind::Write ? QByteArray(1, '\x15') : frame.Reply;
    };
    // No radio answers on ports 1 and 2 yet, so the radio on port 0 is the first to end.
    ports[1].Present = false;
    ports[2].Present = false;
    ASSERT_TRUE(Start(settings).Ok());

    ASSERT_TRUE(WaitRadios(1));
    EXPECT_EQ(radios[0].Row.Result, TRadioResult::Failed);
    EXPECT_EQ(radios[0].Row.Message2, "UNIT 9");
    ports[1].Present = true;
    ASSERT_TRUE(WaitRadios(2));
    EXPECT_EQ(radios[1].Row.Result, TRadioResult::Passed);
    EXPECT_EQ(radios[1].Row.Message2, "UNIT 9") << "the failed radio's number";
    TCodeplug numbered = RunCodeplug();
    numbered.Message.Line2 = "UNIT 9";
    EXPECT_TRUE(HoldsRows(*ports[1].Radio, RowsOf(numbered)));
    EXPECT_TRUE(halts.empty());

    ports[2].Present = true;  // would need number 10
    ASSERT_TRUE(WaitFinished());
    // The only halt names the number 10, which the run could not write.
    EXPECT_EQ(halts, (std::vector<std::pair<TStationHalt, QString>>{{TStationHalt::NumbersUsedUp, "10"}}));
    EXPECT_EQ(radios.size(), 2u);
    // No identify reached port 2: the station stopped before taking the radio that had no number
    // left.
    EXPECT_EQ(ports[2].Count(TFrameKind::Identify), 0) << "the radio that has no number is not touched";
}

TEST_F(StationTest, TheCountEndsTheRunWithoutTakingAnotherRadio)
{
    TStationSettings settings = Settings(3);
    // A count of 2 with three ports. Slots run side by side, so the order of numbers 1 and 2 is
    // not fixed and they are sorted before comparing.
    settings.Count = 2;
    ASSERT_TRUE(Start(settings).Ok());
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(halts, (std::vector<std::pair<TStationHalt, QString>>{{TStationHalt::CountReached, ""}}));
    ASSERT_EQ(radios.size(), 2u);
    std::vector<int> numbers{radios[0].Row.Radio, radios[1].Row.Radio};
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
    int identified = 0;
    for (const TTestPort& port : ports)
        identified += port.Count(TFrameKind::Identify);
    // Each written radio is identified twice, by the write and the read-back: 2 × 2 = 4.
    EXPECT_EQ(identified, 4) << "two radios written and read back, the third untouched";
    // Every slot, including the one never used, ends stopped.
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(station->Slot(slot).State().Stopped);
}

// Stop ends a write under way at once, with the end frame, and logs the radio as stopped;
// StopTaking lets it finish.
TEST_F(StationTest, StopDuringAWrite)
{
    const struct {
        const char* Name;
        bool AtOnce;
        TRadioResult Result;
        QString Reason;
    } cases[] = {
        {"Stop", true, TRadioResult::Failed, "the station was stopped during the write; the radio is partly written"},
        {"StopTaking", false, TRadioResult::Passed, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from no ports, radios or halts; Settings(1) then adds one port.
        ports.clear();
        radios.clear();
        halts.clear();
        ASSERT_TRUE(Start(Settings(1)).Ok());
        // Waits until the write is under way and at least 30 percent done, so the stop lands
        // mid-write.
        ASSERT_TRUE(RunUntil([&] {
            const TSlotState& state = station->Slot(0).State();
            return state.Phase == TSlotPhase::Writing && state.Percent >= 30;
        }, RadioLimitMs));
        if (c.AtOnce)
            station->Stop();
        else
            station->StopTaking();
        ASSERT_TRUE(WaitFinished());
        ASSERT_EQ(radios.size(), 1u);
        EXPECT_EQ(radios[0].Row.Result, c.Result);
        EXPECT_EQ(radios[0].Row.Reason, c.Reason);
        // Both Stop and StopTaking end the run with the Asked halt and no detail.
        EXPECT_EQ(halts, (std::vector<std::pair<TStationHalt, QString>>{{TStationHalt::Asked, ""}}));
        const std::vector<TRadioFrame>& frames = ports[0].Frames;
        // Only frames after the last write are searched, so an End there was sent after the write
        // stopped or finished.
        const auto lastWrite = std::find_if(frames.rbegin(), frames.rend(), [](const TRadioFrame& f) { return f.Kind == TFrameKind::Write; });
        EXPECT_TRUE(std::any_of(frames.rbegin(), lastWrite, [](const TRadioFrame& f) { return f.Kind == TFrameKind::End; }))
            << "the radio left programming mode";
        // The station and its links go before the next case clears ports, because the links hold
        // references into ports.
        station.reset();
    }
}

// One slot goes on radio after radio, taking the next only once the last has been taken away,
// while the other's port cannot be opened, says so, and is tried again until it can.
TEST_F(StationTest, ASlotTakesRadioAfterRadioWhileAnotherPortFailsAndComesBack)
{
    TStationSettings settings = Settings(2);
    // Port 0 cannot be opened, so slot 0 must show PortFailed with its device path in the reason.
    ports[0].Fails = true;
    ASSERT_TRUE(Start(settings).Ok());
    ASSERT_TRUE(WaitPhase(0, TSlotPhase::PortFailed));
    EXPECT_TRUE(station->Slot(0).State().Reason.contains("/dev/fake0")) << station->Slot(0).State().Reason.toStdString();
    // Meanwhile slot 1 writes its radio without waiting for slot 0.
    ASSERT_TRUE(WaitRadios(1));
    EXPECT_EQ(radios[0].Slot, 1);
    EXPECT_EQ(radios[0].Row.Result, TRadioResult::Passed);
    // After two polls, the radio left in place is still not written again, and slot 0's port still
    // fails.
    RunFor(TwoPollsMs);
    EXPECT_EQ(radios.size(), 1u) << "the radio left in place is not written again";
    EXPECT_EQ(station->Slot(0).State().Phase, TSlotPhase::PortFailed);

    // Port 0 can be opened now, and the radio on port 1 stops answering as if taken away.
    ports[0].Fails = false;
    ports[1].Present = false;  // taken away
    // Slot 1 takes a new radio only after it has seen the old one go.
    ASSERT_TRUE(WaitPhase(1, TSlotPhase::Waiting));
    // Reloading factory memory turns the same engine into an unwritten radio.
    ports[1].Radio->LoadFactoryMemory();  // the next radio
    ports[1].Present = true;
    // Slot 0 writes its first radio after the retry, and slot 1 writes its second.
    ASSERT_TRUE(RunUntil([&] { return RadiosOf(0).size() == 1 && RadiosOf(1).size() == 2; }, RadioLimitMs));
    for (const TStationRadio& radio : radios)
        EXPECT_EQ(radio.Row.Result, TRadioResult::Passed) << radio.Row.Radio;
    EXPECT_TRUE(HoldsRows(*ports[1].Radio, RowsOf(RunCodeplug())));
}

TEST_F(StationTest, AStartThatCannotRunIsRefusedBeforeAnyPortIsTouched)
{
    // A CSV file that is not a station log, for the last case.
    const QString notALog = AppPath() + "notes.csv";
    WriteTestFile(notALog, "a,b\n");
    const struct {
        const char* Name;
        std::function<void(TStationSettings&)> Change;
        TStationFault Fault;
    } cases[] = {
        {"no ports", [](TStationSettings& s) { s.Ports.clear(); }, TStationFault::NoPorts},
        {"a port twice", [](TStationSettings& s) { s.Ports.push_back(s.Ports.front()); }, TStationFault::PortTwice},
        {"no model", [](TStationSettings& s) { s.Codeplug.Model = nullptr; }, TStationFault::NoCodeplug},
        {"first number too wide",
         [](TStationSettings& s) {
             // A run of one digit cannot hold the first number 10.
             s.Numbering = ParseRadioNumbering("UNIT #", 1, 1).Numbering;
             s.FirstNumber = 10;
         },
         TStationFault::NumberDoesNotFit},
        {"not a station log", [&](TStationSettings& s) { s.LogPath = notALog; }, TStationFault::LogRefused},
    };
    // Settings(1) gives one port per case, so ports[0] is the port each case must leave untouched.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ports.clear();
        TStationSettings settings = Settings(1);
        c.Change(settings);
        // Start returns the fault yet still makes a station, which the checks below read.
        EXPECT_EQ(Start(settings).Fault, c.Fault);
        // Runs the loop for 100 ms so any work the refused start scheduled would have shown
        // itself. The station must have no slot, and port 0 must have seen no frame.
        RunFor(100);
        EXPECT_EQ(station->SlotCount(), 0);
        EXPECT_TRUE(ports[0].Frames.empty());
    }
    // The refused file keeps its bytes.
    EXPECT_EQ(ReadTestFile(notALog), "a,b\n");
}

} // namespace
