#pragma once
// "Restore Backup": the radios' backups, newest first (time, model, port, file). Open opens one
// as the program's codeplug, like a file, so the user can look at it and write it back into a
// radio; Delete removes one after a question whose default and Escape answer is No.

#include "backup/BackupFolder.h"
#include "locale/FormDialog.h"

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

class TfRestoreBackup final : public TFormDialog {
    Q_OBJECT
public:
    // The backups of folder.
    explicit TfRestoreBackup(QString folder, QWidget* parent = nullptr);

    // Opens a backup's file as the program's codeplug, after the save question; false when the
    // user cancelled or the file could not be opened, which keeps this window open. The main
    // window gives it.
    std::function<bool(const QString& path)> OpenBackup;

    // The backups listed, in the order of the rows.
    const std::vector<TBackupEntry>& Backups() const { return m_backups; }

    QLabel* lFolder;  // where the backups are kept
    QLabel* lNone;    // shown in place of the list when there are none
    // Components named as the language files know them.
    QTableWidget* tvBackups;
    QPushButton* btnOpen;
    QPushButton* btnDelete;
    QPushButton* btnClose;

protected:
    void FormShow() override;

private:
    // Lists the folder's backups again, the row at selectRow chosen (or the last one).
    void fillList(int selectRow);
    const TBackupEntry* chosen() const;
    void openChosen();
    void deleteChosen();

    QString m_folder;
    std::vector<TBackupEntry> m_backups;
};
