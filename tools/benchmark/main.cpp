// k640-benchmark: reads and then writes a 16-channel codeplug through the program's own read and
// write transfers, against the virtual radio running at the real speed of the line, and sets the
// time each took beside the least time the protocol allows.
#include "CountingLink.h"
#include "ProtocolFloor.h"
#include "StallMeter.h"
#include "StationBenchmark.h"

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
#include <algorithm>
#include <cstdio>

namespace {

constexpr double FloorMargin = 1.10;  // goal: within 10 % of the floor
constexpr double StallLimitMs = 50;   // goal: no stall of the event loop longer than this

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
    measurement.Outcome = run.Run();
    measurement.LongestStallMs = stalls.LongestMs();
    measurement.WallMs = double(run.ElapsedMs());
    measurement.Floor = ProtocolFloor(link.Kind(), line.Sent(), line.ReceivedBytes());
    return measurement;
}


void PrintFloor(const TMeasurement& m)
{
    std::printf("\n%s floor: %lld bytes on the wire x %.4f ms = %.1f ms\n", m.Name, static_cast<long long>(m.Floor.WireBytes),
                ByteMs, m.Floor.WireMs());
    for (const TFloorPause& pause : m.Floor.Pauses)
        std::printf("  + %3d x %5.1f ms  %s\n", pause.Count, pause.EachMs, pause.What);
    std::printf("  = %.1f ms\n", m.Floor.TotalMs());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads and writes a 16-channel codeplug against k640-virtual-radio --pace and prints the wall time of\n"
        "each transfer beside the protocol's floor and the longest stall of the event loop."));
    const QCommandLineOption radioOption(QStringLiteral("radio"), QStringLiteral("the virtual radio program"),
                                         QStringLiteral("PATH"),
                                         QCoreApplication::applicationDirPath() + QStringLiteral("/k640-virtual-radio"));
    const QCommandLineOption stationOption(
        QStringLiteral("station"),
        QStringLiteral("measure the station instead: 1, 2, 4 and 8 ports of self-swapping paced radios"));
    const QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("the station's time per run"),
                                           QStringLiteral("S"), QStringLiteral("60"));
    const QCommandLineOption pauseOption(QStringLiteral("bench-pause"),
                                         QStringLiteral("the station's pause between two radios of a bench"),
                                         QStringLiteral("MS"), QStringLiteral("3000"));
    parser.addOptions({radioOption, stationOption, secondsOption, pauseOption});
    parser.addHelpOption();
    parser.process(app);

    QTemporaryDir programFolder;
    if (!programFolder.isValid()) {
        std::fputs("k640-benchmark: cannot make a program folder\n", stderr);
        return 2;
    }
    DataModuleCreate(programFolder.path() + QLatin1Char('/'));
    if (parser.isSet(stationOption))
        return RunStationBenchmark(parser.value(radioOption), std::max(1, parser.value(secondsOption).toInt()),
                                   std::max(0, parser.value(pauseOption).toInt()));
    TVirtualRadioProcess radio(parser.value(radioOption), {QStringLiteral("--pace")});
    if (radio.Port().isEmpty()) {
        std::fprintf(stderr, "k640-benchmark: %s did not start\n", qUtf8Printable(parser.value(radioOption)));
        return 2;
    }

    // The write sends back what the read brought.
    const TLinkPort port = DevicePort(radio.Port());
    auto readPort = std::make_unique<TCountingLink>(std::make_unique<TQtSerialLink>());
    const TCountingLink& readLine = *readPort;
    TReadTransfer read(std::move(readPort), port, theMacList(), theFrqList());
    const TMeasurement readMeasurement = MeasureTransfer("read", read.Link(), readLine);
    auto writePort = std::make_unique<TCountingLink>(std::make_unique<TQtSerialLink>());
    const TCountingLink& writeLine = *writePort;
    TWriteTransfer write(std::move(writePort), port, read.Codeplug(), 0, theMacList(), theFrqList());
    const TMeasurement measurements[] = {readMeasurement, MeasureTransfer("write", write.Link(), writeLine)};

    std::printf("transfer    wall ms   floor ms   ratio   longest stall ms\n");
    bool goalsMet = true;
    bool completed = true;
    for (const TMeasurement& m : measurements) {
        const double ratio = m.WallMs / m.Floor.TotalMs();
        std::printf("%-8s %10.1f %10.1f %7.3f %18.1f%s\n", m.Name, m.WallMs, m.Floor.TotalMs(), ratio,
                    m.LongestStallMs, m.Outcome == TTransferOutcome::Done ? "" : "   FAILED");
        completed = completed && m.Outcome == TTransferOutcome::Done;
        goalsMet = goalsMet && ratio <= FloorMargin && m.LongestStallMs <= StallLimitMs;
    }
    for (const TMeasurement& m : measurements)
        PrintFloor(m);
    std::printf("\ngoals (within %.0f %% of the floor, no stall over %.0f ms): %s\n", (FloorMargin - 1) * 100,
                StallLimitMs, goalsMet ? "met" : "missed");
    return completed ? 0 : 1;
}
