/*
 * Drives the safe write from a transfer dialog. The constructor ties the three option boxes to the
 * settings and the write's progress, end and change decision to the dialog; FormShow loads the
 * phase texts and tries the port once; OK checks the codeplug once and starts the write. While it
 * runs, OK and the options are off; its end shows one message and gives them back, except OK after
 * a refused model. done stops any write before the dialog closes.
 */
#include "radio/WriteRadioDialog.h"

#include "check/CheckBeforeWrite.h"
#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"
#include "locale/FileLocations.h"
#include "locale/FormTexts.h"
#include "messages/MsgBox.h"
#include "radio/QtSerialLink.h"
#include "radio/SafeWriteEnd.h"
#include "radio/TransferEnd.h"
#include "radio/WriteChangesDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// The dialog's own texts, in the order of its "Texts" list in the language files.
enum TText { TextBackingUp, TextReading, TextKeepingBackup, TextChanges, TextWriting, TextVerifying };

// Indexed by TText, so this list, the enum and the language files' Texts list must keep one order.
const char* const DesignTexts[] = {
    "Backing up the radio…",
    "Reading the radio…",
    "Keeping the backup…",
    "Showing the changes…",
    "Writing…",
    "Verifying…",
};

TPortFactory SerialPorts()
{
    // Each call makes a new serial link; the port argument is not used.
    return [](const TLinkPort&) { return std::make_unique<TQtSerialLink>(); };
}

TSafeWriteJob JobOf(const TCodeplug& codeplug, int unreadableChannel, const TLinkPort& port)
{
    const TALL& all = theAll();
    // The compare texts follow the language in force when the dialog is made.
    return {codeplug, unreadableChannel, port, all.BackupFolder,
            CompareTextsIn(LanguageFolder(all, all.LanguageName), all.LanguageName)};
}

// A radio of a model the codeplug is not written into: only Cancel is left, as it always was.
bool RefusedModel(TTransferOutcome outcome)
{
    return outcome == TTransferOutcome::WrongModel || outcome == TTransferOutcome::NotForced;
}

} // namespace

TfWriteRadio::TfWriteRadio(const TCodeplug& codeplug, int unreadableChannel, QWidget* parent, TPortFactory makePort)
    : TTransferDialog(parent, QStringLiteral("fWriteRadio"), QStringLiteral("Write data to radio")),
      cbBackup(new QCheckBox(QStringLiteral("Back up the radio first"), this)),
      cbShowChanges(new QCheckBox(QStringLiteral("Show the changes first"), this)),
      cbVerify(new QCheckBox(QStringLiteral("Verify after writing"), this)),
      lPhase(new QLabel(this)),
      m_makePort(makePort ? std::move(makePort) : SerialPorts()),
      m_write(JobOf(codeplug, unreadableChannel, ProgramPort()), m_makePort, theMacList(), theFrqList())
{
    cbBackup->setObjectName(QStringLiteral("cbBackup"));
    cbShowChanges->setObjectName(QStringLiteral("cbShowChanges"));
    cbVerify->setObjectName(QStringLiteral("cbVerify"));
    for (QWidget* widget : {static_cast<QWidget*>(cbBackup), static_cast<QWidget*>(cbShowChanges),
                            static_cast<QWidget*>(cbVerify), static_cast<QWidget*>(lPhase)})
        AddAboveProgress(widget);
    // The choices are the user's settings from the moment they are made.
    connect(cbBackup, &QCheckBox::toggled, this, [](bool on) { theAll().BackupBeforeWrite = on; });
    connect(cbShowChanges, &QCheckBox::toggled, this, [](bool on) { theAll().ShowChangesBeforeWrite = on; });
    connect(cbVerify, &QCheckBox::toggled, this, [](bool on) { theAll().VerifyAfterWrite = on; });

    connect(btnOk, &QPushButton::clicked, this, &TfWriteRadio::btnOkClick);
    connect(&m_write, &TSafeWrite::progressed, this, &TfWriteRadio::showPhase);
    connect(&m_write, &TSafeWrite::finished, this, &TfWriteRadio::writeEnded);
    // The write's change decision is answered by the changes dialog: true only when the user says
    // Yes.
    m_write.SetDecision([this](const std::vector<TCodeplugDifference>& changes) { return confirmChanges(changes); });
}

