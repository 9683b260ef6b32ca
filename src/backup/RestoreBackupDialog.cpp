/*
 * Dialog that lists a folder's backups in a four-column table. m_backups is kept in the same order
 * as the rows, so chosen() can map the current row straight to its entry. Open hands the path to
 * the OpenBackup callback and closes only when that succeeds. Delete asks first, removes the file
 * and then reads the folder again. FormShow translates the form, sets the notes and fills the list
 * for the first time.
 */
#include "backup/RestoreBackupDialog.h"

#include "codeplug/ModelCatalog.h"
#include "locale/TranslateForm.h"
#include "messages/MessageTable.h"
#include "messages/MsgBox.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// This is only the display form of the time, with colons. File names use their own format.
const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace

TfRestoreBackup::TfRestoreBackup(QString folder, QWidget* parent)
    : TFormDialog(parent, TFormSize::Resizable),
      lFolder(new QLabel(this)),
      lNone(new QLabel(this)),
      tvBackups(new QTableWidget(0, 4, this)),
      btnOpen(new QPushButton(QStringLiteral("&Open"), this)),
      btnDelete(new QPushButton(QStringLiteral("&Delete"), this)),
      btnClose(new QPushButton(QStringLiteral("&Close"), this)),
      m_folder(std::move(folder))
{
    // Object names let TranslateIntoLanguageInForce find the form and its components.
    setObjectName(QStringLiteral("fRestoreBackup"));
    setWindowTitle(QStringLiteral("Restore Backup"));
    // The two notes show the message table's words and the folder: no names, so the language
    // file leaves them alone.
    lFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);  // the path can be copied
    QFont bold = lNone->font();
    bold.setBold(true);
    lNone->setFont(bold);
    tvBackups->setObjectName(QStringLiteral("tvBackups"));
    tvBackups->setHorizontalHeaderLabels(
        {QStringLiteral("Time"), QStringLiteral("Model"), QStringLiteral("Port"), QStringLiteral("File")});
    tvBackups->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvBackups->setSelectionMode(QAbstractItemView::SingleSelection);
    tvBackups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvBackups->setWordWrap(false);
    tvBackups->verticalHeader()->hide();
    // Columns fit their contents, and the last one, File, takes the remaining width.
    tvBackups->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvBackups->horizontalHeader()->setStretchLastSection(true);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnOpen->setDefault(true);  // Enter on a row opens it
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    // With autoDefault off, focusing Delete or Close does not make it the default, so Enter still
    // means Open.
    btnDelete->setAutoDefault(false);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(btnOpen, QDialogButtonBox::AcceptRole);
    buttons->addButton(btnDelete, QDialogButtonBox::DestructiveRole);
    buttons->addButton(btnClose, QDialogButtonBox::RejectRole);
    // Without backups the notes stay at the top, the space below them empty.
    for (QLabel* note : {lNone, lFolder})
        note->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* body = new QVBoxLayout(this);
    body->addWidget(lNone);
    body->addWidget(lFolder);
    body->addWidget(tvBackups, 1);
    body->addStretch(0);
    body->addWidget(buttons);
    resize(680, 400);

    connect(btnOpen, &QPushButton::clicked, this, &TfRestoreBackup::openChosen);
    connect(btnDelete, &QPushButton::clicked, this, &TfRestoreBackup::deleteChosen);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click opens a row just as the Open button does.
    connect(tvBackups, &QAbstractItemView::doubleClicked, this, &TfRestoreBackup::openChosen);
}

void TfRestoreBackup::FormShow()
{
    TranslateIntoLanguageInForce(this, false);
    lFolder->setText(theLanguage().BackupFolderNote.arg(QDir::toNativeSeparators(m_folder)));
    lNone->setText(theLanguage().BackupNone);
    // Row 0 is the newest backup.
    fillList(0);
}

void TfRestoreBackup::fillList(int selectRow)
{
    // The folder is read from disk each time, so changes made outside the program show up.
    m_backups = ListBackups(m_folder, theMacList());
    const int count = int(m_backups.size());
    tvBackups->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        const TBackupEntry& backup = m_backups[size_t(row)];
        const QString cells[] = {backup.Time.toString(TimeFormat), backup.Model, backup.Port,
                                 QFileInfo(backup.Path).fileName()};
        for (int column = 0; column < 4; ++column)
            tvBackups->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    if (count > 0)
        tvBackups->selectRow(std::clamp(selectRow, 0, count - 1));
    // With no backups the note replaces the table and only Close stays usable.
    const bool none = count == 0;
    lNone->setVisible(none);
    tvBackups->setVisible(!none);
    btnOpen->setEnabled(!none);
    btnDelete->setEnabled(!none);
}

const TBackupEntry* TfRestoreBackup::chosen() const
{
    // currentRow is -1 when nothing is current. The bounds check also keeps a row from going past
    // m_backups.
    const int row = tvBackups->currentRow();
    return row >= 0 && row < int(m_backups.size()) ? &m_backups[size_t(row)] : nullptr;
}

void TfRestoreBackup::openChosen()
{
    const TBackupEntry* backup = chosen();
    // An unset callback does nothing, and a false result keeps the dialog open.
    if (backup && OpenBackup && OpenBackup(backup->Path))
        accept();
}

void TfRestoreBackup::deleteChosen()
{
    const TBackupEntry* backup = chosen();
    if (!backup)
        return;
    const TLanguage& words = theLanguage();
    const QString name = QFileInfo(backup->Path).fileName();
    // Any answer other than Yes leaves the file in place.
    if (MsgBox(words.Confirmation, words.BackupDeleteAsk.arg(name), MsgYesNoDefaultNo) != MsgResultYes)
        return;
    QString reason;
    // The list is read again even when deletion failed, so it always shows what is on disk.
    if (!DeleteBackup(*backup, reason))
        MsgBox(words.Confirmation, words.BackupDeleteError.arg(name, reason), MsgInformation);
    // The row index is still the deleted one, so the next backup takes its place, or the last row
    // when the end was deleted.
    fillList(tvBackups->currentRow());
}
