#pragma once
// A station on fake ports, each with an in-process radio that the test plugs in, takes away, makes
// hostile or whose port it breaks, and which keeps every frame the radio saw through any link.

#include "codeplug/ModelCatalog.h"
#include "station/Station.h"
#include "support/FakeSerialLink.h"
#include "support/FreshState.h"

#include <QEventLoop>
#include <QTimer>
#include <deque>
#include <memory>

struct TTestPort {
    std::unique_ptr<TRadioEngine> Radio = std::make_unique<TRadioEngine>("6641");
    bool Present = true;   // the radio answers
    bool Fails = false;    // the port cannot be opened
    std::function<QByteArray(const TRadioFrame&)> Tamper;  // replaces the radio's replies
    std::vector<TRadioFrame> Frames;

    int Count(TFrameKind kind) const
    {
        return int(std::count_if(Frames.begin(), Frames.end(), [kind](const TRadioFrame& f) { return f.Kind == kind; }));
    }
};

class StationFixture : public FreshStateTest {
protected:
    static constexpr int RadioLimitMs = 20000;  // a radio's write and read-back, with room to spare

    // The run's codeplug: the UHF model with a channel and a message of its own.
    static TCodeplug RunCodeplug()
    {
        TCodeplug codeplug = EmptyCodeplug(*theMacList().FindByCode("6641"), "450 - 470MHz");
        codeplug.Channels[2] = TChannel{460.05, 460.1, {}, "D023N", 1, 0, 0, 1, 1};
        codeplug.Message = {QStringLiteral("FLEET"), QStringLiteral("DEPOT")};
        return codeplug;
    }

    static TLinkPort PortNamed(int index) { return DevicePort(QStringLiteral("/dev/fake%1").arg(index)); }

    // Settings for this many ports, a port and its radio for each.
    TStationSettings Settings(int portCount)
    {
        TStationSettings settings;
        settings.Codeplug = RunCodeplug();
        settings.CodeplugName = QStringLiteral("fleet.dat");
        settings.Operator = QStringLiteral("Kim");
        for (int index = 0; index < portCount; ++index) {
            settings.Ports.push_back(PortNamed(index));
            ports.emplace_back();
        }
        return settings;
    }

    TPortFactory Factory()
    {
        return [this](const TLinkPort& linkPort) {
            TTestPort& port = ports[size_t(linkPort.Device.mid(9).toInt())];
            auto link = std::make_unique<FakeSerialLink>(*port.Radio);
            link->FailOpen = port.Fails;
            link->Tamper = [&port](const TRadioFrame& frame) {
                port.Frames.push_back(frame);
                if (!port.Present)
                    return QByteArray();
                return port.Tamper ? port.Tamper(frame) : frame.Reply;
            };
            return link;
        };
    }

    // Makes the station, follows its signals and starts it.
    TStationStart Start(TStationSettings settings)
    {
        station = std::make_unique<TStation>(Factory(), theMacList(), theFrqList());
        QObject::connect(station.get(), &TStation::radioEnded, station.get(),
                         [this](const TStationRadio& radio) { radios.push_back(radio); });
        QObject::connect(station.get(), &TStation::takingStopped, station.get(),
                         [this](TStationHalt why, const QString& detail) { halts.push_back({why, detail}); });
        return station->Start(std::move(settings));
    }

    // Runs the event loop until done or the time is up; unlike QTest::qWaitFor, which sleeps
    // between its turns, it lets the links run at their own pace.
    static bool RunUntil(const std::function<bool()>& done, int ms)
    {
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        check.start(5);
        if (!done())
            loop.exec();
        return done();
    }
    static void RunFor(int ms)
    {
        RunUntil([] { return false; }, ms);
    }
    bool WaitRadios(size_t count, int ms = RadioLimitMs)
    {
        return RunUntil([&] { return radios.size() >= count; }, ms);
    }
    bool WaitPhase(int slot, TSlotPhase phase, int ms = RadioLimitMs)
    {
        return RunUntil([&] { return station->Slot(slot).State().Phase == phase; }, ms);
    }
    bool WaitFinished(int ms = RadioLimitMs)
    {
        return RunUntil([&] { return station->Finished(); }, ms);
    }

    // The radios that ended on a slot, in order.
    std::vector<TStationRadio> RadiosOf(int slot) const
    {
        std::vector<TStationRadio> found;
        std::copy_if(radios.begin(), radios.end(), std::back_inserter(found),
                     [slot](const TStationRadio& radio) { return radio.Slot == slot; });
        return found;
    }

    std::deque<TTestPort> ports;  // a deque: the factory's links keep references to them
    std::unique_ptr<TStation> station;
    std::vector<TStationRadio> radios;
    std::vector<std::pair<TStationHalt, QString>> halts;
};
