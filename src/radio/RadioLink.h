#pragma once
// The link protocol shared by the read and the write transfer: opening the port, the handshake
// and identification on the user-interface thread, the hand-over of every reply to the
// transfer's worker, the reply timer, line errors, retries, and how each attempt ended.
//
// A dialog owns a transfer (TReadTransfer, TWriteTransfer), which owns its TRadioLink. The dialog
// calls FormShow when shown, btnOkClick for its OK button and FormClose when it closes, and
// follows the signals: OK button enabled, progress bar maximum and position, close request, and
// the end of an attempt, which it tells the user (TransferEndMessage). The link itself asks only
// the questions that decide how an attempt goes on, of whoever its owner names to answer them.
// Destroying the link ends its worker first.

#include "radio/ComPorts.h"
#include "radio/SerialLink.h"

#include <QObject>
#include <QTimer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class TSendThread;

// A verify reads like a read; only what its end tells differs.
enum class TTransferKind { Read, Write, Verify };

// Where the transfers differ; everything else they do alike.
struct TLinkVariant {
    TTransferKind Kind;
    int OkPauseMs;              // between the OK button and the attempt
    int StartPauseMs;           // inside an attempt, before the handshake
    bool FlushOnOpen;
    bool FlushOnStart;
    int ResumePauseMs;          // between a complete reply and resuming the worker
    int ReplyPauseMs;           // the worker's pause after each reply
    bool RetryAfterLineError;   // flush, one silent retry, then the reply timer; else ComError
    bool OkBeforeQuestion;      // the reply timeout enables OK before asking, not after
    bool CloseUnlessLineFault;  // the delayed close is skipped after a line error
    bool WorkerDisablesOk;
};
extern const TLinkVariant ReadLinkVariant;
extern const TLinkVariant WriteLinkVariant;
extern const TLinkVariant VerifyLinkVariant;

// The handshake: the wake-up byte, a pause, then the program request byte by byte.
constexpr std::uint8_t WakeUpByte = 0x02;
constexpr int WakeUpPauseMs = 200;
constexpr int ProgramBytePauseMs = 2;
inline const QByteArray ProgramRequest = QByteArrayLiteral("PROGRAM");
// The byte with which the radio accepts the program request and every acknowledge.
constexpr std::uint8_t AckByte = 0x06;
// The frame that ends programming mode.
constexpr std::uint8_t EndByte = 0x45;
constexpr int RxBufferSize = 51;
constexpr int TryTimeMs = 1000;
constexpr int CloseTimeMs = 300;
constexpr int ReTimeMs = 500;

// The receive state of one link. Each link has its own, so links on several ports run side by
// side; FormShow starts every showing of a dialog afresh, as it always did for ErrorShown.
struct TReceiveState {
    std::array<std::uint8_t, RxBufferSize> RxBuffer{};
    int RxExpected = 0;      // reply bytes still awaited; below zero when more came
    // The current attempt's failure was told, or needs no telling (the silent retry after a
    // line fault): no second failure of it is reported, nor asked about.
    bool ErrorShown = false;
};

// A message of the link, with the Confirmation caption.
int ShowLinkMessage(const QString& text, int kind);

// Answers a question of a link: its text and MsgBox kind in, a MsgBox result out.
using TLinkAnswer = std::function<int(const QString& text, int kind)>;

// The connection message, naming the port, for a link that failed once the port was open.
QString ConnectionProblem(const TLinkPort& port);

// Opens the port of a link; false, and why not in the language in force, when it cannot be.
bool OpenLinkPort(TSerialLink& port, const TLinkPort& linkPort, QString& problem);

// The model code of an identification: its characters 2 to 5.
QString IdentModelCode(const QString& ident);

// A frame of the worker and what the worker waits for after it went out.
enum class TAwait { Nothing, Reply, Acknowledge, TransmitDrain };
struct TLinkRequest {
    QByteArray Frame;
    TAwait Await = TAwait::Nothing;
    int ReplyLength = 0;
    // What the reply repeats from its second byte on to be the reply to this frame: a read
    // request's address and length. The first byte is the radio's own (a data frame's 'W', or
    // the request's 'R') and is not examined.
    QByteArray Echo;
};

// How a transfer's attempt ended, for whoever started it: the dialogs tell it to the user,
// k640-cli turns it into an exit code. Only the link's own signal says it; no message text is
// read to learn it.
enum class TTransferOutcome {
    Done,                    // every row went through
    PortFailed,              // the port could not be opened, or the attempt could not start
    NoAnswer,                // the radio did not answer in time, and no retry was chosen
    LineFailed,              // a line error or hang-up ended the attempt
    WrongModel,              // the radio's model cannot take this transfer
    NotForced,               // a radio of another model, which the user chose not to write
    PartlyWritten,           // a write stopped after rows had gone out
    NothingWritten,          // the radio refused the first row of a write
    Cancelled,               // the dialog closed while the run was going
    CancelledPartlyWritten,  // the dialog closed while a write was going, after rows had gone out
    VerifyMismatch,          // a verify read every row, and some differ from what was written
};

