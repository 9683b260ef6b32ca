// The radio link, read and write, driven through a fake serial link against the in-process radio,
// with the link's real timers. Each end is told as the dialogs tell it, unless a test says not.
#include "radio/ReadTransfer.h"
#include "radio/WriteTransfer.h"

#include "channels/ChannelTable.h"
#include "codeplug/CodeplugFile.h"
#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"
#include "messages/MessageTable.h"
#include "radio/PortProblem.h"
#include "radio/TransferEnd.h"
#include "support/StateCodeplug.h"
#include "support/FakeSerialLink.h"
#include "support/FreshState.h"
#include "support/ShownMessages.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

namespace {

// WaitShown and WaitFrames wait this long by default; whole transfers are given multiples of it.
constexpr int SlowStep = 3000;  // more than any single pause or timer of the link

// The reply to the n-th frame of a kind (counted from 1) never comes; with an address, the reply
// to the n-th frame of that kind at that address.
std::function<QByteArray(const TRadioFrame&)> DropReply(TFrameKind kind, int occurrence,
                                                        int address = -1)
{
    // The counter is shared by every copy of the returned function, so occurrence counts across
    // the whole transfer even when the function is copied into a combined tamper.
    auto seen = std::make_shared<int>(0);
    return [=](const TRadioFrame& frame) {
        // A negative address matches every frame; otherwise bytes 1 and 2 of the frame are read
        // big-endian, so a read request starting 'R', 0x03, 0xD8 matches 0x3D8, and a frame
        // shorter than 3 bytes never matches.
        const bool atAddress = address < 0
                               || (frame.Bytes.size() >= 3
                                   && ((static_cast<std::uint8_t>(frame.Bytes[1]) << 8)
                                       | static_cast<std::uint8_t>(frame.Bytes[2])) == address);
        // The counter only advances for frames of the kind at the address, and the empty reply
        // means the fake port delivers nothing for that frame.
        if (frame.Kind == kind && atAddress && ++*seen == occurrence)
            return QByteArray();
        // Every other frame gets the engine's own reply unchanged.
        return frame.Reply;
    };
}

// Tests assign the result to the fixture's radio before Make, so the fake link of the next
// transfer talks to a 6641 radio with only these faults.
TRadioEngine RadioWith(const std::function<void(TRadioFaults&)>& fault)
{
    TRadioFaults faults;
    fault(faults);
    return TRadioEngine("6641", faults);
}

// The row starts all 0xFF and takes at most the first 16 bytes: short text leaves 0xFF padding and
// longer input is cut off.
TRow RowOf(const QByteArray& bytes)
{
    TRow row;
    row.fill(0xFF);
    std::copy_n(bytes.constData(), std::min<qsizetype>(bytes.size(), 16), row.begin());
    return row;
}

// Each test starts from the fresh program state with the 6641 model, its default band and reset
// channel rows, so the codeplug written or compared is the same in every test.
class RadioLinkTest : public FreshStateTest {
protected:
    void SetUp() override
    {
        // The base setup runs first, since the model and band are set on the state it prepares.
        FreshStateTest::SetUp();
        SetCurrentModel(theAll(), *theMacList().FindByCode("6641"));
        SetBand(theAll(), theAll().CurModel->DefaultBand);
        theChannels().ResetChannelRows();
    }

    // A read, or a write of the program's codeplug as it is now, on the port named portName.
    template <class TTransfer>
    std::unique_ptr<TTransfer> Make()
    {
        // port keeps a raw pointer to the fake link after ownership moves into the transfer, so
        // frames and faults can be reached while the transfer lives.
        auto link = std::make_unique<FakeSerialLink>(radio);
        port = link.get();
        // COM1 names /dev/ttyUSB0 in the connection message below and COM3 opens /dev/ttyUSB2,
        // while names such as COM or COMA give a port name error.
        const TLinkPort linkPort = NamedPort(theAll().SettingsFolder, portName);
        std::unique_ptr<TTransfer> transfer;
        if constexpr (std::is_same_v<TTransfer, TReadTransfer>) {
            transfer = std::make_unique<TReadTransfer>(std::move(link), linkPort, theMacList(), theFrqList());
        } else {
            // The write is built from the state's document when Make runs, so tests store channels
            // and settings before they make a write.
            const TDocument document = StateDocument();
            transfer = std::make_unique<TWriteTransfer>(std::move(link), linkPort, document.Codeplug(),
                                                        document.UnreadableChannel(), theMacList(), theFrqList());
        }
        // With tellEnds the ended signal reaches ShowTransferEnd, as from a dialog; tests that
        // clear it check what the link shows on its own.
        if (tellEnds) {
            TRadioLink& radioLink = transfer->Link();
            QObject::connect(&radioLink, &TRadioLink::ended, &radioLink,
                             [&radioLink](TTransferOutcome outcome) { ShowTransferEnd(radioLink, outcome); });
        }
        return transfer;
    }
    // Owner keeps the transfer alive and Link points into it, so Link may only be used while Owner
    // holds the transfer.
    struct TAnyTransfer {
        std::shared_ptr<TTransferHooks> Owner;
        TRadioLink* Link = nullptr;
    };
    // Lets one loop drive a read and a write alike; the unique_ptr from Make converts into the
    // shared owner.
    TAnyTransfer MakeOfKind(TTransferKind kind)
    {
        if (kind == TTransferKind::Read) {
            std::shared_ptr<TReadTransfer> read = Make<TReadTransfer>();
            return {read, &read->Link()};
        }
        std::shared_ptr<TWriteTransfer> write = Make<TWriteTransfer>();
        return {write, &write->Link()};
    }
    // Shows the dialog and presses OK.
    template <class TTransfer>
    std::unique_ptr<TTransfer> Start()
    {
        // Tests that must tamper with the handshake call Make and set Tamper before pressing OK,
        // instead of using Start.
        auto transfer = Make<TTransfer>();
        transfer->Link().FormShow();
        transfer->Link().btnOkClick();
        return transfer;
    }

    std::vector<TMessage> Shown() const
    {
        // Every box these tests expect carries the Confirmation caption; the check runs on each
        // call and the messages come back without captions.
        for (const TShownMessage& m : box.Shown())
            EXPECT_EQ(m.Caption, theLanguage().Confirmation);
        return ShownMessages(box);
    }
    bool WaitShown(size_t count, int ms = SlowStep)
    {
        // Spins the event loop until count boxes were shown or ms passed; false on timeout, which
        // the callers' ASSERT_TRUE turns into a failure.
        return QTest::qWaitFor([&] { return box.Shown().size() >= count; }, ms);
    }
    int CountFrames(TFrameKind kind) const
    {
        // Counts the frames of one kind the newest fake port has logged, so port must be set by a
        // Make first.
        return static_cast<int>(std::count_if(port->Frames().begin(), port->Frames().end(),
                                               [kind](const TRadioFrame& f) { return f.Kind == kind; }));
    }
    bool WaitFrames(TFrameKind kind, int count, int ms = SlowStep)
    {
        return QTest::qWaitFor([&] { return CountFrames(kind) >= count; }, ms);
    }
    bool WaitFinished(TRadioLink& link, int ms = 4 * SlowStep)
    {
        // The link's step is polled while the event loop runs; 4 * SlowStep leaves room for a
        // whole transfer.
        return QTest::qWaitFor([&] { return link.LinkStep() == TRadioLink::StepFinished; }, ms);
    }

