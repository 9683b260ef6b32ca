// A transfer run with nobody to ask ends with the outcome the link reports, never one read from a
// message's text: with every message of the language the same words, each radio still gives its
// own outcome, and so k640-cli its own exit code.
#include "cli/UnattendedLink.h"

#include "codeplug/ModelCatalog.h"
#include "messages/MessageTable.h"
#include "radio/ReadTransfer.h"
#include "radio/WriteTransfer.h"
#include "support/StateCodeplug.h"
#include "support/FakeSerialLink.h"
#include "support/StoredChannel.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Every message text of the language is set to the same words, so no outcome below can come from
// what a message says.
class UnattendedLinkTest : public StoredChannelTest {
protected:
    void SetUp() override
    {
        StoredChannelTest::SetUp();
        // Each key holds a pointer to a member of the language object, and assigning through it
        // overwrites that text.
        for (const TMessageKey& key : MessageKeys)
            theLanguage().*key.Member = QStringLiteral("The same words.");
    }
};

TEST_F(UnattendedLinkTest, EachRadioGivesItsOwnOutcomeWhateverTheMessagesSay)
{
    // Fault alters the radio before the engine is built, Force is handed to TUnattendedLink, and
    // PortFails makes the fake port refuse to open. The identity code 5641 gives NotForced on a
    // plain write and Done when forced. A radio that refuses writes gives NothingWritten, and one
    // that hangs up after 10 frames gives PartlyWritten.
    const struct {
        const char* Name;
        TTransferKind Kind;
        std::function<void(TRadioFaults&)> Fault;
        bool Force;
        bool PortFails;
        TTransferOutcome Outcome;
    } cases[] = {
        {"read", TTransferKind::Read, [](TRadioFaults&) {}, false, false, TTransferOutcome::Done},
        {"write", TTransferKind::Write, [](TRadioFaults&) {}, false, false, TTransferOutcome::Done},
        {"read of an unknown model", TTransferKind::Read, [](TRadioFaults& f) { f.IdentModelCode = "9999"; },
         false, false, TTransferOutcome::WrongModel},
        {"write into the other model", TTransferKind::Write, [](TRadioFaults& f) { f.IdentModelCode = "5641"; },
         false, false, TTransferOutcome::NotForced},
        {"forced write into the other model", TTransferKind::Write,
         [](TRadioFaults& f) { f.IdentModelCode = "5641"; }, true, false, TTransferOutcome::Done},
        {"write the radio refuses", TTransferKind::Write, [](TRadioFaults& f) { f.RefuseWrites = true; }, false,
         false, TTransferOutcome::NothingWritten},
        {"write the radio falls silent in", TTransferKind::Write, [](TRadioFaults& f) { f.HangUpAfterFrames = 10; },
         false, false, TTransferOutcome::PartlyWritten},
        {"read of a radio that does not answer", TTransferKind::Read,
         [](TRadioFaults& f) { f.IgnoreProgramRequest = true; }, false, false, TTransferOutcome::NoAnswer},
        {"read through a port that cannot be opened", TTransferKind::Read, [](TRadioFaults&) {}, false, true,
         TTransferOutcome::PortFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRadioFaults faults;
        c.Fault(faults);
        TRadioEngine radio("6641", faults);
        auto port = std::make_unique<FakeSerialLink>(radio);
        // Set before the port is moved into the transfer, after which port no longer holds it.
        port->FailOpen = c.PortFails;
        // The transfer owns the port, and link points into it. Keeping the transfer alive to the
        // end of the iteration keeps link valid while Run uses it.
        std::unique_ptr<TTransferHooks> transfer;
        TRadioLink* link = nullptr;
        const TLinkPort device = DevicePort(QStringLiteral("/dev/fake"));
        if (c.Kind == TTransferKind::Read) {
            auto read = std::make_unique<TReadTransfer>(std::move(port), device, theMacList(), theFrqList());
            link = &read->Link();
            transfer = std::move(read);
        } else {
            auto write = std::make_unique<TWriteTransfer>(std::move(port), device, StateCodeplug(), 0, theMacList(),
                                                          theFrqList());
            link = &write->Link();
            transfer = std::move(write);
        }
        // Runs the transfer with nobody to ask and returns the outcome the link reports.
        TUnattendedLink run(*link, c.Force);
        EXPECT_EQ(run.Run(), c.Outcome);
    }
}

} // namespace
