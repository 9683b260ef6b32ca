/*
 * Counts, for each radio at the bench, the sessions that covered a model's whole memory map. The
 * constructor turns the map into two address lists, one for what a complete write must store and
 * one for what a complete read must answer. The engine calls SessionStarted at each
 * identification, HalfStored and HalfAnswered as frames succeed, and SessionEnded at the end
 * frame, which judges the sets gathered since the last start. After a read-back the next radio is
 * queued one pause ahead of the clock.
 */
#include "RadioBench.h"

#include "radio/MemoryMap.h"

#include <algorithm>
#include <utility>

namespace {

// Larger models carry bitmap rows, which the write transfer writes and a read leaves out.
constexpr int ChannelsWithoutBitmaps = 16;
constexpr int HalfRowLength = 8;

// Each row gives two frame addresses, its own and 8 above: a row at 0x0010 gives 0x0010 and
// 0x0018.
std::vector<std::uint16_t> Halves(const std::vector<TMapRow>& rows)
{
    std::vector<std::uint16_t> halves;
    for (const TMapRow& row : rows) {
        halves.push_back(row.Address);
        halves.push_back(static_cast<std::uint16_t>(row.Address + HalfRowLength));
    }
    return halves;
}

bool Covers(const std::set<std::uint16_t>& done, const std::vector<std::uint16_t>& needed)
{
    return std::all_of(needed.cbegin(), needed.cend(),
                       [&done](std::uint16_t address) { return done.count(address) != 0; });
}

} // namespace

QString BenchReport(const std::vector<TBenchRadio>& radios)
{
    QString report;
    for (size_t index = 0; index < radios.size(); ++index)
        report += QStringLiteral("radio %1: written %2, verified %3\n")
                      .arg(index + 1)
                      .arg(radios[index].Written)
                      .arg(radios[index].Verified);
    return report;
}

TRadioBench::TRadioBench(TBenchPlan plan, int channelCount, int gapRows)
    : m_plan(std::move(plan))
    , m_writtenHalves(Halves(MemoryMap(channelCount, gapRows, channelCount > ChannelsWithoutBitmaps)))
    , m_readHalves(Halves(MemoryMap(channelCount, gapRows, false)))
    , m_radios{{m_plan.Clock(), {}}}
{
}

bool TRadioBench::RadioPresent() const
{
    // The first radio's time is the clock at construction, so it answers at once.
    return m_plan.Clock() >= m_radios.back().PluggedIn;
}

std::vector<TBenchRadio> TRadioBench::Radios() const
{
    std::vector<TBenchRadio> radios;
    for (const TPlace& place : m_radios)
        radios.push_back(place.Counts);
    if (!RadioPresent())
        radios.pop_back();  // the next radio, still waiting for the pause to end
    return radios;
}

void TRadioBench::SessionStarted()
{
    m_stored.clear();
    m_answered.clear();
}

void TRadioBench::HalfStored(std::uint16_t address)
{
    m_stored.insert(address);
}

void TRadioBench::HalfAnswered(std::uint16_t address)
{
    m_answered.insert(address);
}

bool TRadioBench::SessionEnded()
{
    TBenchRadio& radio = m_radios.back().Counts;
    // A read-back needs a complete write in an earlier session.
    const bool readBack = radio.Written > 0 && Covers(m_answered, m_readHalves);
    if (Covers(m_stored, m_writtenHalves))
        ++radio.Written;
    if (!readBack)
        return false;
    ++radio.Verified;
    if (m_plan.Unplugged)
        m_plan.Unplugged(Radios());
    m_radios.push_back({m_plan.Clock() + m_plan.Pause, {}});
    return true;
}
