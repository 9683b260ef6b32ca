// Two writes and a read at once, in one process, each on its own in-process radio with its own
// codeplug: each ends with its own result, a radio that misbehaves fails only its own transfer,
// and the program's codeplug is never touched.
#include "radio/ReadTransfer.h"
#include "channels/ChannelTable.h"
#include "codeplug/ModelCatalog.h"
#include "radio/WriteTransfer.h"

#include "support/StateCodeplug.h"
#include "support/FakeSerialLink.h"
#include "support/FreshState.h"
#include "support/ScriptedMsgBox.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Limit for the wait below: all three transfers must have sent ended within 20 seconds, or the
// ASSERT stops the test at that variant.
constexpr int RunLimitMs = 20000;

class ConcurrentTransfersTest : public FreshStateTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the model and channel set here land on fresh state.
        FreshStateTest::SetUp();
        // A program codeplug unlike every radio's, so that any change to it shows.
        ASSERT_NO_FATAL_FAILURE(UseModel("K-640(UHF)", "440 - 480MHz"));
        // Channel 9 at 441.0 lies in the program model's 440–480 band, while every radio uses
        // model 6641 in 450–470, so any copy into the program codeplug would change
        // StateCodeplug() and fail the check after the transfers.
        theChannels().StoreChannel(9, {441.0, 441.0, {}, {}, 0, 0, 0, 0, 0});
        theEnMsg() = {"PROGRAM", "UNTOUCHED"};
    }

    // A codeplug of its own for each radio: its channels, message and settings differ.
    static TCodeplug RadioCodeplug(int radio)
    {
        TCodeplug codeplug = EmptyCodeplug(*theMacList().FindByCode("6641"), "450 - 470MHz");
        codeplug.Channels[size_t(radio)] = TChannel{460.05, 460.1, {}, "D023N", 1, 0, 0, 1, 1};
        codeplug.Channels[size_t(radio + 5)] = TChannel{455.00625, -1.0, "67.0", {}, 0, 1, 1, 0, 0};
        codeplug.Message = {QStringLiteral("RADIO %1").arg(radio), QStringLiteral("LINE %1").arg(radio)};
        codeplug.Fun.Squelch = radio + 1;
        codeplug.Fun.VoxLevel = radio;
        return codeplug;
    }
};