    // The connection message names the port and its device.
    static QString ComError() { return theLanguage().ComError + '\n' + theLanguage().LinkPort.arg("COM1 (/dev/ttyUSB0)"); }
    // The connection error as a plain information box; ComErrorQuestion below has the same text
    // with Retry and Cancel.
    TMessage ComErrorBox() const { return {ComError(), MsgInformation}; }
    TMessage ComErrorQuestion() const { return {ComError(), MsgRetryCancel}; }

    // The factory memory of a 6641 radio, matching the model SetUp selects, so a plain read or
    // write needs no setup.
    TRadioEngine radio{"6641"};
    QString portName = "COM1";
    bool tellEnds = true;  // as the dialogs do
    // Set by each Make to its newest fake link.
    FakeSerialLink* port = nullptr;
    // Records every box shown and hands out the queued answers.
    ScriptedMsgBox box;
};

// ---- handshake and identification --------------------------------------------------------------

TEST_F(RadioLinkTest, HandshakeGoesOnWhenEitherOfTwoAnswerBytesIsTheAcknowledge)
{
    const QByteArray nak(1, '\x15');
    // The program request is answered either with the acknowledge byte alone or with the refusal
    // byte followed by it, and both must let the link go on to identify.
    for (const QByteArray& answer : {QByteArray("\x06"), nak + '\x06'}) {
        SCOPED_TRACE(answer.toHex().toStdString());
        box.Clear();
        // An unknown model stops the read right after the identification.
        radio = RadioWith([](TRadioFaults& f) { f.IdentModelCode = "9999"; });
        auto transfer = Make<TReadTransfer>();
        // Only the reply to the program request is replaced; every other frame gets the engine's
        // reply.
        port->Tamper = [&](const TRadioFrame& frame) {
            return frame.Kind == TFrameKind::ProgramRequest ? answer : frame.Reply;
        };
        transfer->Link().FormShow();
        transfer->Link().btnOkClick();
        ASSERT_TRUE(WaitShown(1));
        EXPECT_EQ(Shown(), (std::vector<TMessage>{{theLanguage().ModError, MsgInformation}}));
        // Exactly one identify request shows the handshake went on once and was not retried.
        EXPECT_EQ(CountFrames(TFrameKind::Identify), 1);
    }
}

TEST_F(RadioLinkTest, RefusedHandshakeAsksAfterTheReplyTimerAndRetryStartsOver)
{
    // The refusal of the program request is answered like a missing reply: the link waits for its
    // reply timer before asking.
    radio = RadioWith([](TRadioFaults& f) { f.RefuseProgramRequest = true; });
    // The first question is answered Retry and the second Cancel.
    box.Answer({MsgResultRetry, MsgResultCancel});
    auto transfer = Make<TReadTransfer>();
    transfer->Link().FormShow();
    QElapsedTimer clock;
    clock.start();
    transfer->Link().btnOkClick();
    // The check below allows 1450 ms: the 500 ms pause before the handshake plus the 1000 ms reply
    // timer, less 50 ms of timer slack.
    ASSERT_TRUE(WaitShown(1));
    // 500 ms before the handshake, then the full reply timer.
    EXPECT_GE(clock.elapsed(), 1450);
    EXPECT_EQ(CountFrames(TFrameKind::Identify), 0);
    ASSERT_TRUE(WaitShown(2, 2 * SlowStep));
    EXPECT_EQ(Shown(), (std::vector<TMessage>{ComErrorQuestion(), ComErrorQuestion()}));
    // Retry sent the handshake again, and Cancel stopped after the second refusal.
    EXPECT_EQ(CountFrames(TFrameKind::ProgramRequest), 2);
    EXPECT_TRUE(transfer->Link().OkEnabled()) << "Cancel gives OK back";
}

TEST_F(RadioLinkTest, UnknownModelOnReadChangesNothing)
{
    // "66X1" is a code the catalog does not know.
    radio = RadioWith([](TRadioFaults& f) { f.IdentModelCode = "66X1"; });
    const TCodeplug before = StateCodeplug();
    auto transfer = Start<TReadTransfer>();
    ASSERT_TRUE(WaitShown(1));
    // The extra 300 ms lets anything the link would do after the message show up before the
    // checks.
    QTest::qWait(300);
    EXPECT_EQ(Shown(), (std::vector<TMessage>{{theLanguage().ModError, MsgInformation}}));
    EXPECT_EQ(CountFrames(TFrameKind::Acknowledge), 0) << "no worker started";
    // Besides the codeplug staying as it was, OK stays disabled and the read reports no success.
    EXPECT_EQ(StateCodeplug(), before);
    EXPECT_FALSE(transfer->Link().OkEnabled());
    EXPECT_FALSE(transfer->ReadSucceeded());
}

TEST_F(RadioLinkTest, WriteMatchesTheRadioModelFirst)
{
    // A 32-channel model "7777" is added to the catalog; a radio that identifies as it is refused
    // outright with ModError and no question.
    TMacType wide = *theMacList().FindByCode("6641");
    wide.Code = "7777";
    wide.ChannelCount = 32;
    theMacList().Add(wide);
    const QString& force = theLanguage().ModforceModels;
    // The radio's model name comes first and the program's second; an unknown code such as 9999
    // appears as the code itself.
    const TMessage forceVhf{force.arg("K-640(VHF)", "K-640(UHF)"), MsgYesNoDefaultNo};
    const struct {
        const char* RadioCode;
        std::initializer_list<int> Answers;
        std::vector<TMessage> Messages;
        bool Writes;
    } cases[] = {
        {"6641", {}, {}, true},
        {"5641", {MsgResultYes}, {forceVhf}, true},
        {"5641", {MsgResultNo}, {forceVhf}, false},
        {"5641", {}, {forceVhf}, false},  // nobody answers: the box's own answer is No
        {"9999", {MsgResultYes}, {{force.arg("9999", "K-640(UHF)"), MsgYesNoDefaultNo}}, true},
        {"7777", {}, {{theLanguage().ModError, MsgInformation}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.RadioCode);
        box.Clear();
        box.Answer(c.Answers);
        radio = RadioWith([&](TRadioFaults& f) { f.IdentModelCode = c.RadioCode; });
        auto transfer = Start<TWriteTransfer>();
        ASSERT_TRUE(WaitFrames(TFrameKind::Identify, 1));
        // A write that should not come is only awaited 500 ms, long enough to show none follows
        // the answer.
        const bool wrote = WaitFrames(TFrameKind::Write, 1, c.Writes ? SlowStep : 500);
        EXPECT_EQ(wrote, c.Writes);
        EXPECT_EQ(Shown(), c.Messages);
        if (!c.Writes) {
            EXPECT_FALSE(transfer->Link().OkEnabled());
        }
        // Ended in the middle of the write: the worker goes with it.
    }
}

// A link whose owner answers its questions asks nobody else: both questions reach the owner's
// answer with their kind, and that answer decides as the box's would.
TEST_F(RadioLinkTest, ALinkWithItsOwnAnswerAsksNoPresenter)
{
    // Nothing routes ended to a dialog, so any box shown would come from the link itself, and none
    // may.
    tellEnds = false;
    const TMessage forceVhf{theLanguage().ModforceModels.arg("K-640(VHF)", "K-640(UHF)"), MsgYesNoDefaultNo};
    const struct {
        const char* Name;
        std::function<void(TRadioFaults&)> Fault;
        std::vector<int> Answers;
        std::vector<TMessage> Asked;
        TTransferOutcome Outcome;
        int ProgramRequests;
    } cases[] = {
        {"other model, Yes", [](TRadioFaults& f) { f.IdentModelCode = "5641"; }, {MsgResultYes}, {forceVhf},
         TTransferOutcome::Done, 1},
        {"other model, No", [](TRadioFaults& f) { f.IdentModelCode = "5641"; }, {MsgResultNo}, {forceVhf},
         TTransferOutcome::NotForced, 1},
        {"no answer, Retry then Cancel", [](TRadioFaults& f) { f.IgnoreProgramRequest = true; },
         {MsgResultRetry, MsgResultCancel}, {ComErrorQuestion(), ComErrorQuestion()}, TTransferOutcome::NoAnswer, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        box.Clear();
        radio = RadioWith(c.Fault);
        auto transfer = Make<TWriteTransfer>();
        std::vector<TMessage> asked;
        // The callback records each question and hands out the next scripted answer; the answers
        // are copied into it, so each case starts with its own list.
        transfer->Link().SetAnswer([&asked, answers = c.Answers](const QString& text, int kind) mutable {
            asked.push_back({text, kind});
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
        // The spy keeps the outcome argument of every ended signal for the check below.
        QSignalSpy ends(&transfer->Link(), &TRadioLink::ended);
        transfer->Link().FormShow();
        transfer->Link().btnOkClick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ends.isEmpty(); }, 4 * SlowStep));
        EXPECT_EQ(ends.first().at(0).value<TTransferOutcome>(), c.Outcome);
        EXPECT_EQ(asked, c.Asked);
        EXPECT_EQ(CountFrames(TFrameKind::ProgramRequest), c.ProgramRequests);
        // The streamed text is only evaluated when the expectation fails, so front() is called
        // only on a non-empty list.
        EXPECT_TRUE(box.Shown().empty()) << box.Shown().front().Text.toStdString();
        // Closing the dialog ends the transfer before the next case makes a new one.
        transfer->Link().FormClose();
    }
}

// ---- the port ----------------------------------------------------------------------------------

TEST_F(RadioLinkTest, PortThatCannotBeOpenedClosesTheDialogLater)
{
    const struct {
        const char* ComPort;
        bool Refused;
        bool ErrorShownBefore;
        bool Message;
    } cases[] = {
        {"COM", false, false, true},
        {"COMA", false, false, true},
        {"COM1", true, false, true},
        // An earlier showing of the dialog ended with a message: this one is reported all the same.
        {"COM1", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ComPort) + (c.Refused ? " refused" : ""));
        box.Clear();
        portName = c.ComPort;
        auto transfer = Make<TReadTransfer>();
        // Set after Make and before FormShow, the moment the port is opened.
        port->FailOpen = c.Refused;
        if (c.ErrorShownBefore) {
            // The first showing fails and shows its message; clearing the box leaves only what the
            // second showing reports.
            transfer->Link().FormShow();
            box.Clear();
        }
        QSignalSpy close(&transfer->Link(), &TRadioLink::closeRequested);
        transfer->Link().FormShow();
        EXPECT_EQ(Shown().size(), c.Message ? 1u : 0u);
        if (c.Message) {
            // A device that exists says why it failed; a name without one says it is no port name.
            const QString why = c.Refused ? PortOpenProblem("/dev/ttyUSB0") : theLanguage().PortNameInvalid.arg(c.ComPort);
            const TMessage expected{theLanguage().LPortError + '\n' + why, MsgInformation};
            EXPECT_EQ(Shown().front(), expected);
        }
        // The close request comes later: none within 200 ms, then one within a further 400 ms.
        QTest::qWait(200);
        EXPECT_EQ(close.count(), 0);
        EXPECT_TRUE(close.wait(400));
    }
}

TEST_F(RadioLinkTest, OpensTheDeviceOfThePortName)
{
    portName = "COM3";
    auto transfer = Make<TWriteTransfer>();
    transfer->Link().FormShow();
    // COM3 opens /dev/ttyUSB2, just as COM1 names /dev/ttyUSB0 in the connection message.
    EXPECT_EQ(port->OpenedDevice(), "/dev/ttyUSB2");
    EXPECT_TRUE(port->IsOpen());
    transfer->Link().FormClose();
    // Closing the dialog closes the port.
    EXPECT_FALSE(port->IsOpen());
}

// A USB-serial adapter would hold each short reply for its latency timer: every transfer asks
// the open port for low latency, and a port that did not open is asked nothing.
TEST_F(RadioLinkTest, OpeningThePortAsksItForLowLatency)
{
    auto write = Make<TWriteTransfer>();
    write->Link().FormShow();
    // Each Make creates a new fake port, so the count starts at zero for every transfer and 1
    // means asked once.
    EXPECT_EQ(port->LowLatencyAsked, 1);
    write->Link().FormClose();

    auto read = Make<TReadTransfer>();
    read->Link().FormShow();
    EXPECT_EQ(port->LowLatencyAsked, 1);
    read->Link().FormClose();

    auto refused = Make<TReadTransfer>();
    port->FailOpen = true;
    refused->Link().FormShow();
    // A port that failed to open is asked nothing.
    EXPECT_EQ(port->LowLatencyAsked, 0);
    // The refused open showed a port error, which is cleared here.
    box.Clear();
}

// ---- replies that do not come ------------------------------------------------------------------

TEST_F(RadioLinkTest, ShortReadReplyAsksAfterTheReplyTimerAndRetryStartsOver)
{
    // The short reply never completes, so the link waits out its reply timer as if nothing came.
    radio = RadioWith([](TRadioFaults& f) { f.ShortReadReply = true; });
    box.Answer({MsgResultRetry});
    auto transfer = Start<TReadTransfer>();
    ASSERT_TRUE(WaitFrames(TFrameKind::Read, 1));
    // Counted before the wait so any acknowledge sent after the timeout would show the worker was
    // resumed.
    const int acksBefore = CountFrames(TFrameKind::Acknowledge);
    // At 800 ms the 1000 ms reply timer has not fired yet.
    QTest::qWait(800);
    EXPECT_TRUE(box.Shown().empty()) << "the reply timer runs for a full second";
    ASSERT_TRUE(WaitShown(1));
    EXPECT_EQ(Shown(), std::vector<TMessage>{ComErrorQuestion()});
    EXPECT_EQ(CountFrames(TFrameKind::Acknowledge), acksBefore) << "the worker was not resumed";
    // Retry starts again from the handshake, so a second program request follows.
    EXPECT_TRUE(WaitFrames(TFrameKind::ProgramRequest, 2));
}

TEST_F(RadioLinkTest, UnansweredAcknowledgeFailsTheRunOnce)
{
    for (const TTransferKind kind : {TTransferKind::Read, TTransferKind::Write}) {
        SCOPED_TRACE(kind == TTransferKind::Read ? "read" : "write");
        box.Clear();
        // A fresh radio each time, since the previous iteration changed its memory.
        radio = TRadioEngine("6641");
        const TAnyTransfer transfer = MakeOfKind(kind);
        TRadioLink* link = transfer.Link;
        // Only the first acknowledge goes unanswered; every other frame gets its reply.
        port->Tamper = DropReply(TFrameKind::Acknowledge, 1);
        link->FormShow();
        link->btnOkClick();
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(WaitFinished(*link));
        EXPECT_GE(clock.elapsed(), 1000) << "the acknowledge is awaited like a reply";
        EXPECT_EQ(Shown(), std::vector<TMessage>{ComErrorBox()});
        // The run is not counted as complete, and the plain box offers no retry.
        EXPECT_FALSE(link->RunCompleted());
    }
}

// ---- line errors -------------------------------------------------------------------------------

TEST_F(RadioLinkTest, ReadRetriesSilentlyAfterTheFirstLineErrorOnly)
{
    // First line error during the handshake: a new attempt 500 ms later, no message.
    radio = RadioWith([](TRadioFaults& f) { f.IgnoreProgramRequest = true; });
    // The ignored program request leaves the link waiting, so the line error below comes in during
    // the handshake.
    auto transfer = Start<TReadTransfer>();
    ASSERT_TRUE(WaitFrames(TFrameKind::ProgramRequest, 1));
    // The fake port reports a line error while the link waits.
    port->InjectLineError();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(WaitFrames(TFrameKind::WakeUp, 2));
    // 950 ms is the 500 ms retry pause plus the 500 ms pause before the handshake, less 50 ms of
    // slack.
    EXPECT_GE(clock.elapsed(), 500 + 500 - 50);
    EXPECT_TRUE(box.Shown().empty());

    // The second: the reply timer asks within a second.
    ASSERT_TRUE(WaitFrames(TFrameKind::ProgramRequest, 2));
    // The silent retry is used up, so this error leaves the reply timer to ask.
    port->InjectLineError();
    clock.restart();
    ASSERT_TRUE(WaitShown(1));
    // The question comes within the 1000 ms reply timer plus 200 ms of slack.
    EXPECT_LE(clock.elapsed(), 1200);
    EXPECT_EQ(Shown(), std::vector<TMessage>{ComErrorQuestion()});
}

TEST_F(RadioLinkTest, FirstLineErrorDuringTheReadTransferStartsOverSilently)
{
    // The first fails the waiting exchange and the read starts over, silently, and completes.
    auto transfer = Start<TReadTransfer>();
    // The third read gets no reply, so the line error below comes in while an exchange waits.
    port->Tamper = DropReply(TFrameKind::Read, 3);
    ASSERT_TRUE(WaitFrames(TFrameKind::Read, 3));
    port->InjectLineError();
    ASSERT_TRUE(WaitFinished(transfer->Link()));
    // The read's result is only final once the link has finished, and the restart needs a whole
    // read again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return transfer->ReadSucceeded(); }, 3 * SlowStep));
    EXPECT_EQ(Shown(), (std::vector<TMessage>{{theLanguage().ReadOk, MsgInformation}}));
    // The original run and the silent restart.
    EXPECT_EQ(CountFrames(TFrameKind::ProgramRequest), 2);
}

TEST_F(RadioLinkTest, SecondReadLineErrorDuringTheTransferFailsTheRunWithoutQuestion)
{
    // The first line error, during the handshake, has used up the silent retry.
    const auto dropHandshake = DropReply(TFrameKind::ProgramRequest, 1);
    const auto dropRead = DropReply(TFrameKind::Read, 3);
    auto transfer = Make<TReadTransfer>();
    // Program requests go to one counter and every other frame to the read dropper, which passes
    // anything but reads through unchanged.
    port->Tamper = [=](const TRadioFrame& frame) {
        return frame.Kind == TFrameKind::ProgramRequest ? dropHandshake(frame) : dropRead(frame);
    };
    transfer->Link().FormShow();
    transfer->Link().btnOkClick();
    ASSERT_TRUE(WaitFrames(TFrameKind::ProgramRequest, 1));
    // This first line error, during the handshake, takes the silent retry.
    port->InjectLineError();
    ASSERT_TRUE(WaitFrames(TFrameKind::Read, 3));
    // The second comes during the transfer and fails the run at once.
    port->InjectLineError();
    ASSERT_TRUE(WaitShown(1));
    // Waits past another reply timer to show no question follows the box.
    QTest::qWait(1300);
    EXPECT_EQ(Shown(), std::vector<TMessage>{ComErrorBox()});
    EXPECT_EQ(transfer->Link().LinkStep(), TRadioLink::StepFinished);
    EXPECT_FALSE(transfer->ReadSucceeded());
    EXPECT_FALSE(transfer->Link().OkEnabled());
}

// A write cut short shows one box, the one that says how the radio was left, even while that box
// is open when the link's own failure comes in.
TEST_F(RadioLinkTest, WriteLineErrorShowsOnlyThePartlyWrittenRadioAndGivesOkBack)
{
    // Each box stays open 300 ms, so the link's own failure arrives while the partly written box
    // is still up.
    box.HoldEveryBoxOpen(300);
    auto transfer = Start<TWriteTransfer>();
    // The fifth write goes unanswered, leaving rows in the radio when the line error comes.
    port->Tamper = DropReply(TFrameKind::Write, 5);
    ASSERT_TRUE(WaitFrames(TFrameKind::Write, 5));
    port->InjectLineError();
    ASSERT_TRUE(WaitFinished(transfer->Link()));
    // Time for a second box to appear, if one would.
    QTest::qWait(1200);
    EXPECT_EQ(Shown(), (std::vector<TMessage>{{theLanguage().PartlyWritten, MsgInformation}}));
    EXPECT_TRUE(transfer->Link().OkEnabled());
    // No write goes out after the unanswered fifth.
    EXPECT_EQ(CountFrames(TFrameKind::Write), 5);
    // The port still works: the radio is taken out of programming mode.
    EXPECT_EQ(CountFrames(TFrameKind::End), 1);
}

TEST_F(RadioLinkTest, WriteCutShortByClosingTellsTheCancelledWriteAndEndsProgramming)
{
    struct Case { const char* what; int writesBeforeClosing; bool partly; };
    const Case cases[] = {
        {"closed before any row went out", 0, false},
        {"closed in the middle of the rows", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.Clear();
        // The eight answered frames are the wake-up, the program request, the identify request,
        // the acknowledge and four writes, the order the wire check in
        // WriteSendsEveryRowAndTheRadioHoldsThem shows.
        radio = RadioWith([](TRadioFaults& f) { f.SilentAfterFrames = 8; });  // 4 rows answered
        auto transfer = Start<TWriteTransfer>();
        // With zero, the dialog closes right after OK, before any row goes out.
        if (c.writesBeforeClosing > 0) {
            ASSERT_TRUE(WaitFrames(TFrameKind::Write, c.writesBeforeClosing));
        }
        QElapsedTimer clock;
        clock.start();
        transfer->Link().FormClose();
        // Closing returns within 500 ms and does not wait for the silent radio.
        EXPECT_LT(clock.elapsed(), 500);
        // Waits past TryTimeMs so a late box or end frame would be seen.
        QTest::qWait(TryTimeMs + 200);
        const std::vector<TMessage> expected = c.partly
            ? std::vector<TMessage>{{theLanguage().WriteCancelled, MsgInformation}} : std::vector<TMessage>{};
        EXPECT_EQ(Shown(), expected);
        // The radio is taken out of programming mode only when rows went out.
        EXPECT_EQ(CountFrames(TFrameKind::End), c.partly ? 1 : 0);
    }
}

// ---- telling the end ---------------------------------------------------------------------------

// The link reports how each attempt ended and leaves telling it to whoever receives that: run
// without a dialog, it shows no message of its own for any end.
TEST_F(RadioLinkTest, LinkWithoutDialogShowsNoMessageForAnyEnd)
{
    // Nothing routes ended to ShowTransferEnd, so every outcome must come and go without a box.
    tellEnds = false;
    const struct {
        const char* Name;
        TTransferKind Kind;
        std::function<void(TRadioFaults&)> Fault;
        bool PortFails;
        TTransferOutcome Outcome;
    } cases[] = {
        {"read", TTransferKind::Read, [](TRadioFaults&) {}, false, TTransferOutcome::Done},
        {"write", TTransferKind::Write, [](TRadioFaults&) {}, false, TTransferOutcome::Done},
        {"port refused", TTransferKind::Read, [](TRadioFaults&) {}, true, TTransferOutcome::PortFailed},
        {"unknown model", TTransferKind::Read, [](TRadioFaults& f) { f.IdentModelCode = "9999"; }, false,
         TTransferOutcome::WrongModel},
        {"read hang-up", TTransferKind::Read, [](TRadioFaults& f) { f.HangUpAfterFrames = 12; }, false,
         TTransferOutcome::LineFailed},
        {"write refused", TTransferKind::Write, [](TRadioFaults& f) { f.RefuseWrites = true; }, false,
         TTransferOutcome::NothingWritten},
        {"write hang-up", TTransferKind::Write, [](TRadioFaults& f) { f.HangUpAfterFrames = 12; }, false,
         TTransferOutcome::PartlyWritten},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        box.Clear();
        radio = RadioWith(c.Fault);
        const TAnyTransfer transfer = MakeOfKind(c.Kind);
        // Set before FormShow, which opens the port.
        port->FailOpen = c.PortFails;
        QSignalSpy ends(transfer.Link, &TRadioLink::ended);
        transfer.Link->FormShow();
        // A refused port ends the attempt already in FormShow, so OK is only pressed when no end
        // came yet.
        if (ends.isEmpty())
            transfer.Link->btnOkClick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ends.isEmpty(); }, 4 * SlowStep));
        EXPECT_EQ(ends.first().at(0).value<TTransferOutcome>(), c.Outcome);
        // Waits CloseTimeMs so a delayed box would still be caught.
        QTest::qWait(CloseTimeMs);
        // The streamed text is only evaluated on failure, so front() is called only on a non-empty
        // list.
        EXPECT_TRUE(box.Shown().empty()) << box.Shown().front().Text.toStdString();
    }
}

