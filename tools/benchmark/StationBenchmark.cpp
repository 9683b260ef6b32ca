/*
 * For 1, 2, 4 and 8 ports in turn, starts one paced bench virtual radio per port, has a station
 * write a full-channel codeplug to them for the given seconds, and prints one row of figures per
 * port count. MeasureStation counts the radios that end before the time is up, then stops the
 * station and waits up to 30 s more for it to finish. TDetectionClock keeps, per port, when the
 * next radio should be there and the delay until a block starting with the write command is sent
 * on that port. Each run's radios per hour are set against the first run's rate, which is the
 * one-port rate, times the port count.
 */
#include "StationBenchmark.h"

#include "CountingLink.h"
#include "StallMeter.h"

#include "codeplug/ModelCatalog.h"
#include "radio/QtSerialLink.h"
#include "station/Station.h"
#include "virtual-radio/RadioProcess.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

namespace {

constexpr int PortCounts[] = {1, 2, 4, 8};
constexpr int EndLimitMs = 30000;  // for the radios under way once the time is up
constexpr char WriteCommand = 'W';

struct TStationFigures {
    int Ports = 0;
    int Passed = 0;  // within the time
    int Failed = 0;
    double RadiosPerHour = 0;
    double LongestStallMs = 0;
    std::vector<double> DetectionMs;  // from a radio plugged in to the first write frame sent to it
};

// A codeplug that fills the model's channels, so each radio takes a full write.
TCodeplug BenchCodeplug()
{
    const TMacType& model = *theMacList().FindByCode("6641");
    TCodeplug codeplug = EmptyCodeplug(model, model.DefaultBand);
    // Frequencies step by 1 MHz from 450.0125, so channel 0 gets 450.0125 and channel 3 gets
    // 453.0125, with the same value in both of the first two fields.
    for (int channel = 0; channel < codeplug.ChannelCount(); ++channel)
        codeplug.Channels[size_t(channel)] = TChannel{450.0125 + channel, 450.0125 + channel, "67.0", "D023N", 1, 0, 0, 1, 1};
    codeplug.Message = {QStringLiteral("BENCH"), QStringLiteral("RADIO")};
    return codeplug;
}

// When each port's next radio is plugged in, as far as the station can know it: at the start, and
// the bench's pause after a radio was read back. Cleared by the first write frame after it.
class TDetectionClock {
public:
    // Every port starts with a plug-in time of 0 ms, so its first write counts from the clock's
    // start.
    TDetectionClock(int ports, int benchPauseMs)
        : m_pluggedIn(size_t(ports), 0)
        , m_pauseMs(benchPauseMs)
    {
        m_clock.start();
    }
    // Example: a radio read back at 5000 ms with a 2000 ms pause makes the next one due at 7000
    // ms.
    void ReadBack(int port) { m_pluggedIn[size_t(port)] = m_clock.elapsed() + m_pauseMs; }
    void Sending(int port, const QByteArray& bytes)
    {
        std::optional<qint64>& pluggedIn = m_pluggedIn[size_t(port)];
        // Only the first write-command block after a plug-in time counts; later blocks on the same
        // radio are ignored until ReadBack sets a new time.
        if (!pluggedIn || bytes.isEmpty() || bytes[0] != WriteCommand)
            return;
        // Continuing the example, a write block sent at 7400 ms records 400 ms.
        Delays.push_back(double(m_clock.elapsed() - *pluggedIn));
        pluggedIn.reset();
    }
    std::vector<double> Delays;

private:
    QElapsedTimer m_clock;
    std::vector<std::optional<qint64>> m_pluggedIn;
    const int m_pauseMs;
};

std::optional<TStationFigures> MeasureStation(const QString& radioProgram, int ports, int seconds, int benchPauseMs)
{
    std::vector<std::unique_ptr<TVirtualRadioProcess>> benches;
    TStationSettings settings;
    settings.Codeplug = BenchCodeplug();
    settings.CodeplugName = QStringLiteral("bench");
    for (int port = 0; port < ports; ++port) {
        benches.push_back(std::make_unique<TVirtualRadioProcess>(
            radioProgram, QStringList{"--pace", "--bench", "--bench-pause", QString::number(benchPauseMs)}));
        // A bench that shows no port ends the run with no figures; the benches made so far are
        // dropped with the vector.
        if (benches.back()->Port().isEmpty())
            return std::nullopt;
        settings.Ports.push_back(DevicePort(benches.back()->Port()));
    }

    TDetectionClock detection(ports, benchPauseMs);
    // Gives the position in settings.Ports of the port with the same device, used as the index
    // into the detection clock.
    const auto portIndex = [&settings](const TLinkPort& port) {
        return int(std::find_if(settings.Ports.begin(), settings.Ports.end(),
                                [&port](const TLinkPort& own) { return own.Device == port.Device; })
                   - settings.Ports.begin());
    };
    TStation station(
        [&](const TLinkPort& port) {
            auto line = std::make_unique<TCountingLink>(std::make_unique<TQtSerialLink>());
            line->Sending = [&detection, index = portIndex(port)](const QByteArray& bytes) { detection.Sending(index, bytes); };
            return line;
        },
        theMacList(), theFrqList());
    TStationFigures figures;
    figures.Ports = ports;
    bool timeUp = false;
    // Radios that end after the time is up count as neither passed nor failed, and only a passed
    // radio starts a new detection wait.
    QObject::connect(&station, &TStation::radioEnded, &station, [&](const TStationRadio& radio) {
        if (timeUp)
            return;
        if (radio.Row.Result == TRadioResult::Passed) {
            ++figures.Passed;
            detection.ReadBack(radio.Slot);
        } else {
            ++figures.Failed;
        }
    });
    QEventLoop loop;
    QObject::connect(&station, &TStation::finished, &loop, &QEventLoop::quit);
    // At the time limit the station is told to stop; the loop then quits on finished or, at the
    // latest, EndLimitMs later.
    QTimer::singleShot(seconds * 1000, &station, [&] {
        timeUp = true;
        station.Stop();
    });
    QTimer::singleShot(seconds * 1000 + EndLimitMs, &loop, &QEventLoop::quit);
    const TStallMeter stalls;
    if (!station.Start(settings).Ok())
        return std::nullopt;
    loop.exec();
    figures.LongestStallMs = stalls.LongestMs();
    // Only radios passed within the time count: 12 passed in 600 s give 72 radios per hour.
    figures.RadiosPerHour = figures.Passed * 3600.0 / seconds;
    figures.DetectionMs = detection.Delays;
    return figures;
}

} // namespace