void TfWriteRadio::FormShow()
{
    const TALL& all = theAll();
    m_texts.clear();
    const TFormTexts texts(LanguageFolder(all, all.LanguageName), all.LanguageName, objectName());
    for (int n = 0; n < int(std::size(DesignTexts)); ++n) {
        const QString design = QString::fromUtf8(DesignTexts[n]);
        // Language index 0 keeps the design texts; any other takes item n of the form's Texts
        // list, with the design text as its default.
        m_texts << (all.LanguageIndex > 0 ? texts.Item(QStringLiteral("Texts"), n, design) : design);
    }
    TTransferDialog::FormShow();
    // Setting the boxes from the settings may fire toggled, which only writes the same values
    // back.
    cbBackup->setChecked(all.BackupBeforeWrite);
    cbShowChanges->setChecked(all.ShowChangesBeforeWrite);
    cbVerify->setChecked(all.VerifyAfterWrite);
    lPhase->clear();

    // A port that cannot be opened is said at once, and the dialog closes, as it always did.
    const TLinkPort port = m_write.Job().Port;
    // The port is opened and closed here only to learn at once whether it opens; the transfers
    // make their own links through the same factory.
    const std::unique_ptr<TSerialLink> link = m_makePort(port);
    QString problem;
    if (!OpenLinkPort(*link, port, problem)) {
        ShowLinkMessage(*TransferEndMessage(TTransferKind::Write, TTransferOutcome::PortFailed, port, problem),
                        MsgInformation);
        QTimer::singleShot(CloseTimeMs, this, &QDialog::reject);
    }
    link->Close();
}

QString TfWriteRadio::text(int n) const
{
    // Before FormShow, or for an index the list lacks, the design text is used.
    return m_texts.value(n, QString::fromUtf8(DesignTexts[n]));
}

void TfWriteRadio::btnOkClick()
{
    if (m_write.Running())
        return;
    // Once for the dialog: its codeplug does not change from radio to radio.
    if (!m_checked) {
        m_checked = ConfirmCheckedWrite(m_write.Job().Codeplug, m_write.Job().Texts, {theAll().NarrowbandOnly});
        if (!m_checked)
            return;
    }
    // OK and the options stay off until writeEnded, so the boxes keep the state given to Start for
    // the whole run.
    btnOk->setEnabled(false);
    enableOptions(false);
    m_write.Start({cbBackup->isChecked(), cbShowChanges->isChecked(), cbVerify->isChecked()});
}

void TfWriteRadio::showPhase(TSafeWritePhase phase, int percent)
{
    switch (phase) {
    case TSafeWritePhase::ReadRadio:
        // The boxes are off during the run, so the backup box still says whether this reading is a
        // backup.
        lPhase->setText(text(cbBackup->isChecked() ? TextBackingUp : TextReading));
        break;
    case TSafeWritePhase::KeepBackup: lPhase->setText(text(TextKeepingBackup)); break;
    case TSafeWritePhase::Changes: lPhase->setText(text(TextChanges)); break;
    case TSafeWritePhase::Write: lPhase->setText(text(TextWriting)); break;
    case TSafeWritePhase::Verify: lPhase->setText(text(TextVerifying)); break;
    }
    pBar->setValue(percent);
}

bool TfWriteRadio::confirmChanges(const std::vector<TCodeplugDifference>& changes)
{
    TfWriteChanges dialog(changes, PortLabel(m_write.Job().Port), this);
    return dialog.exec() == QDialog::Accepted;
}

void TfWriteRadio::writeEnded(const TSafeWriteOutcome& outcome)
{
    lPhase->clear();
    if (outcome.Succeeded())
        pBar->setValue(0);
    if (const std::optional<QString> message = SafeWriteEndMessage(outcome, m_write.Job().Port, m_write.Job().Texts))
        ShowLinkMessage(*message, MsgInformation);
    enableOptions(true);
    // A refused model leaves OK off, so only Cancel remains; the options are on again all the
    // same.
    if (RefusedModel(outcome.Outcome))
        return;
    btnOk->setEnabled(true);
    // The Enter meant for the next radio is OK's.
    btnOk->setFocus();
}

void TfWriteRadio::enableOptions(bool enabled)
{
    for (QCheckBox* option : {cbBackup, cbShowChanges, cbVerify})
        option->setEnabled(enabled);
}

void TfWriteRadio::done(int result)
{
    // Stopped before the base closes the dialog, so a write under way is cut short by Cancel or by
    // closing the window alike.
    m_write.Stop();
    TTransferDialog::done(result);
}