// What a transfer adds to the link.
class TTransferHooks {
public:
    virtual ~TTransferHooks() = default;
    // User-interface thread: nothing when the transfer goes on with this identification text,
    // otherwise how it ended (a wrong model, a forced write declined).
    virtual std::optional<TTransferOutcome> CheckIdent(const QString& ident) = 0;
    // Worker thread: the transfer's run; true when every row went through.
    virtual bool Run(TSendThread& worker) = 0;
    // User-interface thread, after the worker has ended and its end was reported.
    virtual void Finish(bool completed) = 0;
    // User-interface thread, after a run went through: how it ended.
    virtual TTransferOutcome RunCompletion() const { return TTransferOutcome::Done; }
    // User-interface thread, after a run failed: how that left the radio.
    virtual TTransferOutcome RunFailure() const { return TTransferOutcome::LineFailed; }
    // User-interface thread: the dialog closes; the attempt has stopped and the port is still
    // open. runStopped: a worker was still running and was stopped by the closing. Gives how the
    // closing leaves the radio when that is still to be told.
    virtual std::optional<TTransferOutcome> Closing(bool runStopped)
    {
        (void)runStopped;
        return std::nullopt;
    }
};

class TRadioLink : public QObject {
    Q_OBJECT
public:
    enum TLinkStep { StepTransfer = 0, StepAwaitAck = 1, StepAwaitIdent = 2, StepFinished = 5 };

    TRadioLink(const TLinkVariant& variant, TTransferHooks& hooks, std::unique_ptr<TSerialLink> port,
               TLinkPort linkPort, QObject* parent = nullptr);
    ~TRadioLink() override;
    TRadioLink(const TRadioLink&) = delete;
    TRadioLink& operator=(const TRadioLink&) = delete;

    // The dialog's events.
    void FormShow();
    void btnOkClick();
    void FormClose();

    // Who answers this link's questions (the timeout question, the question whether to write a
    // radio of another model). By default the installed message presenter (ShowLinkMessage); a
    // run that answers for itself, such as a station of many ports, names its own.
    void SetAnswer(TLinkAnswer answer) { m_answer = std::move(answer); }
    // Asks one of those questions.
    int Ask(const QString& text, int kind) const { return m_answer(text, kind); }

    // Sends the end frame where the port still takes bytes, so that a radio left in programming
    // mode by a run cut short leaves it. Only between exchanges: after the worker failed or ended.
    void SendEndFrame();

    TTransferKind Kind() const { return m_variant.Kind; }
    const TLinkPort& Port() const { return m_linkPort; }
    // Why the port did not open the last time it failed to; empty when it opened but the
    // attempt could not start.
    const QString& PortProblem() const { return m_portProblem; }

    bool OkEnabled() const { return m_okEnabled; }
    int LinkStep() const { return m_linkStep; }
    // The last run went through to the end (cleared when the dialog is shown and by every
    // attempt).
    bool RunCompleted() const { return m_runCompleted; }
    // The silent retry after the first line fault is due: a failed run is not the end yet.
    bool RetryPending() const { return m_reTime.isActive(); }

    // For the transfers' finish handlers and their workers' queued updates.
    void SetOkEnabled(bool enabled);
    void SetProgressMaximum(int maximum);
    void SetProgress(int position);
    void StartCloseTime();

signals:
    void okEnabledChanged(bool enabled);
    void progressMaximumChanged(int maximum);
    void progressChanged(int position);
    void closeRequested();
    // The attempt has ended this way; nothing follows it but a new attempt the user starts, or
    // the closing, which ends a write it left partly written once more (then no new attempt can
    // mend the radio any more). Emitted before the link goes on, so that a box telling it is
    // closed before the dialog may close itself.
    void ended(TTransferOutcome outcome);

private:
    friend class TSendThread;

    bool OpenPort();
    void StartAttempt();
    // Ends the current attempt and its worker; the port stays open.
    void StopAttempt();
    void SendHandshake();
    void SendProgramByte(int index);
    void FailStart();
    // Ends the attempt this way unless its failure was told already.
    void failAttempt(TTransferOutcome outcome);
    // Ends the attempt in the air: no step, reply or worker of it acts any more.
    void EndAttempt();
    void myPortTrigger();
    void replyCompleted(int received);
    void myPortTriggerLineError();
    void portHungUp();
    void TryTimeTimer();
    void CloseTimeTimer();
    void ReTimeTimer();

    // A step of the current attempt after a pause, on this thread; dropped when another
    // attempt has begun or the dialog closed meanwhile.
    void after(int ms, std::function<void()> step);
    void cancelSteps();

    void startWorker();
    // Stops the worker and waits for it (it never waits for this thread, so this is short);
    // whatever it still posts is dropped.
    void endWorker();
    bool isCurrentWorker(int serial) const;
    void serveRequest(const TLinkRequest& request);
    void awaitTransmitDrain(int pollsLeft);
    void resumeWorker(bool lineFault, const QByteArray& reply = {});
    void workerEnded(int serial, bool completed);

    const TLinkVariant& m_variant;
    TTransferHooks& m_hooks;
    std::unique_ptr<TSerialLink> m_port;
    const TLinkPort m_linkPort;
    TLinkAnswer m_answer = ShowLinkMessage;
    QString m_portProblem;
    TReceiveState m_rx;

    int m_rxIndex = 0;
    int m_linkStep = StepTransfer;
    bool m_okEnabled = true;
    bool m_lineFault = false;
    bool m_autoRetry = false;
    bool m_runCompleted = false;
    int m_attempt = 0;         // steps carry the attempt they belong to
    TAwait m_awaiting = TAwait::Nothing;
    QByteArray m_echo;         // what the awaited reply repeats from its second byte on

    std::unique_ptr<TSendThread> m_worker;
    int m_workerSerial = 0;  // tells the posts of an ended worker from those of the current one

    QTimer m_tryTime;
    QTimer m_closeTime;
    QTimer m_reTime;
};
