#pragma once
// The write made safe, one radio at a time. Before the codeplug goes in, the radio is read and its
// codeplug kept as a backup file; the user may be shown what the write will change and decide;
// after the write the rows are read back and compared. Each of the three is an option. A radio
// that cannot be read, or a backup that cannot be kept, stops the sequence before anything is
// written.
//
// Runs on the user-interface thread's event loop, each transfer with a new port from the factory
// and driven as its dialog drives it; the links ask their questions as they always do. It shows
// no message of its own: it reports the phase and its progress, and one outcome at the end, for
// its owner to tell.

#include "compare/CodeplugCompare.h"
#include "codeplug/CodeplugFile.h"
#include "radio/TransferRun.h"
#include "radio/VerifyDifferences.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TFrqList;
class TMacList;
class TReadTransfer;
class TVerifyTransfer;
class TWriteTransfer;

struct TSafeWriteOptions {
    bool Backup = true;        // read the radio and keep its codeplug as a backup file first
    bool ShowChanges = false;  // read the radio and let the user decide on the changes first
    bool Verify = true;        // read the rows back after the write

    bool operator==(const TSafeWriteOptions&) const = default;
};

enum class TSafeWritePhase {
    ReadRadio,   // the radio is read: for the backup, the changes, or both
    KeepBackup,  // its codeplug is written to the backup folder
    Changes,     // the user decides on the changes
    Write,
    Verify,
};

struct TSafeWriteOutcome {
    TSafeWritePhase Phase = TSafeWritePhase::Write;  // the phase that ended the sequence
    // How: its transfer's first end (Done for a sequence that went through). Cancelled for a
    // backup that could not be kept and for a write the user declined at the changes.
    TTransferOutcome Outcome = TTransferOutcome::Done;
    // What closing the phase's transfer told after its first end: a write left partly written.
    std::optional<TTransferOutcome> Closing;
    QString PortProblem;  // PortFailed: why the port did not open; empty when it opened
    TFileResult Backup;   // KeepBackup: why the backup could not be kept
    QString BackupPath;   // the backup kept by this sequence; empty when none was
    std::vector<TRowDifference> Differences;  // VerifyMismatch: what the radio holds otherwise

    bool Succeeded() const { return Outcome == TTransferOutcome::Done; }
};

// What one sequence writes, where, and in which words.
struct TSafeWriteJob {
    TCodeplug Codeplug;
    int UnreadableChannel = 0;  // as TWriteTransfer takes it
    TLinkPort Port;
    QString BackupFolder;
    TCompareTexts Texts;        // names the changes and the verify's differences
};

class TSafeWrite final : public QObject {
    Q_OBJECT
public:
    // The user's decision on the changes the write makes to the radio, the radio's codeplug
    // before and the job's after: true writes. An empty list says the radio holds the codeplug
    // already.
    using TDecision = std::function<bool(const std::vector<TCodeplugDifference>& changes)>;

    // The catalog and band list outlive the sequence.
    TSafeWrite(TSafeWriteJob job, TPortFactory makePort, const TMacList& catalog, const TFrqList& bands);
    ~TSafeWrite() override;
    TSafeWrite(const TSafeWrite&) = delete;
    TSafeWrite& operator=(const TSafeWrite&) = delete;

    const TSafeWriteJob& Job() const { return m_job; }
    // Asked when the changes are shown; without one the write goes on.
    void SetDecision(TDecision decide) { m_decide = std::move(decide); }

    // Starts a sequence with these options; finished follows once, never from within this call.
    void Start(const TSafeWriteOptions& options);
    // Ends the sequence now, as the dialog's Cancel ends a transfer: the transfer under way is
    // stopped and finished is emitted before this returns. While the user decides on the
    // changes, the sequence ends with the decision, without a write.
    void Stop();
    bool Running() const { return m_running; }

signals:
    // The phase under way and how far it is, in percent (0 when it begins).
    void progressed(TSafeWritePhase phase, int percent);
    void finished(const TSafeWriteOutcome& outcome);

private:
    void startTransfer(TRadioLink& link, TSafeWritePhase phase, void (TSafeWrite::*ended)());
    // The first end of the transfer under way, with its link closed (sending the end frame
    // first when the radio may still be in programming mode), noted in the outcome.
    TTransferOutcome closeTransfer(TRadioLink& link, bool sendEnd);
    void startRead();
    void readEnded();
    bool keepBackup(const TCodeplug& radio);
    void startWrite();
    void writeEnded();
    void startVerify();
    void verifyEnded();
    void finish(TSafeWritePhase phase, TTransferOutcome outcome);

    const TSafeWriteJob m_job;
    const TPortFactory m_makePort;
    const TMacList& m_catalog;
    const TFrqList& m_bands;
    TDecision m_decide;

    TSafeWriteOptions m_options;
    TSafeWriteOutcome m_outcome;
    bool m_running = false;
    bool m_stopping = false;
    void (TSafeWrite::*m_ended)() = nullptr;  // the handler of the transfer under way

    std::unique_ptr<TReadTransfer> m_read;
    std::unique_ptr<TWriteTransfer> m_write;
    std::unique_ptr<TVerifyTransfer> m_verify;
    std::unique_ptr<TTransferRun> m_run;  // of the transfer under way; goes before it
};
