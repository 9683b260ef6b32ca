// The in-process radio as a bench of radios, spoken to with hand-built sessions: which sessions
// unplug a radio, the pause in which nothing answers, the blank radio after it, and the counts.
#include "virtual-radio/RadioEngine.h"

#include "radio/MemoryMap.h"
#include "support/RadioFrames.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A bench whose clock moves only when the test moves it.
struct TManualBench {
    TBenchPlan::TClock::time_point Now{};
    std::vector<std::vector<TBenchRadio>> Unplugged;  // what each unplugging told

    TBenchPlan Plan(std::chrono::milliseconds pause = 3000ms)
    {
        TBenchPlan plan;
        plan.Pause = pause;
        plan.Clock = [this] { return Now; };
        plan.Unplugged = [this](const std::vector<TBenchRadio>& radios) { Unplugged.push_back(radios); };
        return plan;
    }
};

// Up to the first acknowledge, as the transfers begin.
const QByteArray SessionStart = WakeUp + "PROGRAM" + WakeUp + AckByte;
const QByteArray Poll = WakeUp + "PROGRAM" + WakeUp + "E";

// The rows of the UHF model as the transfers move them; the last ones left out on request.
std::vector<TMapRow> Rows(size_t leftOut = 0)
{
    std::vector<TMapRow> rows = MemoryMap(16, 39, false);
    rows.resize(rows.size() - leftOut);
    return rows;
}

QByteArray WriteRows(const std::vector<TMapRow>& rows)
{
    QByteArray bytes = SessionStart;
    for (const TMapRow& row : rows) {
        const char command = row.Kind == TRowKind::Settings2 ? 'Y' : 'W';
        const QByteArray data(8, static_cast<char>(0x30 + row.Index));
        bytes += WriteRequest(row.Address, data, command) + WriteRequest(row.Address + 8, data, command);
    }
    return bytes;
}

QByteArray ReadRows(const std::vector<TMapRow>& rows)
{
    QByteArray bytes = SessionStart;
    for (const TMapRow& row : rows)
        bytes += ReadRequest(row.Address) + AckByte + ReadRequest(row.Address + 8) + AckByte;
    return bytes;
}

const QByteArray Write = WriteRows(Rows()) + "E";
const QByteArray Read = ReadRows(Rows()) + "E";

bool Answers(TRadioEngine& radio)
{
    return !radio.Answer(WakeUp + "PROGRAM").isEmpty();
}

} // namespace

TEST(RadioBench, OnlyACompleteWriteAndThenACompleteReadUnplugTheRadio)
{
    TRadioFaults refuse, forget;
    refuse.RefuseWrites = true;
    forget.ForgetWrites = true;
    struct Case {
        const char* name;
        TRadioFaults faults;
        std::vector<QByteArray> sessions;
        bool unplugged;
        TBenchRadio counts;
    };
    const Case cases[] = {
        {"written, then read back", {}, {Write, Read}, true, {1, 1}},
        {"written, not read back", {}, {Write, Poll}, false, {1, 0}},
        {"only polled", {}, {Poll, Poll, Poll}, false, {0, 0}},
        {"read before it was written", {}, {Read, Write}, false, {1, 0}},
        {"written twice, then read back", {}, {Write, Write, Read}, true, {2, 1}},
        {"the last row not written", {}, {WriteRows(Rows(1)) + "E", Read}, false, {0, 0}},
        {"the last row not read", {}, {Write, ReadRows(Rows(1)) + "E"}, false, {1, 0}},
        {"write broken off by a new wake-up", {}, {WriteRows(Rows()), Read}, false, {0, 0}},
        {"read broken off by a new wake-up", {}, {Write, ReadRows(Rows()), Poll}, false, {1, 0}},
        {"writes refused", refuse, {Write, Read}, false, {0, 0}},
        {"writes acknowledged and forgotten", forget, {Write, Read}, true, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TManualBench bench;
        TRadioEngine radio("6641", c.faults, bench.Plan());
        for (const QByteArray& session : c.sessions)
            radio.Answer(session);
        ASSERT_TRUE(radio.Bench());
        EXPECT_EQ(radio.Bench()->RadioPresent(), !c.unplugged);
        EXPECT_EQ(Answers(radio), !c.unplugged);
        EXPECT_EQ(radio.Bench()->Radios(), std::vector{c.counts});
        EXPECT_EQ(bench.Unplugged.size(), c.unplugged ? 1u : 0u);
    }
}

TEST(RadioBench, NothingAnswersForThePauseThenABlankRadio)
{
    TManualBench bench;
    TRadioEngine radio("6641", {}, bench.Plan(3000ms));
    const TRadioEngine factory("6641");
    const TRow firstChannel = radio.Row(0x0010);
    ASSERT_EQ(firstChannel, factory.Row(0x0010));

    radio.Answer(Write);
    ASSERT_NE(radio.Row(0x0010), firstChannel);
    // The bytes after the read-back's end frame reach nobody, even in the same block.
    EXPECT_EQ(radio.Answer(Read + SessionStart).right(1), AckByte) << "the read-back is answered to its end";
    radio.TakeFrames();
    bench.Now += 2999ms;
    EXPECT_EQ(radio.Answer(Poll + SessionStart + ReadRequest(0x0010)), QByteArray());
    EXPECT_TRUE(radio.TakeFrames().empty()) << "an empty bench sees no frames";
    EXPECT_EQ(radio.Bench()->Radios(), (std::vector<TBenchRadio>{{1, 1}}));

    bench.Now += 1ms;
    EXPECT_TRUE(radio.Bench()->RadioPresent());
    EXPECT_EQ(radio.Bench()->Radios(), (std::vector<TBenchRadio>{{1, 1}, {0, 0}}));
    EXPECT_EQ(radio.Answer(SessionStart), AckByte + Identification("6641") + AckByte);
    for (const TMapRow& row : Rows())
        EXPECT_EQ(radio.Row(row.Address), factory.Row(row.Address)) << row.Address;

    // The next radio goes through the same.
    radio.Answer("E" + Write + Read);
    EXPECT_FALSE(radio.Bench()->RadioPresent());
    EXPECT_EQ(radio.Bench()->Radios(), (std::vector<TBenchRadio>{{1, 1}, {1, 1}}));
    EXPECT_EQ(bench.Unplugged, (std::vector<std::vector<TBenchRadio>>{{{1, 1}}, {{1, 1}, {1, 1}}}));
}

TEST(RadioBench, EachRadioCountsItsFramesAfreshEvenWithoutAPause)
{
    // Silent after exactly the frames one radio needs: each radio still gets through.
    TRadioEngine counter;
    counter.Answer(Write + Read);
    TRadioFaults faults;
    faults.SilentAfterFrames = static_cast<int>(counter.TakeFrames().size());

    // Without a pause the next radio is there at once, but the unplugging tells only the radios
    // up to the one unplugged.
    TManualBench bench;
    TRadioEngine radio("6641", faults, bench.Plan(0ms));
    radio.Answer(Write + Read + Write + Read);
    EXPECT_EQ(radio.Bench()->Radios(), (std::vector<TBenchRadio>{{1, 1}, {1, 1}, {0, 0}}));
    EXPECT_EQ(bench.Unplugged, (std::vector<std::vector<TBenchRadio>>{{{1, 1}}, {{1, 1}, {1, 1}}}));
    // One frame short of the count, without the end frame; then it falls silent.
    radio.Answer(Write + ReadRows(Rows()));
    EXPECT_EQ(radio.Answer(SessionStart), QByteArray());
}
