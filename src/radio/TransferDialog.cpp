/*
 * Builds the progress bar with OK and Cancel, and ties them to an attached link. The link's
 * signals drive the button, the bar and the closing of the dialog, and each end of an attempt is
 * shown through ShowTransferEnd. Showing the dialog opens the link, and every way the dialog
 * closes passes through done, which closes the link first.
 */
#include "radio/TransferDialog.h"

#include "codeplug/GlobalState.h"
#include "locale/TranslateForm.h"
#include "radio/TransferEnd.h"

#include <QBoxLayout>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int ProgressBarWidth = 320;

} // namespace

TTransferDialog::TTransferDialog(QWidget* parent, const QString& name, const QString& caption)
    : TFormDialog(parent),
      pBar(new QProgressBar(this)),
      btnOk(new QPushButton(QStringLiteral("&Ok"), this)),
      btnCancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(name);
    setWindowTitle(caption);
    pBar->setObjectName(QStringLiteral("pBar"));
    pBar->setMinimumWidth(ProgressBarWidth);
    // 0 to 100 until the link sends its own maximum.
    pBar->setRange(0, 100);
    pBar->setValue(0);
    layOutChoice({{nullptr, pBar}}, btnOk, btnCancel);
}

void TTransferDialog::AttachLink(TRadioLink& link)
{
    m_link = &link;
    // OK's state is taken from the link now, then follows okEnabledChanged.
    btnOk->setEnabled(link.OkEnabled());
    connect(btnOk, &QPushButton::clicked, &link, &TRadioLink::btnOkClick);
    connect(&link, &TRadioLink::okEnabledChanged, this, [this](bool enabled) {
        btnOk->setEnabled(enabled);
        // Disabling OK moved the focus on to Cancel; the Enter meant for the next radio is OK's.
        if (enabled)
            btnOk->setFocus();
    });
    connect(&link, &TRadioLink::progressMaximumChanged, pBar, &QProgressBar::setMaximum);
    connect(&link, &TRadioLink::progressChanged, pBar, &QProgressBar::setValue);
    // The link closes the dialog through reject, which goes through done and so closes the link
    // too.
    connect(&link, &TRadioLink::closeRequested, this, &QDialog::reject);
    connect(&link, &TRadioLink::ended, this, [&link](TTransferOutcome outcome) { ShowTransferEnd(link, outcome); });
}

void TTransferDialog::AddAboveProgress(QWidget* widget)
{
    // The counter puts each new widget below those added before it and above the bar.
    static_cast<QBoxLayout*>(layout())->insertWidget(m_widgetsAbove++, widget);
}

TLinkPort TTransferDialog::ProgramPort()
{
    // The port named by the global settings' folder and COM port.
    return NamedPort(theAll().SettingsFolder, theAll().ComPort);
}

void TTransferDialog::FormShow()
{
    // The dialog is translated before the link opens its port.
    TranslateIntoLanguageInForce(this, false);
    if (m_link)
        m_link->FormShow();
}

void TTransferDialog::done(int result)
{
    // The link is closed before the base class ends the dialog.
    if (m_link)
        m_link->FormClose();
    TFormDialog::done(result);
}
