#include "cli/UnattendedLink.h"

#include "codeplug/GlobalState.h"
#include "radio/RadioLink.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

volatile std::sig_atomic_t stopSignalled = 0;

void NoteStopSignal(int)
{
    stopSignalled = 1;
}

const char* AnswerText(int answer)
{
    switch (answer) {
    case MsgResultYes: return " - Yes";
    case MsgResultNo: return " - No";
    default: return " - Cancel";
    }
}

} // namespace

TUnattendedLink::TUnattendedLink(TRadioLink& link, bool forceOtherModel)
    : m_link(link)
    , m_forceOtherModel(forceOtherModel)
    , m_previousPresenter(SetMsgPresenter(this))
{
    connect(&m_link, &TRadioLink::finished, this, [this](bool completed) {
        if (!completed && m_link.RetryPending())
            return;
        End(completed ? TLinkOutcome::Done : TLinkOutcome::LinkFailed);
    });
    // The link closes its dialog by itself after a port that could not be opened, even when a
    // message of an earlier attempt keeps it from saying so again.
    connect(&m_link, &TRadioLink::closeRequested, this, [this] { End(TLinkOutcome::LinkFailed); });

    stopSignalled = 0;
    struct sigaction stop = {};
    stop.sa_handler = NoteStopSignal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, &m_previousInterrupt);
    sigaction(SIGTERM, &stop, &m_previousTerminate);
    sigaction(SIGHUP, &stop, &m_previousHangUp);
    m_stopWatch.setInterval(StopWatchMs);
    connect(&m_stopWatch, &QTimer::timeout, this, [this] {
        if (stopSignalled)
            End(TLinkOutcome::Stopped);
    });
    m_stopWatch.start();
}

TUnattendedLink::~TUnattendedLink()
{
    sigaction(SIGINT, &m_previousInterrupt, nullptr);
    sigaction(SIGTERM, &m_previousTerminate, nullptr);
    sigaction(SIGHUP, &m_previousHangUp, nullptr);
    SetMsgPresenter(m_previousPresenter);
}

TLinkOutcome TUnattendedLink::Run()
{
    m_outcome.reset();
    m_link.FormShow();
    if (!m_outcome) {
        m_clock.start();
        m_link.btnOkClick();
        if (!m_outcome)
            m_loop.exec();
    }
    m_link.FormClose();
    return *m_outcome;
}

int TUnattendedLink::Present(const QString&, const QString& text, int kind)
{
    const TLanguage& language = theLanguage();
    int answer = MsgResultOk;
    if (kind == MsgYesNoDefaultNo) {  // the question before writing into a radio of another model
        answer = m_forceOtherModel ? MsgResultYes : MsgResultNo;
        if (!m_forceOtherModel)
            End(TLinkOutcome::NotForced);
    } else if (text == language.ModError) {
        End(TLinkOutcome::WrongModel);
    } else if (text != language.ReadOk && text != language.WriteOk) {
        // LPortError and ComError, as a box or as the timeout question.
        answer = kind == MsgRetryCancel ? MsgResultCancel : MsgResultOk;
        End(TLinkOutcome::LinkFailed);
    }
    std::fprintf(stderr, "%s: %s%s\n", qUtf8Printable(QCoreApplication::applicationName()),
                 qUtf8Printable(text), kind == MsgInformation ? "" : AnswerText(answer));
    return answer;
}

void TUnattendedLink::End(TLinkOutcome outcome)
{
    if (m_outcome)
        return;
    m_outcome = outcome;
    m_elapsedMs = m_clock.isValid() ? m_clock.elapsed() : 0;
    m_loop.quit();
}
