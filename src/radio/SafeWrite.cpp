/*
 * Runs a write as a chain of transfers on the radio: an optional read for a backup file and a look
 * at the changes, the write itself, and an optional read-back. Each phase gets its own link, and
 * startTransfer wraps that link in a TTransferRun. The run's ended signal goes to the phase's
 * handler, which is also kept in m_ended so that Stop can call it directly. Each handler closes
 * its transfer through closeTransfer, which notes the port problem and the closing end in
 * m_outcome, then starts the next phase or calls finish. m_running refuses a second Start, and
 * m_stopping keeps a stopped sequence from moving on.
 */
#include "radio/SafeWrite.h"

#include "backup/BackupFolder.h"
#include "radio/ReadTransfer.h"
#include "radio/VerifyTransfer.h"
#include "radio/WriteTransfer.h"

#include <QDateTime>

TSafeWrite::TSafeWrite(TSafeWriteJob job, TPortFactory makePort, const TMacList& catalog, const TFrqList& bands)
    : m_job(std::move(job))
    , m_makePort(std::move(makePort))
    , m_catalog(catalog)
    , m_bands(bands)
{
}

TSafeWrite::~TSafeWrite() = default;

void TSafeWrite::Start(const TSafeWriteOptions& options)
{
    // A second Start while a sequence runs does nothing; the running sequence keeps its options
    // and outcome.
    if (m_running)
        return;
    m_options = options;
    // The outcome is reset so that a backup path or differences from an earlier sequence do not
    // show up in this one.
    m_outcome = {};
    m_running = true;
    m_stopping = false;
    // Either option needs the radio's codeplug first. With both off, the write starts at once:
    // Backup false, ShowChanges false and Verify true goes straight to write, then verify.
    if (options.Backup || options.ShowChanges)
        startRead();
    else
        startWrite();
}

void TSafeWrite::Stop()
{
    // Only the first Stop of a running sequence acts; after finish or during a stop it does
    // nothing.
    if (!m_running || m_stopping)
        return;
    m_stopping = true;
    if (!m_run)
        return;  // the user decides on the changes: nothing is written once the decision is given
    // The handler is called directly so that finished comes before Stop returns. closeTransfer
    // destroys the run, so its ended signal cannot reach the handler a second time, and the
    // handler sees m_stopping and does not go on to the next phase.
    m_run->Stop();
    // The closing has told its end: the phase ends now, not one turn later.
    (this->*m_ended)();
}

void TSafeWrite::startTransfer(TRadioLink& link, TSafeWritePhase phase, void (TSafeWrite::*ended)())
{
    // Kept so that Stop can call the same handler the run's ended signal would.
    m_ended = ended;
    m_run = std::make_unique<TTransferRun>(link);
    connect(m_run.get(), &TTransferRun::progressed, this, [this, phase](int percent) { emit progressed(phase, percent); });
    connect(m_run.get(), &TTransferRun::ended, this, ended);
    // The phase is announced at 0 before the run starts, so the owner shows it even before the
    // first progress report.
    emit progressed(phase, 0);
    m_run->Start();
}

TTransferOutcome TSafeWrite::closeTransfer(TRadioLink& link, bool sendEnd)
{
    // The first end is taken before the link closes, because closing can add a later end, which
    // goes into Closing instead.
    const TTransferOutcome first = *m_run->FirstEnd();
    if (sendEnd)
        link.SendEndFrame();
    link.FormClose();
    m_outcome.PortProblem = link.PortProblem();
    m_outcome.Closing = m_run->LaterEnd();
    // The run is reset only after its later end has been read, and before the transfer that owns
    // the link.
    m_run.reset();
    return first;
}

// ---- the radio before ------------------------------------------------------------------------

void TSafeWrite::startRead()
{
    // Each phase takes a fresh port from the factory; the read's link is closed in readEnded
    // before the write's port is made.
    m_read = std::make_unique<TReadTransfer>(m_makePort(m_job.Port), m_job.Port, m_catalog, m_bands);
    startTransfer(m_read->Link(), TSafeWritePhase::ReadRadio, &TSafeWrite::readEnded);
}

