/*
 * Drives one port in a cycle. It polls with a probe until a radio answers, asks the desk for a
 * job, writes it, verifies it when the settings ask, and reports the ending to the desk. It then
 * waits for the radio to stop answering before it takes another. m_job is set from startWrite
 * until finishRadio, and m_run with m_write or m_verify exists only while a transfer runs.
 * m_taking stops new polls and jobs, m_endNow cuts transfers short, and stopIfIdle marks the slot
 * Stopped once no job remains.
 */
#include "station/StationSlot.h"

#include "codeplug/ModelCatalog.h"
#include "messages/MsgBox.h"
#include "radio/VerifyTransfer.h"
#include "radio/WriteTransfer.h"

#include <algorithm>

namespace {

bool LeavesPartlyWritten(std::optional<TTransferOutcome> outcome)
{
    return outcome == TTransferOutcome::PartlyWritten || outcome == TTransferOutcome::CancelledPartlyWritten;
}

TSlotPhase PhaseOf(TRadioResult result)
{
    switch (result) {
    case TRadioResult::Passed: return TSlotPhase::Passed;
    case TRadioResult::Refused: return TSlotPhase::Refused;
    case TRadioResult::Failed: break;
    }
    return TSlotPhase::Failed;
}

} // namespace

TStationSlot::TStationSlot(TLinkPort port, TPortFactory makePort, TSlotDesk& desk,
                           const TStationSettings& settings, const TMacList& catalog, const TFrqList& bands)
    : m_port(std::move(port))
    , m_makePort(std::move(makePort))
    , m_desk(desk)
    , m_settings(settings)
    , m_catalog(catalog)
    , m_bands(bands)
{
    m_nextPoll.setSingleShot(true);
    connect(&m_nextPoll, &QTimer::timeout, this, &TStationSlot::poll);
}

TStationSlot::~TStationSlot() = default;

void TStationSlot::Start()
{
    m_taking = true;
    setState({});
    poll();
}

void TStationSlot::StopTaking()
{
    m_taking = false;
    // Not at once: the slot may be in the middle of taking a radio the station has just given.
    QTimer::singleShot(0, this, &TStationSlot::stopIfIdle);
}

void TStationSlot::Stop()
{
    StopTaking();
    m_endNow = true;
    if (m_run)
        m_run->Stop();
}

void TStationSlot::stopIfIdle()
{
    // While a job exists the slot stays up, so a radio under way is finished and reported before
    // the slot is marked Stopped; finishRadio calls back here.
    if (m_taking || m_job || m_state.Stopped)
        return;
    m_nextPoll.stop();
    // Dropping the probe ends a poll in progress without its finished signal.
    m_probe.reset();
    TSlotState state = m_state;
    state.Stopped = true;
    setState(state);
}

// ---- polling ---------------------------------------------------------------------------------

void TStationSlot::poll()
{
    if (!m_taking)
        return;
    m_pollClock.start();
    m_probe = std::make_unique<TRadioProbe>(m_makePort(m_port), m_port);
    connect(m_probe.get(), &TRadioProbe::finished, this, [this](const TProbeResult& result) {
        // The probe is done with; it goes once it has returned.
        QTimer::singleShot(0, this, [this, result] { probed(result); });
    });
    m_probe->Start();
}

void TStationSlot::schedulePoll(int delayMs)
{
    m_nextPoll.start(std::max(0, delayMs));
}

void TStationSlot::probed(const TProbeResult& result)
{
    m_probe.reset();
    if (!m_taking)
        return;
    if (result.Kind == TProbeResult::PortFailed) {
        // Neither an answer nor its absence: a radio that was there may still be.
        setState({TSlotPhase::PortFailed, 0, 0, result.PortProblem, false});
        schedulePoll(PortRetryMs);
        return;
    }
    // Once the port works again, the last radio's result comes back on screen from m_shown.
    if (m_state.Phase == TSlotPhase::PortFailed)
        setState(m_shown);
    if (result.Kind == TProbeResult::NoAnswer) {
        // After a radio has ended, GonePolls unanswered polls in a row count as its removal, and
        // the slot shows idle again. Any answer in between starts the count over.
        if (m_awaitingRemoval && ++m_unanswered >= GonePolls) {
            m_awaitingRemoval = false;
            m_shown = {};
            setState(m_shown);
        }
        // The period runs from this poll's start. With a 1000 ms period, a probe that took 300 ms
        // waits 700 ms, and one that overran waits 0.
        schedulePoll(PollPeriodMs - int(m_pollClock.elapsed()));
        return;
    }
    if (m_awaitingRemoval) {
        m_unanswered = 0;  // the radio that ended is still there: it was only sent the end frame
        schedulePoll(PollPeriodMs - int(m_pollClock.elapsed()));
        return;
    }
    std::optional<TRadioJob> job = m_desk.TakeRadio();
    if (!job)
        return;  // the station takes no new radio; it stops the slot
    startWrite(std::move(*job));
}

// ---- the radio -------------------------------------------------------------------------------

