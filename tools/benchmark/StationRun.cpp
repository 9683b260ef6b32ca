/*
 * Runs one station against N paced bench virtual radios for a fixed time and gathers its figures.
 * Each radio keeps its own counts in a file in a temporary folder, and the station gets plain
 * serial links and a codeplug with one channel set. Two station signals feed shared per-port
 * timing: radioEnded records end times and results, and slotChanged turns the first progress of a
 * write after an end into a detection delay. After the time, the station stops taking radios and
 * the loop waits for it to finish; then the rates, CPU time per radio, detection figures and count
 * files are read.
 */
#include "StationRun.h"

#include "StallMeter.h"

#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"
#include "radio/QtSerialLink.h"
#include "station/Station.h"
#include "virtual-radio/RadioProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

// Sums user and system time; for example, tv_sec 2 and tv_usec 500000 give 2500 ms.
double CpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Every line of a count file says "written 0" or "written 1".
bool EachWrittenOnce(const QString& countFile)
{
    QFile file(countFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A line with neither marker fails the check; empty lines, such as the one after the last
    // newline, are skipped; a file that cannot be opened counts as a failure.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty() && !line.contains("written 0,") && !line.contains("written 1,"))
            return false;
    return true;
}

// When each port's radio ended and when the next one's write began.
struct TPortTimes {
    std::vector<qint64> Ends;
    // -1 while no radio has ended since the last detection was taken, so a port's first radio and
    // the later progress of a radio add no delay.
    qint64 LastEnd = -1;
};

} // namespace

TStationFigures RunStation(const QString& radioProgram, int ports, int seconds, int pauseMs)
{
    TStationFigures figures;
    figures.Ports = ports;
    QTemporaryDir folder;
    std::vector<std::unique_ptr<TVirtualRadioProcess>> radios;
    TStationSettings settings;
    for (int i = 0; i < ports; ++i) {
        const QString counts = folder.filePath(QStringLiteral("counts%1.txt").arg(i));
        radios.push_back(std::make_unique<TVirtualRadioProcess>(
            radioProgram, QStringList{QStringLiteral("--pace"), QStringLiteral("--bench"), QStringLiteral("--bench-pause"),
                                      QString::number(pauseMs), QStringLiteral("--count-file"), counts}));
        // A radio that shows no port returns the figures with only Ports set.
        if (radios.back()->Port().isEmpty())
            return figures;
        settings.Ports.push_back(DevicePort(radios.back()->Port()));
    }
    const TMacType* model = theMacList().FindByCode(QStringLiteral("6641"));
    settings.Codeplug = EmptyCodeplug(*model, model->DefaultBand);
    settings.Codeplug.Channels[0] = TChannel{462.5625, 467.5625, QStringLiteral("67.0"), {}, 1, 0, 0, 1, 1};
    settings.CodeplugName = QStringLiteral("benchmark");

    TStation station([](const TLinkPort&) { return std::make_unique<TQtSerialLink>(); }, theMacList(), theFrqList());
    QElapsedTimer clock;
    std::vector<TPortTimes> times(size_t(ports), TPortTimes{});
    std::vector<double> detections;
    QObject::connect(&station, &TStation::slotChanged, [&](int slot, const TSlotState& state) {
        TPortTimes& port = times[size_t(slot)];
        // The radio came back pauseMs after the last one ended; its first row is written now.
        if (state.Phase == TSlotPhase::Writing && state.Percent > 0 && port.LastEnd >= 0) {
            detections.push_back(double(clock.elapsed() - port.LastEnd - pauseMs));
            port.LastEnd = -1;
        }
    });
    QObject::connect(&station, &TStation::radioEnded, [&](const TStationRadio& radio) {
        TPortTimes& port = times[size_t(radio.Slot)];
        port.Ends.push_back(clock.elapsed());
        port.LastEnd = clock.elapsed();
        ++(radio.Row.Result == TRadioResult::Passed ? figures.Passed : figures.Failed);
    });
    const double cpuBefore = CpuMs();
    const TStallMeter stalls;
    clock.start();
    if (!station.Start(settings).Ok())
        return figures;
    QEventLoop loop;
    QObject::connect(&station, &TStation::finished, &loop, &QEventLoop::quit);
    // There is no further time limit after this: only the station's finished signal ends the loop.
    QTimer::singleShot(seconds * 1000, &station, [&station] { station.StopTaking(); });
    loop.exec();
    figures.LongestStallMs = stalls.LongestMs();
    const int radiosDone = figures.Passed + figures.Failed;
    // Divided by every radio that ended, passed or failed; 0 when none did.
    figures.CpuMsPerRadio = radiosDone > 0 ? (CpuMs() - cpuBefore) / radiosDone : 0;

    double perHour = 0;
    for (const TPortTimes& port : times)
        if (port.Ends.size() >= 2)
            perHour += double(port.Ends.size() - 1) * 3600e3 / double(port.Ends.back() - port.Ends.front());
    figures.RadiosPerHour = perHour;
    if (!detections.empty()) {
        figures.LongestDetectionMs = *std::max_element(detections.begin(), detections.end());
        double sum = 0;
        for (double d : detections)
            sum += d;
        figures.MeanDetectionMs = sum / double(detections.size());
    }
    for (int i = 0; i < ports; ++i) {
        // Each radio process is stopped before its count file is read.
        radios[size_t(i)]->Stop();
        figures.EachWrittenOnce = figures.EachWrittenOnce && EachWrittenOnce(folder.filePath(QStringLiteral("counts%1.txt").arg(i)));
    }
    return figures;
}
