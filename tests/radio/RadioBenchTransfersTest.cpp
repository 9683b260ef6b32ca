// The in-process bench radio under the program's own transfers: a write read back by a verify
// unplugs it, and the link finds nobody until the next radio is plugged in.
#include "virtual-radio/RadioEngine.h"

#include "cli/UnattendedLink.h"
#include "radio/VerifyTransfer.h"
#include "codeplug/ModelCatalog.h"
#include "radio/ReadTransfer.h"
#include "radio/WriteTransfer.h"
#include "support/FakeSerialLink.h"
#include "support/StateCodeplug.h"
#include "support/StoredChannel.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class RadioBenchTransfersTest : public StoredChannelTest {
protected:
    // The bench's clock, moved by the test.
    TBenchPlan::TClock::time_point now{};

    TBenchPlan Plan()
    {
        TBenchPlan plan;
        plan.Clock = [this] { return now; };
        return plan;
    }

    static TLinkPort Port() { return DevicePort(QStringLiteral("/dev/fake")); }

    static TTransferOutcome Run(TRadioLink& link) { return TUnattendedLink(link, false).Run(); }
};

TEST_F(RadioBenchTransfersTest, AWriteReadBackByAVerifyUnplugsTheRadio)
{
    const TCodeplug codeplug = StateCodeplug();
    const std::optional<std::vector<TWriteRow>> rows = BuildWriteRows(codeplug, theFrqList());
    ASSERT_TRUE(rows);
    TRadioEngine radio("6641", {}, Plan());
    TWriteTransfer write(std::make_unique<FakeSerialLink>(radio), Port(), codeplug, 0, theMacList(), theFrqList());
    ASSERT_EQ(Run(write.Link()), TTransferOutcome::Done);
    EXPECT_EQ(radio.Bench()->Radios(), (std::vector<TBenchRadio>{{1, 0}}));

    TVerifyTransfer verify(std::make_unique<FakeSerialLink>(radio), Port(), *rows);
    EXPECT_EQ(Run(verify.Link()), TTransferOutcome::Done);
    EXPECT_TRUE(verify.Differences().empty());
    EXPECT_FALSE(radio.Bench()->RadioPresent());
    EXPECT_EQ(radio.Bench()->Radios(), (std::vector<TBenchRadio>{{1, 1}}));

    // The link finds nobody to talk to until the next radio is plugged in.
    TReadTransfer unanswered(std::make_unique<FakeSerialLink>(radio), Port(), theMacList(), theFrqList());
    EXPECT_EQ(Run(unanswered.Link()), TTransferOutcome::NoAnswer);
    now += 3000ms;
    TReadTransfer answered(std::make_unique<FakeSerialLink>(radio), Port(), theMacList(), theFrqList());
    EXPECT_EQ(Run(answered.Link()), TTransferOutcome::Done);
    EXPECT_EQ(radio.Bench()->Radios(), (std::vector<TBenchRadio>{{1, 1}, {0, 0}}));
    const TRadioEngine factory("6641");
    for (const TWriteRow& row : *rows)
        EXPECT_EQ(radio.Row(row.Address), factory.Row(row.Address)) << "a blank radio at " << row.Address;
}

} // namespace