int RunStationBenchmark(const QString& radioProgram, int seconds, int benchPauseMs)
{
    std::printf("station: %d s per run, paced bench radios, %d ms between two radios of a bench\n", seconds,
                benchPauseMs);
    std::printf("ports  radios  failed  radios/hour  ratio to ports x one  longest stall ms  detection ms (mean / max)\n");
    std::optional<double> onePort;
    bool allPassed = true;
    // PortCounts starts with 1, so onePort holds the one-port rate for every later row.
    for (const int ports : PortCounts) {
        const std::optional<TStationFigures> figures = MeasureStation(radioProgram, ports, seconds, benchPauseMs);
        if (!figures) {
            // A run that did not start ends the whole benchmark with 2, skipping the larger port
            // counts.
            std::fprintf(stderr, "k640-benchmark: the station on %d ports did not start\n", ports);
            return 2;
        }
        if (!onePort)
            onePort = figures->RadiosPerHour;
        const std::vector<double>& delays = figures->DetectionMs;
        // With no delays recorded, both mean and max print as 0.
        const double mean = delays.empty() ? 0 : std::accumulate(delays.begin(), delays.end(), 0.0) / double(delays.size());
        const double longest = delays.empty() ? 0 : *std::max_element(delays.begin(), delays.end());
        // Ratio example: 100 radios per hour on one port and 720 on eight give 720 / (8 x 100) =
        // 0.9; it prints 0 when the one-port run passed none.
        std::printf("%5d %7d %7d %12.0f %21.2f %17.1f %13.0f / %.0f\n", figures->Ports, figures->Passed, figures->Failed,
                    figures->RadiosPerHour, *onePort > 0 ? figures->RadiosPerHour / (ports * *onePort) : 0.0,
                    figures->LongestStallMs, mean, longest);
        std::fflush(stdout);
        // One failed radio in any run makes the exit code 1, though every port count still runs.
        allPassed = allPassed && figures->Failed == 0;
    }
    return allPassed ? 0 : 1;
}
