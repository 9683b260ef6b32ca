// Reading back a write, run unattended against the in-process radio: the verify reads the rows at
// the addresses written and names each one the radio does not hold.
#include "cli/UnattendedLink.h"
#include "radio/VerifyTransfer.h"

#include "channels/ChannelTable.h"
#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"
#include "support/StateCodeplug.h"
#include "support/FakeSerialLink.h"
#include "support/FreshState.h"
#include "support/ScriptedMsgBox.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class VerifyTransferTest : public FreshStateTest {
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        // The model and its default band must be set before the channel rows are reset and filled.
        // StateCodeplug then builds the codeplug from this global state.
        SetCurrentModel(theAll(), *theMacList().FindByCode("6641"));
        SetBand(theAll(), theAll().CurModel->DefaultBand);
        theChannels().ResetChannelRows();
        theChannels().StoreChannel(2, {462.5625, 467.5625, "67.0", "", 1, 0, 0, 1, 1});
        theEnMsg().Line1 = QStringLiteral("VERIFY");
    }
};

TEST_F(VerifyTransferTest, NamesEveryWrittenRowTheRadioDoesNotHold)
{
    const std::optional<std::vector<TWriteRow>> rows = BuildWriteRows(StateCodeplug(), theFrqList());
    ASSERT_TRUE(rows);
    // The last index checks that the verify reads and compares the final row as well.
    const size_t last = rows->size() - 1;
    struct Case {
        std::vector<size_t> altered;  // rows whose last byte the radio lost
        std::vector<size_t> differences;
    };
    const Case cases[] = {
        {{}, {}},
        {{0}, {0}},
        {{last, 2}, {2, last}},
        {{last}, {last}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altered.size());
        // Each case gets a fresh radio loaded with every written row, so only the rows altered
        // below can differ.
        TRadioEngine radio("6641");
        for (const TWriteRow& row : *rows)
            radio.SetRow(row.Address, row.Row);
        for (const size_t index : c.altered) {
            TRow row = (*rows)[index].Row;
            // Flips the lowest bit of the row's last byte, which is enough to make the row differ.
            row.back() ^= 0x01;
            radio.SetRow((*rows)[index].Address, row);
        }

        auto port = std::make_unique<FakeSerialLink>(radio);
        // The reference taken before the move stays valid while verify owns the link, because
        // verify outlives every use of line.
        const FakeSerialLink& line = *port;
        TVerifyTransfer verify(std::move(port), DevicePort(QStringLiteral("/dev/fake")), *rows);
        TUnattendedLink run(verify.Link(), false);
        // Run gives Done when every row matches and VerifyMismatch when any row differs.
        ASSERT_EQ(run.Run(), c.differences.empty() ? TTransferOutcome::Done : TTransferOutcome::VerifyMismatch);
        EXPECT_EQ(line.OpenedDevice(), "/dev/fake");
        EXPECT_EQ(verify.Differences(), c.differences);
        // ReadBack holds one entry per written row even when some of them differ.
        ASSERT_EQ(verify.ReadBack().size(), rows->size());
    }
}

// Links on three ports at once, in one process: each has its own receive state, so each reads its
// own radio, and a radio that answers with another row's data fails only its own link.
TEST_F(VerifyTransferTest, LinksOnSeveralPortsRunSideBySide)
{
    ScriptedMsgBox messages;
    const std::optional<std::vector<TWriteRow>> rows = BuildWriteRows(StateCodeplug(), theFrqList());
    ASSERT_TRUE(rows);
    struct Port {
        TRadioFaults Faults;
        std::optional<size_t> Altered;  // a row whose last byte this radio lost
        TTransferOutcome Outcome;
        std::vector<size_t> Differences;
    };
    TRadioFaults hostile;
    // This radio answers a read with another row's data, which must end its own link with
    // LineFailed without disturbing the other two.
    hostile.WrongRowReply = true;
    const Port ports[] = {
        {{}, std::nullopt, TTransferOutcome::Done, {}},
        {{}, size_t(3), TTransferOutcome::VerifyMismatch, {3}},
        {hostile, std::nullopt, TTransferOutcome::LineFailed, {}},
    };
    // The radios are held through unique_ptr, so each radio keeps its address as the vector grows,
    // which each FakeSerialLink relies on. They are kept until the end because the links still
    // refer to them.
    std::vector<std::unique_ptr<TRadioEngine>> radios;
    std::vector<std::unique_ptr<TVerifyTransfer>> verifies;
    std::vector<std::unique_ptr<QSignalSpy>> ends;
    for (const Port& port : ports) {
        auto radio = std::make_unique<TRadioEngine>("6641", port.Faults);
        for (const TWriteRow& row : *rows)
            radio->SetRow(row.Address, row.Row);
        if (port.Altered) {
            TRow row = (*rows)[*port.Altered].Row;
            row.back() ^= 0x01;
            radio->SetRow((*rows)[*port.Altered].Address, row);
        }
        verifies.push_back(std::make_unique<TVerifyTransfer>(
            std::make_unique<FakeSerialLink>(*radio), DevicePort(QStringLiteral("/dev/fake%1").arg(verifies.size())),
            *rows));
        radios.push_back(std::move(radio));
        TRadioLink& link = verifies.back()->Link();
        // The spy is attached before any link starts, so no ended signal can be missed.
        ends.push_back(std::make_unique<QSignalSpy>(&link, &TRadioLink::ended));
    }
    // All three links are started before any waiting begins, so they run side by side in the one
    // event loop.
    for (const auto& verify : verifies) {
        verify->Link().FormShow();
        verify->Link().btnOkClick();
    }
    // Waits for up to 20 seconds until every link has emitted ended.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::all_of(ends.begin(), ends.end(), [](const auto& spy) { return !spy->isEmpty(); }); },
        20000));
    for (size_t i = 0; i < verifies.size(); ++i) {
        SCOPED_TRACE(i);
        // The outcome is the first argument of the first ended emission.
        EXPECT_EQ(ends[i]->first().at(0).value<TTransferOutcome>(), ports[i].Outcome);
        // A link that failed on the line has no meaningful differences, so they are only compared
        // for the other outcomes.
        if (ports[i].Outcome != TTransferOutcome::LineFailed) {
            EXPECT_EQ(verifies[i]->Differences(), ports[i].Differences);
        }
        verifies[i]->Link().FormClose();
    }
}

} // namespace