// ---- complete transfers ------------------------------------------------------------------------

class CompleteTransferTest : public RadioLinkTest {
protected:
    // Stored as channels 1 and 3 by the complete transfer tests; NoTx's Tx of -1.0 comes back as
    // -1.0 from a read.
    const TChannel First{460.05, 460.1, {}, "D023N", 1, 0, 0, 1, 1};
    const TChannel NoTx{455.00625, -1.0, "67.0", {}, 0, 1, 1, 0, 0};
};

TEST_F(CompleteTransferTest, ReadFillsTheCodeplugFromTheRadio)
{
    // Rows 0x3D0 and the like: 16 channels, 39 gap rows.
    TRow row;
    // The same row is reused: each Encode or BlankRow call fills it again before the next SetRow
    // copies it in.
    TBWriteRead::EncodeChannel(row, First);
    radio.SetRow(0x10, row);
    TBWriteRead::BlankRow(row);
    radio.SetRow(0x20, row);
    TBWriteRead::EncodeChannel(row, NoTx);
    radio.SetRow(0x30, row);
    // The four message rows take text of 3, 0, 16 and 4 bytes; RowOf pads each with 0xFF.
    radio.SetRow(0x380, RowOf("ABC"));
    radio.SetRow(0x390, RowOf({}));
    radio.SetRow(0x3A0, RowOf("0123456789ABCDEF"));
    radio.SetRow(0x3B0, RowOf("GHIJ"));
    radio.SetRow(0x3C0, RowOf(QByteArray::fromHex("02" "0c" "01" "06")));  // squelch 12: out of range
    TBWriteRead::EncodeBand(row, 99, "5641");  // a band code the list does not know
    radio.SetRow(0x3D0, row);
    TFun settings2;
    settings2.Voice = 0;
    settings2.FM = 2;  // out of range
    TBWriteRead::EncodeSettings2(row, settings2);
    radio.SetRow(0x2B0, row);
    // The program's model is switched to 5641, so the state check below shows the read changed
    // nothing.
    SetCurrentModel(theAll(), *theMacList().FindByCode("5641"));
    const TCodeplug before = StateCodeplug();

    auto transfer = Make<TReadTransfer>();
    QSignalSpy maximum(&transfer->Link(), &TRadioLink::progressMaximumChanged);
    QSignalSpy progress(&transfer->Link(), &TRadioLink::progressChanged);
    QSignalSpy close(&transfer->Link(), &TRadioLink::closeRequested);
    transfer->Link().FormShow();
    transfer->Link().btnOkClick();
    ASSERT_TRUE(close.wait(4 * SlowStep));

    EXPECT_EQ(Shown(), (std::vector<TMessage>{{theLanguage().ReadOk, MsgInformation}}));
    EXPECT_TRUE(transfer->ReadSucceeded());
    EXPECT_EQ(StateCodeplug(), before) << "the read gives its codeplug and changes nothing";
    const TCodeplug& read = transfer->Codeplug();
    // The model comes from the identification, 6641, while ModelCode keeps the 5641 written in the
    // band row.
    EXPECT_EQ(read.Model, theMacList().FindByCode("6641"));
    EXPECT_EQ(read.ModelCode, "5641") << "the band row's model code";
    // The unknown band code 99 gives the first band, 27 to 72 MHz, the same band the factory test
    // gives an unknown model.
    EXPECT_EQ(read.Band, " 27 -  72MHz");
    // Stamp is empty, and Line2 joins the 16 bytes at 0x3A0 with the 4 at 0x3B0.
    EXPECT_EQ(read.Stamp, "");
    EXPECT_EQ(read.Message.Line1, "ABC");
    EXPECT_EQ(read.Message.Line2, "0123456789ABCDEFGHIJ");
    // Squelch 12 and FM 2 are out of range and come back as 5 and 0; the other settings come from
    // the rows as written.
    EXPECT_EQ(read.Fun.Squelch, 5);
    EXPECT_EQ(read.Fun.BattSave, 1);
    EXPECT_EQ(read.Fun.BeepTone, 0);
    EXPECT_EQ(read.Fun.TxTimeout, 6);
    EXPECT_EQ(read.Fun.Voice, 0);
    EXPECT_EQ(read.Fun.FM, 0);

    // The expected channels are decoded from the radio's own rows at 0x10..0x100, empty where a
    // row does not decode.
    std::vector<std::optional<TChannel>> staged(16);
    for (int k = 1; k <= 16; ++k) {
        TChannel channel;
        if (TBWriteRead::DecodeChannel(radio.Row(16 * k), channel))
            staged[static_cast<size_t>(k - 1)] = channel;
    }
    EXPECT_EQ(read.Channels, staged);
    ASSERT_TRUE(staged[0] && staged[2]);
    EXPECT_EQ(staged[0]->Encode, "D023N");
    EXPECT_EQ(staged[2]->Tx, -1.0);
    EXPECT_FALSE(staged[1]) << "a blank row stages no channel";
    ASSERT_FALSE(maximum.isEmpty());
    // The bar's maximum and its last value agree, so the read ended with the bar full.
    EXPECT_EQ(maximum.last().at(0).toInt(), 22);
    EXPECT_EQ(progress.last().at(0).toInt(), 22);

    // Taken as the main window takes it, the model and the band are in force with their edges.
    StateDocument().Replace(read);
    // Replace takes the read codeplug in as the main window does, and the model, its name and the
    // band edges follow from it.
    EXPECT_EQ(theAll().CurModel, theMacList().FindByCode("6641"));
    EXPECT_EQ(theAll().ModelName, "K-640(UHF)");
    EXPECT_EQ(theAll().BandMinFreq, 27.0);
    EXPECT_EQ(theAll().BandMaxFreq, 72.0);

    std::vector<int> addresses;
    // The address of each read frame is taken from bytes 1 and 2, big-endian.
    for (const TRadioFrame& frame : port->Frames()) {
        if (frame.Kind == TFrameKind::Read)
            addresses.push_back((static_cast<std::uint8_t>(frame.Bytes[1]) << 8)
                                | static_cast<std::uint8_t>(frame.Bytes[2]));
    }
    // Reads go in 8-byte halves: rows 0x000 to 0x10F, then 0x380 to 0x3DF, and the two halves of
    // 0x2B0 last.
    std::vector<int> expected;
    for (int address = 0; address <= 0x10F; address += 8)
        expected.push_back(address);
    for (int address = 0x380; address <= 0x3DF; address += 8)
        expected.push_back(address);
    expected.insert(expected.end(), {0x2B0, 0x2B8});
    EXPECT_EQ(addresses, expected);
    // The read ends by taking the radio out of programming mode.
    EXPECT_EQ(port->Frames().back().Kind, TFrameKind::End);
}

