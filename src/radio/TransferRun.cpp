#include "radio/TransferRun.h"

#include <QTimer>

TTransferRun::TTransferRun(TRadioLink& link)
    : m_link(link)
{
    connect(&link, &TRadioLink::progressMaximumChanged, this, [this](int maximum) { m_maximum = maximum; });
    connect(&link, &TRadioLink::progressChanged, this,
            [this](int position) { emit progressed(m_maximum > 0 ? 100 * position / m_maximum : 0); });
    connect(&link, &TRadioLink::ended, this, &TTransferRun::linkEnded);
}

void TTransferRun::Start()
{
    m_link.FormShow();
    if (!m_firstEnd)
        m_link.btnOkClick();
}

void TTransferRun::Stop()
{
    if (m_firstEnd)
        return;  // its end is being told already
    // Whatever the transfer was doing, the radio leaves programming mode; a write cut short also
    // tells so when it closes.
    m_link.SendEndFrame();
    m_link.FormClose();
    if (!m_firstEnd)
        linkEnded(TTransferOutcome::Cancelled);
}

void TTransferRun::linkEnded(TTransferOutcome outcome)
{
    if (m_firstEnd) {
        m_laterEnd = outcome;
        return;
    }
    m_firstEnd = outcome;
    // Told from inside the link: the receiver may drop the transfer only once the link returned.
    QTimer::singleShot(0, this, [this, outcome] { emit ended(outcome); });
}
