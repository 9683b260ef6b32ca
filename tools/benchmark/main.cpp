// k640-benchmark: reads and then writes a 16-channel codeplug through the program's own read and
// write transfers, then writes it once more as the write dialog does with its backup and its
// read-back, against the virtual radio running at the real speed of the line, and sets the time
// each took beside the least time the protocol allows.
#include "CountingLink.h"
#include "ProtocolFloor.h"
#include "SafeWriteRun.h"
#include "StallMeter.h"
#include "StationRun.h"

#include "app/Startup.h"
#include "cli/UnattendedLink.h"
#include "codeplug/ModelCatalog.h"
#include "radio/QtSerialLink.h"
#include "radio/ReadTransfer.h"
#include "radio/WriteTransfer.h"
#include "virtual-radio/RadioProcess.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr double FloorMargin = 1.10;  // goal: within 10 % of the floor
constexpr double StallLimitMs = 50;   // goal: no stall of the event loop longer than this

// One transfer's result: Outcome stays NoAnswer unless the run returns another, and Floor comes
// from what its counting link recorded.
struct TMeasurement {
    const char* Name = "";
    TTransferOutcome Outcome = TTransferOutcome::NoAnswer;
    double WallMs = 0;
    double LongestStallMs = 0;
    TProtocolFloor Floor;
};

// Runs the transfer of the link unattended, with what crossed the line counted by line.
TMeasurement MeasureTransfer(const char* name, TRadioLink& link, const TCountingLink& line)
{
    TMeasurement measurement;
    measurement.Name = name;
    TUnattendedLink run(link, false);
    const TStallMeter stalls;
    // The stall meter spans the run, and the floor is computed only after it, from the link's
    // complete record.
    measurement.Outcome = run.Run();
    measurement.LongestStallMs = stalls.LongestMs();
    measurement.WallMs = double(run.ElapsedMs());
    // The link's kind picks the floor's pauses; any kind other than a write is floored as a read.
    measurement.Floor = ProtocolFloor(link.Kind(), line.Sent(), line.ReceivedBytes());
    return measurement;
}


// Prints the breakdown: the bytes times ByteMs, each pause as a count times its ms with its label,
// then the total that the table's ratio uses.
void PrintFloor(const TMeasurement& m)
{
    std::printf("\n%s floor: %lld bytes on the wire x %.4f ms = %.1f ms\n", m.Name, static_cast<long long>(m.Floor.WireBytes),
                ByteMs, m.Floor.WireMs());
    for (const TFloorPause& pause : m.Floor.Pauses)
        std::printf("  + %3d x %5.1f ms  %s\n", pause.Count, pause.EachMs, pause.What);
    std::printf("  = %.1f ms\n", m.Floor.TotalMs());
}