TEST_F(CompleteTransferTest, WriteSendsEveryRowAndTheRadioHoldsThem)
{
    theChannels().StoreChannel(1, First);
    theChannels().StoreChannel(3, NoTx);
    // Line1 has 20 characters, split 16 and 4 over rows 0x380 and 0x390; Line2 has 32, filling
    // 0x3A0 and 0x3B0.
    theEnMsg().Line1 = "0123456789ABCDEFGHIJ";
    theEnMsg().Line2 = "abcdefghijklmnopqrstuvwxyz012345";
    theFun().Squelch = 3;
    SetBand(theAll(), "450 - 470MHz");
    // A copy of the radio before the write, to show that rows outside the write keep their
    // content.
    const TRadioEngine before = radio;
    const TCodeplug program = StateCodeplug();

    auto transfer = Make<TWriteTransfer>();
    QSignalSpy maximum(&transfer->Link(), &TRadioLink::progressMaximumChanged);
    QSignalSpy progress(&transfer->Link(), &TRadioLink::progressChanged);
    QSignalSpy close(&transfer->Link(), &TRadioLink::closeRequested);
    transfer->Link().FormShow();
    transfer->Link().btnOkClick();
    ASSERT_TRUE(WaitFinished(transfer->Link()));

    EXPECT_EQ(Shown(), (std::vector<TMessage>{{theLanguage().WriteOk, MsgInformation}}));
    EXPECT_TRUE(transfer->Link().OkEnabled());
    ASSERT_FALSE(maximum.isEmpty());
    EXPECT_EQ(maximum.last().at(0).toInt(), 22);
    // The bar reaches 22 and is then set back to 0, with the dialog left open for the next radio.
    EXPECT_EQ(progress.at(progress.size() - 2).at(0).toInt(), 22);
    EXPECT_EQ(progress.last().at(0).toInt(), 0);
    QTest::qWait(400);
    EXPECT_EQ(close.count(), 0) << "the write dialog stays open for the next radio";
    EXPECT_EQ(StateCodeplug(), program);

    // The rows in the radio.
    TRow row;
    TBWriteRead::BlankRow(row);
    EXPECT_EQ(radio.Row(0x00), row);
    TBWriteRead::EncodeChannel(row, First);
    EXPECT_EQ(radio.Row(0x10), row);
    TBWriteRead::BlankRow(row);
    EXPECT_EQ(radio.Row(0x20), row);
    TBWriteRead::EncodeChannel(row, NoTx);
    EXPECT_EQ(radio.Row(0x30), row);
    EXPECT_EQ(radio.Row(0x380), RowOf("0123456789ABCDEF"));
    EXPECT_EQ(radio.Row(0x390), RowOf("GHIJ"));
    EXPECT_EQ(radio.Row(0x3A0), RowOf("abcdefghijklmnop"));
    EXPECT_EQ(radio.Row(0x3B0), RowOf("qrstuvwxyz012345"));
    EXPECT_EQ(radio.Row(0x3C0), RowOf(QByteArray::fromHex("03" "03" "01" "06")));
    // 244 is 0xF4, the band code the factory test expects for the 6641 band of 450 to 470 MHz.
    TBWriteRead::EncodeBand(row, 244, "6641");
    EXPECT_EQ(radio.Row(0x3D0), row);
    TBWriteRead::EncodeSettings2(row, theFun());
    EXPECT_EQ(radio.Row(0x2B0), row);
    // Rows 0x110 to 0x37F are not written, apart from the settings row at 0x2B0.
    for (int address = 0x110; address < 0x380; address += 16) {
        if (address != 0x2B0) {
            EXPECT_EQ(radio.Row(address), before.Row(address)) << "gap row " << address;
        }
    }
    // The 16-channel model writes no bitmap rows, so 0x2C0 keeps its old content.
    EXPECT_EQ(radio.Row(0x2C0), before.Row(0x2C0)) << "no bitmap rows for 16 channels";

    // The bytes on the wire, in order.
    const auto frame = [&](char command, int address) {
        // Each expected frame is the command, the big-endian address, the count 0x08 and the 8
        // bytes the radio now holds there, taken from the row at address & ~0xF at offset address
        // & 0x8: 0x3D8 gives row 0x3D0, offset 8.
        QByteArray bytes;
        bytes += command;
        bytes += char(address >> 8);
        bytes += char(address & 0xFF);
        bytes += '\x08';
        const TRow held = radio.Row(address & ~0xF);
        return bytes + QByteArray(reinterpret_cast<const char*>(held.data()) + (address & 0x8), 8);
    };
    // The handshake exactly as sent: wake-up, program word, wake-up as the identify request, then
    // the acknowledge.
    QList<QByteArray> expected{"\x02", "PROGRAM", "\x02", "\x06"};
    for (int address = 0; address <= 0x10F; address += 8)
        expected.append(frame('W', address));
    for (int address = 0x380; address <= 0x3DF; address += 8)
        expected.append(frame('W', address));
    // The two settings halves go last, with the 'Y' command.
    expected.append(frame('Y', 0x2B0));
    expected.append(frame('Y', 0x2B8));
    // The end frame closes the session after the last row.
    expected.append("E");
    QList<QByteArray> sent;
    for (const TRadioFrame& f : port->Frames())
        sent.append(f.Bytes);
    EXPECT_EQ(sent, expected);
}

