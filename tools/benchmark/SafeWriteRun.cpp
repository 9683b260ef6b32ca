/*
 * Runs a safe write against one port and wraps every serial link that the sequence opens in a
 * TCountingLink whose record is kept outside the link. A local event loop then waits until the
 * write finishes or 60 s pass. Afterwards each record is paired with the read, write and verify
 * kinds, in the order the ports were made, to give that transfer's floor.
 */
#include "SafeWriteRun.h"

#include "CountingLink.h"
#include "StallMeter.h"

#include "codeplug/ModelCatalog.h"
#include "codeplug/GlobalState.h"
#include "radio/QtSerialLink.h"
#include "radio/SafeWrite.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <memory>

namespace {

constexpr int SequenceLimitMs = 60000;

// The transfers of a safe write with every option but the changes, in the order they run.
constexpr TTransferKind Transfers[] = {TTransferKind::Read, TTransferKind::Write, TTransferKind::Verify};

} // namespace

// Zero when no transfer left a record.
double TSafeWriteFigures::FloorMs() const
{
    double total = 0;
    for (const TProtocolFloor& floor : Floors)
        total += floor.TotalMs();
    return total;
}

TSafeWriteFigures RunSafeWrite(const TLinkPort& port, const TCodeplug& codeplug, const QString& backupFolder)
{
    // Each transfer's port keeps its record here, in the order the ports are made.
    std::vector<std::shared_ptr<TLineRecord>> lines;
    // The records are shared, so the counts stay readable after the safe write has dropped each
    // port.
    const TPortFactory makePort = [&lines](const TLinkPort&) {
        lines.push_back(std::make_shared<TLineRecord>());
        return std::make_unique<TCountingLink>(std::make_unique<TQtSerialLink>(), lines.back());
    };
    TSafeWrite write({codeplug, 0, port, backupFolder, BuiltInCompareTexts()}, makePort, theMacList(), theFrqList());

    TSafeWriteFigures figures;
    QEventLoop loop;
    QObject::connect(&write, &TSafeWrite::finished, &loop, [&](const TSafeWriteOutcome& outcome) {
        figures.Succeeded = outcome.Phase == TSafeWritePhase::Verify && outcome.Succeeded();
        loop.quit();
    });
    // If the limit fires first, the finished handler never runs and Succeeded stays false.
    QTimer::singleShot(SequenceLimitMs, &loop, &QEventLoop::quit);
    const TStallMeter stalls;
    QElapsedTimer clock;
    clock.start();
    write.Start({true, false, true});
    loop.exec();
    figures.WallMs = double(clock.elapsed());
    figures.LongestStallMs = stalls.LongestMs();
    // A sequence that stopped early made fewer ports and so yields fewer floors; there are never
    // more than three.
    for (size_t i = 0; i < lines.size() && i < std::size(Transfers); ++i)
        figures.Floors.push_back(ProtocolFloor(Transfers[i], lines[i]->Sent, lines[i]->ReceivedBytes));
    return figures;
}