// The station goals: 8 ports at 0.9 of 8 times one port, no stall over 50 ms, a radio found
// within 1.5 s, every radio written once.
int RunStations(const QString& radioProgram, int seconds)
{
    // Two seconds unplugged between the radios of a bench, passed to each RunStation as its pause
    // and subtracted from each detection delay there.
    constexpr int PauseMs = 2000;
    constexpr double ScaleGoal = 0.9;
    constexpr double DetectionGoalMs = 1500;
    std::printf("ports  passed failed  radios/hour  ratio to N x 1  longest stall ms  CPU ms/radio  "
                "detection mean/max ms  each written once\n");
    double onePort = 0;
    bool goalsMet = true;
    // The one-port run comes first, so onePort holds its rate for every ratio; if it has no rate,
    // every ratio prints as 0.
    for (const int ports : {1, 2, 4, 8}) {
        const TStationFigures f = RunStation(radioProgram, ports, seconds, PauseMs);
        if (ports == 1)
            onePort = f.RadiosPerHour;
        const double ratio = onePort > 0 ? f.RadiosPerHour / (ports * onePort) : 0;
        std::printf("%5d %7d %6d %12.0f %15.3f %17.1f %13.1f %12.0f / %-8.0f %s\n", f.Ports, f.Passed, f.Failed,
                    f.RadiosPerHour, ratio, f.LongestStallMs, f.CpuMsPerRadio, f.MeanDetectionMs,
                    f.LongestDetectionMs, f.EachWrittenOnce ? "yes" : "NO");
        // Scaling is only judged at 8 ports: 100 per hour on one port needs at least 0.9 x 8 x 100
        // = 720 on eight. Every other goal applies to every port count.
        goalsMet = goalsMet && f.Failed == 0 && f.EachWrittenOnce && f.LongestStallMs <= StallLimitMs
                   && f.LongestDetectionMs <= DetectionGoalMs && (ports != 8 || ratio >= ScaleGoal);
    }
    std::printf("\ngoals (8 ports at %.1f of 8 x one port, no stall over %.0f ms, found within %.1f s, each "
                "radio written once, none failed): %s\n",
                ScaleGoal, StallLimitMs, DetectionGoalMs / 1000, goalsMet ? "met" : "missed");
    // Exit 1 when any goal was missed at any port count.
    return goalsMet ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads and writes a 16-channel codeplug against k640-virtual-radio --pace, then writes it made safe\n"
        "(backed up first, read back after), and prints the wall time of each beside the protocol's floor\n"
        "and the longest stall of the event loop."));
    // The default program is k640-virtual-radio in the folder of this executable.
    const QCommandLineOption radioOption(QStringLiteral("radio"), QStringLiteral("the virtual radio program"),
                                         QStringLiteral("PATH"),
                                         QCoreApplication::applicationDirPath() + QStringLiteral("/k640-virtual-radio"));
    parser.addOption(radioOption);
    const QCommandLineOption stationOption(
        QStringLiteral("station"),
        QStringLiteral("instead: run a station of 1, 2, 4 and 8 self-swapping paced radios, each for SECONDS"),
        QStringLiteral("SECONDS"));
    parser.addOption(stationOption);
    parser.addHelpOption();
    parser.process(app);

    // All program data for this run goes under a temporary folder, which QTemporaryDir removes
    // when main returns; the safe write's backups go under it too.
    QTemporaryDir programFolder;
    if (!programFolder.isValid()) {
        std::fputs("k640-benchmark: cannot make a program folder\n", stderr);
        return 2;
    }
    DataModuleCreate(programFolder.path() + QLatin1Char('/'));
    if (parser.isSet(stationOption))
        return RunStations(parser.value(radioOption), parser.value(stationOption).toInt());

    // A single paced radio serves the read, the write and the safe write in turn.
    TVirtualRadioProcess radio(parser.value(radioOption), {QStringLiteral("--pace")});
    if (radio.Port().isEmpty()) {
        std::fprintf(stderr, "k640-benchmark: %s did not start\n", qUtf8Printable(parser.value(radioOption)));
        return 2;
    }

    // The write sends back what the read brought.
    const TLinkPort port = DevicePort(radio.Port());
    auto readPort = std::make_unique<TCountingLink>(std::make_unique<TQtSerialLink>());
    // The reference is taken before the link moves into the transfer, so its counts stay readable
    // while the transfer owns it.
    const TCountingLink& readLine = *readPort;
    TReadTransfer read(std::move(readPort), port, theMacList(), theFrqList());
    const TMeasurement readMeasurement = MeasureTransfer("read", read.Link(), readLine);
    auto writePort = std::make_unique<TCountingLink>(std::make_unique<TQtSerialLink>());
    const TCountingLink& writeLine = *writePort;
    TWriteTransfer write(std::move(writePort), port, read.Codeplug(), 0, theMacList(), theFrqList());
    // The write is measured while this array is built, after the read has run, so it sends the
    // codeplug that the read brought.
    const TMeasurement measurements[] = {readMeasurement, MeasureTransfer("write", write.Link(), writeLine)};

    std::printf("transfer    wall ms   floor ms   ratio   longest stall ms\n");
    bool goalsMet = true;
    bool completed = true;
    for (const TMeasurement& m : measurements) {
        // Example: 3300 ms of wall time against a 3000 ms floor gives 1.100, just within
        // FloorMargin.
        const double ratio = m.WallMs / m.Floor.TotalMs();
        std::printf("%-8s %10.1f %10.1f %7.3f %18.1f%s\n", m.Name, m.WallMs, m.Floor.TotalMs(), ratio,
                    m.LongestStallMs, m.Outcome == TTransferOutcome::Done ? "" : "   FAILED");
        completed = completed && m.Outcome == TTransferOutcome::Done;
        // A failed transfer still prints its ratio and takes part in the goals.
        goalsMet = goalsMet && ratio <= FloorMargin && m.LongestStallMs <= StallLimitMs;
    }
    // The write once more, made safe: the radio backed up first and read back after.
    const TSafeWriteFigures safe =
        RunSafeWrite(port, read.Codeplug(), programFolder.path() + QStringLiteral("/backups/"));
    // A missing floor prints as 0.0, and a zero floor sum gives a ratio of 0.
    std::printf("\nsafe write (backup read + write + read-back) %10.1f ms, floors %.1f + %.1f + %.1f = %.1f ms, "
                "ratio %.3f, longest stall %.1f ms%s\n",
                safe.WallMs, safe.Floors.size() > 0 ? safe.Floors[0].TotalMs() : 0.0,
                safe.Floors.size() > 1 ? safe.Floors[1].TotalMs() : 0.0,
                safe.Floors.size() > 2 ? safe.Floors[2].TotalMs() : 0.0, safe.FloorMs(),
                safe.FloorMs() > 0 ? safe.WallMs / safe.FloorMs() : 0.0, safe.LongestStallMs,
                safe.Succeeded ? "" : "   FAILED");
    completed = completed && safe.Succeeded;
    // The safe write is judged on its summed floor: with floors of 3000, 3000 and 3000 ms it must
    // finish within 9900 ms.
    goalsMet = goalsMet && safe.WallMs <= FloorMargin * safe.FloorMs() && safe.LongestStallMs <= StallLimitMs;
    for (const TMeasurement& m : measurements)
        PrintFloor(m);
    // (1.10 - 1) x 100 prints as 10.
    std::printf("\ngoals (within %.0f %% of the floor, no stall over %.0f ms): %s\n", (FloorMargin - 1) * 100,
                StallLimitMs, goalsMet ? "met" : "missed");
    // The exit code reflects only whether every transfer and the safe write completed; missed
    // goals are printed but still return 0.
    return completed ? 0 : 1;
}