TEST_F(CompleteTransferTest, FailureAfterTheProgressBarIsFullReportsNoSuccess)
{
    // A stored channel makes sure the write has channel rows with content.
    theChannels().StoreChannel(1, First);
    const struct {
        TTransferKind Kind;
        TFrameKind Frame;
        int Address;
    } cases[] = {
        {TTransferKind::Read, TFrameKind::Read, 0x3D8},            // band row
        {TTransferKind::Write, TFrameKind::SettingsWrite, 0x2B8},  // settings row 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Address);
        box.Clear();
        // Cleared each time so the check below shows the failed run did not mark the program state
        // modified.
        theAll().Modified = false;
        radio = TRadioEngine("6641");
        const TAnyTransfer transfer = MakeOfKind(c.Kind);
        TRadioLink* link = transfer.Link;
        // Drops the reply to the frame at the case's address, which comes after the bar already
        // reads 22.
        port->Tamper = DropReply(c.Frame, 1, c.Address);
        QSignalSpy progress(link, &TRadioLink::progressChanged);
        link->FormShow();
        link->btnOkClick();
        ASSERT_TRUE(WaitShown(1, 4 * SlowStep));
        EXPECT_EQ(Shown(), std::vector<TMessage>{ComErrorQuestion()});
        // A full bar alone does not count as success.
        EXPECT_EQ(progress.last().at(0).toInt(), 22) << "the bar was already full";
        EXPECT_FALSE(link->RunCompleted());
        EXPECT_FALSE(theAll().Modified);
    }
}

