/*
 * Drives one transfer without a user. Run shows the link's form, presses OK and spins a local
 * event loop until End records the first outcome. That outcome comes either from the link's ended
 * signal or from a stop signal taken as Cancelled. While alive, the object is the message
 * presenter: it answers each question by its kind and echoes it, with the answer, on standard
 * error.
 */
#include "cli/UnattendedLink.h"

#include "radio/TransferEnd.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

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
    connect(&m_link, &TRadioLink::ended, this, &TUnattendedLink::linkEnded);
    connect(&m_stopSignals, &TStopSignals::stopAsked, this, [this] { End(TTransferOutcome::Cancelled); });
}

TUnattendedLink::~TUnattendedLink()
{
    SetMsgPresenter(m_previousPresenter);
}

TTransferOutcome TUnattendedLink::Run()
{
    m_outcome.reset();
    m_link.FormShow();
    // An outcome already set means End ran before the loop existed, and exec would then wait with
    // nothing left to quit it.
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
    // Only the question before writing into a radio of another model is answered as told; the
    // timeout question gets Cancel. How the transfer ends comes from the link, not from texts.
    const int answer = kind == MsgYesNoDefaultNo ? (m_forceOtherModel ? MsgResultYes : MsgResultNo)
                                                 : UnattendedAnswer(kind);
    std::fprintf(stderr, "%s: %s%s\n", qUtf8Printable(QCoreApplication::applicationName()),
                 qUtf8Printable(text), kind == MsgInformation ? "" : AnswerText(answer));
    return answer;
}

void TUnattendedLink::linkEnded(TTransferOutcome outcome)
{
    ShowTransferEnd(m_link, outcome);
    End(outcome);
}

void TUnattendedLink::End(TTransferOutcome outcome)
{
    if (m_outcome)
        return;
    m_outcome = outcome;
    // Zero when the outcome came before OK was pressed, as the clock was never started.
    m_elapsedMs = m_clock.isValid() ? m_clock.elapsed() : 0;
    m_loop.quit();
}