void TStationSlot::startWrite(TRadioJob job)
{
    m_job = std::move(job);
    m_radioClock.start();
    m_radioModel.clear();
    // The write gets the job's copy of the codeplug, which carries this radio's message line.
    m_write = std::make_unique<TWriteTransfer>(m_makePort(m_port), m_port, m_job->Codeplug, 0, m_catalog, m_bands);
    startTransfer(m_write->Link(), TSlotPhase::Writing, &TStationSlot::writeEnded);
}

void TStationSlot::startTransfer(TRadioLink& link, TSlotPhase phase, void (TStationSlot::*ended)())
{
    // With WriteOtherModels on, the link's default-no questions are answered yes, so another model
    // can be written. Every other question gets the unattended answer.
    link.SetAnswer([this](const QString&, int kind) {
        return kind == MsgYesNoDefaultNo && m_settings.WriteOtherModels ? int(MsgResultYes) : UnattendedAnswer(kind);
    });
    m_run = std::make_unique<TTransferRun>(link);
    connect(m_run.get(), &TTransferRun::progressed, this, [this, phase](int percent) {
        // Within a phase the percent only rises; a new phase takes whatever percent it first
        // reports.
        if (m_state.Phase != phase || percent > m_state.Percent)
            setState({phase, percent, m_job->Radio, {}, false});
    });
    connect(m_run.get(), &TTransferRun::ended, this, ended);
    setState({phase, 0, m_job->Radio, {}, false});
    m_run->Start();
}

QString TStationSlot::ModelName(const QString& code) const
{
    const TMacType* model = m_catalog.FindByCode(code);
    return model ? model->Name : code.trimmed();
}

void TStationSlot::writeEnded()
{
    TRadioLink& link = m_write->Link();
    const TTransferOutcome first = *m_run->FirstEnd();
    TRadioEnding ending;
    ending.Outcome = first;
    // An empty radio code means the radio never told its model, so the model is left empty.
    ending.Identified = !m_write->RadioCode().isEmpty();
    m_radioModel = ending.Identified ? ModelName(m_write->RadioCode()) : QString();
    ending.RadioModel = m_radioModel;
    ending.CodeplugModel = m_job->Codeplug.Model->Name;
    ending.PortProblem = link.PortProblem();
    // The link leaves a radio it refused in programming mode, waiting for what comes.
    if (first == TTransferOutcome::WrongModel || first == TTransferOutcome::NotForced)
        link.SendEndFrame();
    link.FormClose();
    // The radio counts as partly written if either the first end or a later end reports rows
    // partly written.
    ending.PartlyWritten = LeavesPartlyWritten(first) || LeavesPartlyWritten(m_run->LaterEnd());
    m_run.reset();
    m_write.reset();
    // A write that completed under Stop is recorded as a cancelled verify, so it is logged as
    // written but not verified. With verify off, a Done write ends here as it is.
    if (first == TTransferOutcome::Done && m_settings.Verify) {
        if (!m_endNow) {
            startVerify();
            return;
        }
        ending.Stage = TTransferKind::Verify;
        ending.Outcome = TTransferOutcome::Cancelled;
    }
    finishRadio(ending);
}

void TStationSlot::startVerify()
{
    m_verify = std::make_unique<TVerifyTransfer>(m_makePort(m_port), m_port, m_job->Rows);
    startTransfer(m_verify->Link(), TSlotPhase::Verifying, &TStationSlot::verifyEnded);
}

void TStationSlot::verifyEnded()
{
    TRadioLink& link = m_verify->Link();
    TRadioEnding ending;
    ending.Stage = TTransferKind::Verify;
    ending.Outcome = *m_run->FirstEnd();
    // A verify only starts after a Done write, so the model name comes from that write.
    ending.Identified = true;
    ending.RadioModel = m_radioModel;
    ending.CodeplugModel = m_job->Codeplug.Model->Name;
    ending.PortProblem = link.PortProblem();
    if (ending.Outcome == TTransferOutcome::VerifyMismatch) {
        // The difference indexes point into the job's rows; the ending gets those rows' addresses.
        for (const size_t index : m_verify->Differences())
            ending.Differing.push_back(m_job->Rows[index].Address);
    } else if (ending.Outcome != TTransferOutcome::Done) {
        link.SendEndFrame();  // a read-back cut short leaves the radio in programming mode
    }
    link.FormClose();
    m_run.reset();
    m_verify.reset();
    finishRadio(ending);
}

void TStationSlot::finishRadio(TRadioEnding ending)
{
    // The job leaves m_job before the desk is told, so the stopIfIdle call that follows sees the
    // slot idle.
    const TRadioJob job = std::move(*m_job);
    m_job.reset();
    m_awaitingRemoval = true;
    m_unanswered = 0;
    m_shown = {PhaseOf(ResultOf(ending)), 0, job.Radio, ReasonOf(ending), false};
    setState(m_shown);
    m_desk.RadioEnded(*this, job, ending, double(m_radioClock.elapsed()) / 1000.0);
    if (!m_taking) {
        stopIfIdle();
        return;
    }
    // Polling at once starts counting the unanswered polls that confirm the radio has been
    // removed.
    schedulePoll(0);
}

void TStationSlot::setState(const TSlotState& state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit changed(m_state);
}
