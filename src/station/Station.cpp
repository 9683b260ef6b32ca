/*
 * Runs a production session. Start checks every setting and opens the log before any slot exists,
 * then builds and connects one slot per port. Slots call back through the desk: TakeRadio hands
 * out the running number and the next free message number, and RadioEnded gives back an unused
 * number, logs a row and reports the radio. halt is the one place where taking stops. finished
 * follows once, after taking has stopped and every slot reports Stopped.
 */
#include "station/Station.h"

#include "codeplug/ModelCatalog.h"

#include <QDateTime>
#include <QSysInfo>
#include <algorithm>
#include <set>

TStation::TStation(TPortFactory makePort, const TMacList& catalog, const TFrqList& bands, QObject* parent)
    : QObject(parent)
    , m_makePort(std::move(makePort))
    , m_catalog(catalog)
    , m_bands(bands)
{
}

// The slots go first: their transfers end before the log and the settings they use.
TStation::~TStation()
{
    m_slots.clear();
}

TStationStart TStation::Start(TStationSettings settings)
{
    if (settings.Ports.empty())
        return {TStationFault::NoPorts, {}};
    std::set<QString> devices;
    for (const TLinkPort& port : settings.Ports) {
        // Ports with an empty device name are not compared with each other, so several ports may
        // leave it empty.
        if (!port.Device.isEmpty() && !devices.insert(port.Device).second)
            return {TStationFault::PortTwice, port.Device};
    }
    if (settings.Numbering && !settings.Numbering->LineFor(settings.FirstNumber))
        return {TStationFault::NumberDoesNotFit, QString::number(settings.FirstNumber)};
    // A trial job for radio 1 proves that the codeplug builds into rows before the log is opened.
    if (!MakeRadioJob(1, settings.Codeplug, settings.Numbering, settings.FirstNumber, m_bands))
        return {TStationFault::NoCodeplug, {}};
    QString reason;
    if (!settings.LogPath.isEmpty() && !m_log.Open(settings.LogPath, reason))
        return {TStationFault::LogRefused, reason};

    // Settings move in only after every check, so a refused start leaves the station as it was.
    m_settings = std::move(settings);
    m_host = QSysInfo::machineHostName();
    if (m_settings.Numbering)
        m_numbers.emplace(m_settings.FirstNumber);
    m_taking = true;
    for (const TLinkPort& port : m_settings.Ports) {
        const int index = int(m_slots.size());
        m_slots.push_back(std::make_unique<TStationSlot>(port, m_makePort, static_cast<TSlotDesk&>(*this), m_settings,
                                                              m_catalog, m_bands));
        connect(m_slots.back().get(), &TStationSlot::changed, this, [this, index] { slotStateChanged(index); });
    }
    // Slots start only after all of them exist and are connected, so a change emitted from inside
    // a slot's Start finds its index valid.
    for (const std::unique_ptr<TStationSlot>& slot : m_slots)
        slot->Start();
    return {};
}

void TStation::StopTaking()
{
    halt(TStationHalt::Asked);
}

void TStation::Stop()
{
    halt(TStationHalt::Asked);
    for (const std::unique_ptr<TStationSlot>& slot : m_slots)
        slot->Stop();
}

void TStation::halt(TStationHalt why, const QString& detail)
{
    // halt acts once: the first reason wins, and takingStopped is emitted once, whatever stopped
    // the taking.
    if (!m_taking)
        return;
    m_taking = false;
    emit takingStopped(why, detail);
    for (const std::unique_ptr<TStationSlot>& slot : m_slots)
        slot->StopTaking();
}

std::optional<TRadioJob> TStation::TakeRadio()
{
    if (!m_taking)
        return std::nullopt;
    const int number = m_numbers ? m_numbers->Take() : 0;
    std::optional<TRadioJob> job = MakeRadioJob(m_taken + 1, m_settings.Codeplug, m_settings.Numbering, number, m_bands);
    if (!job) {
        // The start checked that the codeplug can be written: it is the number that does not fit.
        m_numbers->GiveBack(number);
        halt(TStationHalt::NumbersUsedUp, QString::number(number));
        return std::nullopt;
    }
    ++m_taken;
    // With Count 3, the third job is still returned but halts taking at once, so no slot gets a
    // fourth.
    if (m_settings.Count > 0 && m_taken >= m_settings.Count)
        halt(TStationHalt::CountReached);
    return job;
}

void TStation::RadioEnded(const TStationSlot& slot, const TRadioJob& job, const TRadioEnding& ending, double seconds)
{
    const TRadioResult result = ResultOf(ending);
    // Only a passed radio keeps its number. A failed or refused radio returns its number to the
    // pool.
    if (result != TRadioResult::Passed && job.Number)
        m_numbers->GiveBack(*job.Number);  // the next radio carries it
    const TStationLogRow row{
        QDateTime::currentDateTime(), m_host, m_settings.Operator, slot.Port().Name, slot.Port().Device,
        job.Radio, ending.RadioModel, m_settings.CodeplugName, job.Sha256, job.Codeplug.Message.Line1,
        job.Codeplug.Message.Line2, result, ReasonOf(ending), VerifyOf(ending), seconds,
    };
    QString logProblem;
    // A failed Append that gives no reason still produces a non-empty problem, because an empty
    // LogProblem means the row is in the log.
    if (m_log.IsOpen() && !m_log.Append(row, logProblem) && logProblem.isEmpty())
        logProblem = QStringLiteral("the row was not written");
    const auto index = std::find_if(m_slots.begin(), m_slots.end(),
                                     [&slot](const auto& own) { return own.get() == &slot; });
    emit radioEnded({int(index - m_slots.begin()), row, ending, logProblem});
    if (!logProblem.isEmpty())
        halt(TStationHalt::LogFailed, logProblem);
}

void TStation::slotStateChanged(int index)
{
    emit slotChanged(index, m_slots[size_t(index)]->State());
    // Slot changes before taking has stopped, or after finished, end here.
    if (m_finished || m_taking)
        return;
    if (std::all_of(m_slots.begin(), m_slots.end(), [](const auto& slot) { return slot->State().Stopped; })) {
        m_finished = true;
        emit finished();
    }
}
