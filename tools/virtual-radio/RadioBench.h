#pragma once
// A bench at which radios are programmed one after the other, as at a production station. The
// radio plugged in stays until it has been written completely and then read back completely;
// then it is unplugged, nothing answers for a pause, and a blank radio of the same model is
// plugged in. For each radio the bench counts its complete writes and read-backs.
//
// Complete means every row of the model's memory map, both halves, within one session (from the
// identification to the end frame): a complete write session acknowledged a write of each row
// the program writes, a complete read session answered a read of each row the program reads (a
// plain read and a verify both do). A read-back is a complete read session after a complete
// write session. A session broken off (by a new wake-up or a dropped line) counts for nothing,
// and a poll (a session without rows) for nothing either.

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

// One radio plugged in at the bench.
struct TBenchRadio {
    int Written = 0;   // complete write sessions
    int Verified = 0;  // read-backs; the first unplugs the radio, so 0 or 1

    bool operator==(const TBenchRadio&) const = default;
};

struct TBenchPlan {
    using TClock = std::chrono::steady_clock;

    std::chrono::milliseconds Pause{3000};  // nothing answers this long between two radios
    std::function<TClock::time_point()> Clock = TClock::now;  // tests pass a clock they move
    // Told once a radio has been unplugged, with the radios so far (the unplugged one last).
    std::function<void(const std::vector<TBenchRadio>&)> Unplugged;
};

// One line per radio, numbered from 1: "radio 1: written 1, verified 1".
QString BenchReport(const std::vector<TBenchRadio>& radios);

class TRadioBench {
public:
    // A bench of radios whose model has this many channels and gap rows.
    TRadioBench(TBenchPlan plan, int channelCount, int gapRows);

    // False during the pause after a radio was unplugged.
    bool RadioPresent() const;
    // The radios plugged in so far, the first first; the last is the one present, if any.
    std::vector<TBenchRadio> Radios() const;

    // What the radio present went through, told by the radio.
    void SessionStarted();
    void HalfStored(std::uint16_t address);
    void HalfAnswered(std::uint16_t address);
    // True when the session that ended was a read-back and the radio is now unplugged.
    bool SessionEnded();

private:
    struct TPlace {
        TBenchPlan::TClock::time_point PluggedIn;
        TBenchRadio Counts;
    };

    TBenchPlan m_plan;
    std::vector<std::uint16_t> m_writtenHalves;  // the addresses a complete write covers
    std::vector<std::uint16_t> m_readHalves;     // the addresses a complete read covers
    std::set<std::uint16_t> m_stored;            // in the session under way
    std::set<std::uint16_t> m_answered;
    std::vector<TPlace> m_radios;  // the last one may still wait for its pause to end
};