void TSafeWrite::readEnded()
{
    // Only Done counts as complete; any other first end sends the end frame while closing.
    const bool complete = m_run->FirstEnd() == TTransferOutcome::Done;
    // A read cut short leaves the radio in programming mode.
    const TTransferOutcome outcome = closeTransfer(m_read->Link(), !complete);
    // Moved into a local so that the radio's codeplug stays alive through the backup and the
    // decision, and is destroyed when this handler returns.
    const std::unique_ptr<TReadTransfer> read = std::move(m_read);
    if (!complete) {
        finish(TSafeWritePhase::ReadRadio, outcome);
        return;
    }
    const TCodeplug& radio = read->Codeplug();
    // A backup that cannot be kept finishes the sequence here, before the changes are asked about
    // or anything is written.
    if (m_options.Backup && !keepBackup(radio))
        return;
    if (m_options.ShowChanges) {
        emit progressed(TSafeWritePhase::Changes, 0);
        // The decision call blocks while m_run is null, so a Stop during it only sets m_stopping,
        // which is checked right after. Without a decision, the write goes on.
        const bool write = !m_decide || m_decide(CompareCodeplugs(radio, m_job.Codeplug, m_job.Texts));
        if (!write || m_stopping) {
            finish(TSafeWritePhase::Changes, TTransferOutcome::Cancelled);
            return;
        }
    }
    startWrite();
}

bool TSafeWrite::keepBackup(const TCodeplug& radio)
{
    emit progressed(TSafeWritePhase::KeepBackup, 0);
    // On success only the path is noted; on failure the file result goes into the outcome and the
    // sequence finishes as Cancelled in KeepBackup.
    const TBackupKept kept = KeepBackup(m_job.BackupFolder, QDateTime::currentDateTime(), radio, m_job.Port.Name, m_bands);
    if (kept.Result.Ok()) {
        m_outcome.BackupPath = kept.Path;
        return true;
    }
    m_outcome.Backup = kept.Result;
    finish(TSafeWritePhase::KeepBackup, TTransferOutcome::Cancelled);
    return false;
}

// ---- the write and its read-back -------------------------------------------------------------

void TSafeWrite::startWrite()
{
    m_write = std::make_unique<TWriteTransfer>(m_makePort(m_job.Port), m_job.Port, m_job.Codeplug,
                                               m_job.UnreadableChannel, m_catalog, m_bands);
    startTransfer(m_write->Link(), TSafeWritePhase::Write, &TSafeWrite::writeEnded);
}

void TSafeWrite::writeEnded()
{
    const std::optional<TTransferOutcome> first = m_run->FirstEnd();
    // The link leaves a radio it refused in programming mode, waiting for what comes.
    const bool refused = first == TTransferOutcome::WrongModel || first == TTransferOutcome::NotForced;
    // Only a radio that refused the write gets the end frame here.
    const TTransferOutcome outcome = closeTransfer(m_write->Link(), refused);
    m_write.reset();
    // Verify follows only a write that ended Done. A Stop during the write finishes in Write, even
    // when every row went in.
    if (outcome == TTransferOutcome::Done && m_options.Verify && !m_stopping) {
        startVerify();
        return;
    }
    finish(TSafeWritePhase::Write, outcome);
}

void TSafeWrite::startVerify()
{
    // The read-back is checked against the rows built from the job's codeplug and band list, the
    // same rows the write sends.
    m_verify = std::make_unique<TVerifyTransfer>(m_makePort(m_job.Port), m_job.Port,
                                                 *BuildWriteRows(m_job.Codeplug, m_bands));
    startTransfer(m_verify->Link(), TSafeWritePhase::Verify, &TSafeWrite::verifyEnded);
}

void TSafeWrite::verifyEnded()
{
    const std::optional<TTransferOutcome> first = m_run->FirstEnd();
    // A read-back cut short leaves the radio in programming mode.
    const bool complete = first == TTransferOutcome::Done || first == TTransferOutcome::VerifyMismatch;
    const TTransferOutcome outcome = closeTransfer(m_verify->Link(), !complete);
    // The differences are named before m_verify is reset, because they come from its read-back.
    if (outcome == TTransferOutcome::VerifyMismatch)
        m_outcome.Differences = NameRowDifferences(m_job.Codeplug, m_bands, m_verify->ReadBack(),
                                                   m_verify->Differences(), m_job.Texts);
    m_verify.reset();
    finish(TSafeWritePhase::Verify, outcome);
}

void TSafeWrite::finish(TSafeWritePhase phase, TTransferOutcome outcome)
{
    m_outcome.Phase = phase;
    m_outcome.Outcome = outcome;
    // m_running is cleared before the emit, so a slot connected to finished may call Start again.
    m_running = false;
    m_ended = nullptr;
    emit finished(m_outcome);
}