TEST_F(CompleteTransferTest, HangUpDuringReadFailsItAndANewDialogReads)
{
    // The line dies after the twelfth frame, in the middle of the read.
    radio = RadioWith([](TRadioFaults& f) { f.HangUpAfterFrames = 12; });
    auto transfer = Start<TReadTransfer>();
    ASSERT_TRUE(WaitFinished(transfer->Link()));
    EXPECT_EQ(Shown(), std::vector<TMessage>{ComErrorBox()});
    EXPECT_FALSE(transfer->ReadSucceeded());
    // A failed read leaves the program state unmodified.
    EXPECT_FALSE(theAll().Modified);

    // The cable is back; the user closes the dialog and reads again. No question came between.
    transfer.reset();
    // A fresh radio stands for the cable being back, and a new dialog reads it from the start.
    radio = TRadioEngine("6641");
    transfer = Start<TReadTransfer>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return transfer->ReadSucceeded(); }, 4 * SlowStep));
    EXPECT_EQ(Shown(), (std::vector<TMessage>{ComErrorBox(), {theLanguage().ReadOk, MsgInformation}}));
}

TEST_F(CompleteTransferTest, HangUpDuringWriteFailsItAndOkWritesAgain)
{
    // The same hang-up during a write leaves some rows in the radio.
    radio = RadioWith([](TRadioFaults& f) { f.HangUpAfterFrames = 12; });
    auto transfer = Start<TWriteTransfer>();
    ASSERT_TRUE(WaitFinished(transfer->Link()));
    // One message, in place of the link's own: rows went out before the line died.
    const TMessage partly{theLanguage().PartlyWritten, MsgInformation};
    EXPECT_EQ(Shown(), std::vector<TMessage>{partly});
    EXPECT_TRUE(transfer->Link().OkEnabled());

    // The cable is back: OK opens the port again. No question came between.
    radio = TRadioEngine("6641");
    // OK on the same dialog opens the port again and runs the whole write anew.
    transfer->Link().btnOkClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return transfer->Link().RunCompleted(); }, 4 * SlowStep));
    EXPECT_EQ(Shown(), (std::vector<TMessage>{partly, {theLanguage().WriteOk, MsgInformation}}));
    // A completed write leaves nothing to tell when the dialog closes.
    transfer->Link().FormClose();
    // Still two boxes: closing after a completed write shows nothing more.
    EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(CompleteTransferTest, ChannelTextThatIsNoNumberWritesNothing)
{
    theChannels().StoreChannel(1, First);
    // The Rx text of channel 2 is no number, so building the rows fails and no write frame goes
    // out.
    theChannels().SetCell(2, ColRx, "460.x", "");
    auto transfer = Start<TWriteTransfer>();
    ASSERT_TRUE(WaitFinished(transfer->Link()));
    EXPECT_EQ(Shown(), std::vector<TMessage>{ComErrorBox()});
    EXPECT_EQ(CountFrames(TFrameKind::Write), 0);
    // OK stays enabled, so the user can correct the channel and write again.
    EXPECT_TRUE(transfer->Link().OkEnabled());
}