TEST_F(ConcurrentTransfersTest, TwoWritesAndAReadRunSideBySideEachWithItsOwnCodeplug)
{
    // The values 0, 1 and 2 also index codeplugs, radios, ends and before, so this order must
    // match the order in which radios are pushed.
    enum Port { FirstWrite, SecondWrite, Read };
    // Each variant runs the whole scenario again; Hostile names the one radio whose faults Fault
    // sets, and HostileOutcome is how that transfer must end, while the other two must end Done.
    const struct {
        const char* Name;
        std::optional<Port> Hostile;
        std::function<void(TRadioFaults&)> Fault;
        TTransferOutcome HostileOutcome;
    } variants[] = {
        {"every radio sound", std::nullopt, [](TRadioFaults&) {}, TTransferOutcome::Done},
        {"the second write's radio falls silent", SecondWrite, [](TRadioFaults& f) { f.SilentAfterFrames = 20; },
         TTransferOutcome::NoAnswer},
        {"the first write's radio hangs up", FirstWrite, [](TRadioFaults& f) { f.HangUpAfterFrames = 20; },
         TTransferOutcome::PartlyWritten},
        {"the read's radio answers with another row", Read, [](TRadioFaults& f) { f.WrongRowReply = true; },
         TTransferOutcome::LineFailed},
    };
    for (const auto& variant : variants) {
        SCOPED_TRACE(variant.Name);
        ScriptedMsgBox questions;  // the silent radio's timeout question gets Cancel
        // Snapshots taken before any transfer, compared once all three have ended and their links
        // are closed.
        const TCodeplug program = StateCodeplug();
        const bool modified = theAll().Modified;
        const TCodeplug codeplugs[] = {RadioCodeplug(FirstWrite), RadioCodeplug(SecondWrite), RadioCodeplug(Read)};

        std::vector<std::unique_ptr<TRadioEngine>> radios;
        for (const Port port : {FirstWrite, SecondWrite, Read}) {
            TRadioFaults faults;
            // The optional equals port only when it holds that port; nullopt never matches, so in
            // the first variant every radio keeps default faults.
            if (variant.Hostile == port)
                variant.Fault(faults);
            radios.push_back(std::make_unique<TRadioEngine>("6641", faults));
        }
        // Dereferences BuildWriteRows' result without a check, so it relies on the build
        // succeeding for these codeplugs.
        const auto rowsOf = [](const TCodeplug& codeplug) { return *BuildWriteRows(codeplug, theFrqList()); };
        // The read's radio is loaded with its codeplug's rows first, so that the codeplug read
        // back can be compared with codeplugs[Read].
        for (const TWriteRow& row : rowsOf(codeplugs[Read]))
            radios[Read]->SetRow(row.Address, row.Row);
        // Copies of the two write radios only, indexed by FirstWrite and SecondWrite; the read
        // branch below continues before it reaches before.
        const std::vector<TRadioEngine> before{*radios[FirstWrite], *radios[SecondWrite]};

        // Each transfer gets its own FakeSerialLink over its own radio engine, so no two transfers
        // share a line.
        const auto port = [&](Port which) {
            return std::make_unique<FakeSerialLink>(*radios[which]);
        };
        const auto device = [](Port which) { return DevicePort(QStringLiteral("/dev/fake%1").arg(which)); };
        TWriteTransfer firstWrite(port(FirstWrite), device(FirstWrite), codeplugs[FirstWrite], 0, theMacList(),
                                  theFrqList());
        TWriteTransfer secondWrite(port(SecondWrite), device(SecondWrite), codeplugs[SecondWrite], 0, theMacList(),
                                   theFrqList());
        TReadTransfer read(port(Read), device(Read), theMacList(), theFrqList());
        TRadioLink* links[] = {&firstWrite.Link(), &secondWrite.Link(), &read.Link()};
        std::vector<std::unique_ptr<QSignalSpy>> ends;
        for (TRadioLink* link : links) {
            ends.push_back(std::make_unique<QSignalSpy>(link, &TRadioLink::ended));
            // All three links are shown and started before the wait, so their transfers run side
            // by side in one event loop.
            link->FormShow();
            link->btnOkClick();
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return std::all_of(ends.begin(), ends.end(), [](const auto& spy) { return !spy->isEmpty(); }); },
            RunLimitMs));

        for (const Port which : {FirstWrite, SecondWrite, Read}) {
            SCOPED_TRACE(which);
            const bool hostile = variant.Hostile == which;
            // The first argument of the first ended signal is the outcome.
            EXPECT_EQ(ends[which]->first().at(0).value<TTransferOutcome>(),
                      hostile ? variant.HostileOutcome : TTransferOutcome::Done);
            // The misbehaving radio's memory is left unchecked; only its outcome counts.
            if (hostile)
                continue;
            if (which == Read) {
                EXPECT_EQ(read.Codeplug(), codeplugs[Read]) << "the read gives the third radio's codeplug";
                continue;
            }
            // The radio holds every row of its own codeplug, and nothing else was written.
            const std::vector<TWriteRow> rows = rowsOf(codeplugs[which]);
            // One flag per 16-byte row, set for each address the codeplug's rows cover.
            std::vector<bool> written(TRadioEngine::MemorySize / 16);
            for (const TWriteRow& row : rows) {
                EXPECT_EQ(radios[which]->Row(row.Address), row.Row) << "row " << row.Address;
                written[row.Address / 16] = true;
            }
            // Each row the write did not cover must still equal its copy in before, which proves
            // nothing else was written.
            for (int address = 0; address < TRadioEngine::MemorySize; address += 16) {
                if (!written[size_t(address / 16)]) {
                    EXPECT_EQ(radios[which]->Row(address), before[which].Row(address)) << "row " << address;
                }
            }
        }
        // Links are closed before the program codeplug is compared.
        for (TRadioLink* link : links)
            link->FormClose();
        EXPECT_EQ(StateCodeplug(), program) << "no transfer touches the program's codeplug";
        EXPECT_EQ(theAll().Modified, modified);
    }
}

} // namespace