// ---- hostile radios ---------------------------------------------------------------------------

// Each radio misbehaves in one way. Every transfer ends in bounded time with the right message,
// and a transfer that reports success holds the radio's true content: a read the radio's rows, a
// write rows that the radio really stored.
TEST_F(CompleteTransferTest, HostileRadiosNeverGetASuccessWithAWrongResult)
{
    const TMessage readOk{theLanguage().ReadOk, MsgInformation};
    const TMessage writeOk{theLanguage().WriteOk, MsgInformation};
    const struct {
        const char* Name;
        TTransferKind Kind;
        std::function<void(TRadioFaults&)> Fault;
        std::vector<TMessage> Messages;
        int ProgramRequests;
    } cases[] = {
        // Channel 4's first half: the silent retry reads it right.
        {"stray byte before a reply", TTransferKind::Read, [](TRadioFaults& f) { f.StrayByteBeforeRead = 9; },
         {readOk}, 2},
        {"reply for another row", TTransferKind::Read, [](TRadioFaults& f) { f.WrongRowReply = true; },
         {ComErrorBox()}, 2},
        {"read replies that repeat the request's command", TTransferKind::Read,
         [](TRadioFaults& f) { f.EchoReadCommand = true; }, {readOk}, 1},
        {"babbling acknowledges, read", TTransferKind::Read, [](TRadioFaults& f) { f.BabbleAcknowledge = true; },
         {readOk}, 1},
        {"babbling acknowledges, write", TTransferKind::Write,
         [](TRadioFaults& f) { f.BabbleAcknowledge = true; }, {writeOk}, 1},
        // The very first frame refused: the radio kept its codeplug, and is told so.
        {"refused writes", TTransferKind::Write, [](TRadioFaults& f) { f.RefuseWrites = true; },
         {{theLanguage().NothingWritten, MsgInformation}}, 1},
        {"band row with an unknown model", TTransferKind::Read,
         [](TRadioFaults& f) { f.BandModelCode = "ZZ9"; }, {readOk}, 1},
        {"answer to the wake-up byte, read", TTransferKind::Read, [](TRadioFaults& f) { f.AnswerWakeUp = true; },
         {readOk}, 1},
        {"answer to the wake-up byte, write", TTransferKind::Write,
         [](TRadioFaults& f) { f.AnswerWakeUp = true; }, {writeOk}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        box.Clear();
        theAll().Modified = false;
        // Model and channels are reset each time, so the rows built below match what the write
        // sends.
        SetCurrentModel(theAll(), *theMacList().FindByCode("6641"));
        theChannels().ResetChannelRows();
        theChannels().StoreChannel(1, First);
        theChannels().StoreChannel(3, NoTx);
        // The rows the write will send, built from the same state, to check the radio's memory
        // afterwards.
        const auto rows = BuildWriteRows(StateCodeplug(), theFrqList());
        ASSERT_TRUE(rows);
        radio = RadioWith(c.Fault);
        // A copy of the radio's memory before the transfer, for the cases that must leave it
        // untouched.
        const TRadioEngine before = radio;
        const TAnyTransfer transfer = MakeOfKind(c.Kind);
        TRadioLink* link = transfer.Link;
        QElapsedTimer clock;
        clock.start();
        link->FormShow();
        link->btnOkClick();
        // Up to 6 * SlowStep for the expected boxes, enough for a silent restart plus a whole
        // transfer.
        ASSERT_TRUE(WaitShown(c.Messages.size(), 6 * SlowStep));
        QTest::qWait(TryTimeMs + 500);  // nothing more comes
        EXPECT_EQ(Shown(), c.Messages);
        EXPECT_EQ(CountFrames(TFrameKind::ProgramRequest), c.ProgramRequests);
        // The handshake keeps its order whatever the radio says in between.
        ASSERT_GE(port->Frames().size(), 3u);
        // The first three frames must be the wake-up, the program request and the identify
        // request.
        std::vector<TFrameKind> opening;
        for (size_t i = 0; i < 3; ++i)
            opening.push_back(port->Frames()[i].Kind);
        EXPECT_EQ(opening, (std::vector<TFrameKind>{TFrameKind::WakeUp, TFrameKind::ProgramRequest,
                                                    TFrameKind::Identify}));
        // A case counts as completed only when its last box is the success message.
        const bool completed = c.Messages.back() == readOk || c.Messages.back() == writeOk;
        EXPECT_EQ(link->RunCompleted(), completed);

        if (c.Kind == TTransferKind::Write) {
            // After a success every row holds what was written; after a failure every row still
            // holds its old content, so no partial write passes.
            for (const TWriteRow& row : *rows) {
                EXPECT_EQ(radio.Row(row.Address), completed ? row.Row : before.Row(row.Address))
                    << "row " << row.Address;
            }
            continue;
        }
        // MakeOfKind made a read transfer for this kind, so the owner can be cast back to it.
        const auto* read = static_cast<TReadTransfer*>(transfer.Owner.get());
        EXPECT_EQ(read->ReadSucceeded(), completed);
        if (!completed)
            continue;
        // Each channel must equal what the radio's own row decodes to, empty where it does not
        // decode.
        for (int k = 1; k <= 16; ++k) {
            TChannel channel;
            const bool held = TBWriteRead::DecodeChannel(radio.Row(16 * k), channel);
            EXPECT_EQ(read->Codeplug().Channels[static_cast<size_t>(k - 1)],
                      held ? std::optional<TChannel>(channel) : std::nullopt) << "channel " << k;
        }
        // The factory message of a 6641 radio, read back unchanged.
        EXPECT_EQ(read->Codeplug().Message.Line1, "K-640");
        // A read never makes a codeplug that Open refuses: an unknown code in the band row
        // leaves the identified model.
        EXPECT_EQ(read->Codeplug().ModelCode, "6641");
        // Saving the read codeplug and opening the file again shows the file reader accepts it.
        StateDocument().Replace(read->Codeplug());
        const QString saved = AppPath() + "read.dat";
        ASSERT_TRUE(SaveState(saved).Ok());
        EXPECT_TRUE(ReadCodeplugFile(saved, theMacList(), theFrqList()).Result.Ok());
    }
}

// A radio that answers the program request only after the reply timer has asked: nothing runs
// behind the open question, neither on Cancel nor on Retry.
TEST_F(CompleteTransferTest, LateAnswerWhileTheQuestionIsOpenIsDropped)
{
    for (const TTransferKind kind : {TTransferKind::Read, TTransferKind::Write}) {
        SCOPED_TRACE(kind == TTransferKind::Read ? "read" : "write");
        box.Clear();
        // Questions stay open for 1000 ms, so the radio's late answer arrives while one is still
        // up.
        box.HoldQuestionsOpen(1000);
        box.Answer({MsgResultRetry, MsgResultCancel});
        // The radio answers the program request only after 1300 ms, later than the 1000 ms reply
        // timer.
        radio = RadioWith([](TRadioFaults& f) { f.ProgramAnswerDelayMs = 1300; });
        const TAnyTransfer transfer = MakeOfKind(kind);
        transfer.Link->FormShow();
        transfer.Link->btnOkClick();
        ASSERT_TRUE(WaitShown(2, 4 * SlowStep));
        // Waits two more TryTimeMs periods so a transfer started by the late answer would show.
        QTest::qWait(2 * TryTimeMs);
        EXPECT_EQ(Shown(), (std::vector<TMessage>{ComErrorQuestion(), ComErrorQuestion()}));
        EXPECT_EQ(CountFrames(TFrameKind::Acknowledge), 0) << "no transfer began";
        EXPECT_EQ(CountFrames(TFrameKind::Write), 0);
        EXPECT_FALSE(transfer.Link->RunCompleted());
        // After Cancel, OK is enabled again for a new attempt.
        EXPECT_TRUE(transfer.Link->OkEnabled());
    }
}

// ---- the rows of a write -----------------------------------------------------------------------

TEST_F(RadioLinkTest, ModelsWithMoreThanSixteenChannelsAlsoWriteTheBitmaps)
{
    TMacType wide = *theMacList().FindByCode("6641");
    wide.Code = "7777";
    // 130 channels with 2 gap rows, so the message rows move up behind the channels.
    wide.ChannelCount = 130;
    wide.GapRows = 2;
    theMacList().Add(wide);
    SetCurrentModel(theAll(), *theMacList().FindByCode("7777"));
    theChannels().ResetChannelRows();
    TChannel scanned{450.0, 450.0, {}, {}, 0, 0, 1, 0, 0};
    // Channels 2 and 130 are stored, the second with ScanAdd cleared.
    theChannels().StoreChannel(2, scanned);
    scanned.ScanAdd = 0;
    theChannels().StoreChannel(130, scanned);

    const auto rows = BuildWriteRows(StateCodeplug(), theFrqList());
    ASSERT_TRUE(rows);
    // One row at 0x00, 130 channel rows, four message rows, the settings row, the band row and the
    // 'Y' settings row, then four bitmap rows.
    ASSERT_EQ(rows->size(), 1u + 130 + 4 + 3 + 4);
    // Index 131 is the first message row, after row 0x00, the 130 channel rows and 2 gap rows: 16
    // * 133 = 0x850.
    EXPECT_EQ(rows->at(131).Address, 16 * (130 + 2 + 1)) << "first message row";
    const auto bitmap = [](std::initializer_list<std::pair<int, int>> bits) {
        // A zeroed row with only the listed bytes set.
        TRow row{};
        for (auto [index, value] : bits)
            row[static_cast<size_t>(index)] = static_cast<std::uint8_t>(value);
        return row;
    };
    const std::vector<TWriteRow> tail(rows->end() - 4, rows->end());
    // The last four rows are the bitmap rows 0x2C0 to 0x2F0, each written with 'W'.
    EXPECT_EQ(tail, (std::vector<TWriteRow>{
                        {0x2C0, 'W', bitmap({{0, 0x02}})},
                        {0x2D0, 'W', bitmap({{0, 0x02}})},
                        {0x2E0, 'W', bitmap({{0, 0x02}})},
                        {0x2F0, 'W', bitmap({})},
                    }));
    // The 'Y' settings row comes just before the bitmaps.
    EXPECT_EQ(rows->at(rows->size() - 5).Command, 'Y');
}

} // namespace
