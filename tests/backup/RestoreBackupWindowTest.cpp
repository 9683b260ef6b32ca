// Program → Restore Backup: the radios' backups listed newest first, one opened as the codeplug
// after the save question, one deleted after a question whose safe answer is No.
#include "app/MainWindow.h"

#include "app/Startup.h"
#include "backup/BackupFolder.h"
#include "backup/RestoreBackupDialog.h"
#include "channels/ChannelTable.h"
#include "codeplug/CodeplugFile.h"
#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"
#include "messages/MessageTable.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMsgBox.h"
#include "support/ShownMessages.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One fixed time, so the listed times and file names can be written out in full.
const QDateTime Morning(QDate(2026, 12, 13), QTime(9, 15, 0));

class RestoreBackupWindowTest : public ::testing::Test {
protected:
    // Uses a real temporary folder and DataModuleCreate, so the backup folder is whatever
    // theAll().BackupFolder is derived from that folder.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        DataModuleCreate(folder.path() + '/');
        window = std::make_unique<TfMainFrm>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    static QString Backups() { return theAll().BackupFolder; }

    // A radio's codeplug with one channel at rx MHz, kept as a backup taken at time.
    static QString Keep(const QDateTime& time, const char* model, const QString& port, double rx)
    {
        // The model is dereferenced without a check, so it must be in the catalog; its DefaultBand
        // supplies the band.
        const TMacType* chosen = theMacList().FindByName(QString::fromLatin1(model));
        TCodeplug codeplug = EmptyCodeplug(*chosen, chosen->DefaultBand);
        codeplug.Channels[0] = TChannel{rx, rx, "", "", 1, 0, 0, 0, 0};
        const TBackupKept kept = KeepBackup(Backups(), time, codeplug, port, theFrqList());
        // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(kept.Result.Ok()) << kept.Result.Message.toStdString();
        return kept.Path;
    }

    // The rows of the window's list, cells joined by "|".
    static QStringList Rows(const TfRestoreBackup& dialog)
    {
        QStringList rows;
        const QTableWidget& list = *dialog.tvBackups;
        for (int row = 0; row < list.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list.columnCount(); ++column)
                cells << list.item(row, column)->text();
            rows << cells.join('|');
        }
        return rows;
    }

    // Runs Restore Backup; act works in its window as soon as it shows.
    void Restore(const std::function<void(TfRestoreBackup&)>& act)
    {
        // act runs inside the callback while the modal dialog is up. If act leaves the dialog
        // open, it is rejected so that DoCommand can return.
        bool shown = false;
        WhenDialogShows<TfRestoreBackup>([&shown, act](TfRestoreBackup* dialog) {
            shown = true;
            act(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        window->DoCommand(TagRestoreBackup);
        // Fails if the command never showed the window, in which case act never ran.
        EXPECT_TRUE(shown);
    }

    QTemporaryDir folder;
    ScriptedMsgBox messages;
    std::unique_ptr<TfMainFrm> window;
};

TEST_F(RestoreBackupWindowTest, ListsTheBackupsNewestFirstAndSaysWhereTheyAreKept)
{
    // The note shows the folder path with the platform's native separators.
    const QString where = theLanguage().BackupFolderNote.arg(QDir::toNativeSeparators(Backups()));
    Restore([&where](TfRestoreBackup& dialog) {
        // With no backups, only the "none" label and the folder note show, and neither Open nor
        // Delete can be used.
        EXPECT_TRUE(dialog.lNone->isVisible());
        EXPECT_EQ(dialog.lNone->text(), theLanguage().BackupNone);
        EXPECT_EQ(dialog.lFolder->text(), where);
        EXPECT_FALSE(dialog.tvBackups->isVisible());
        EXPECT_FALSE(dialog.btnOpen->isEnabled());
        EXPECT_FALSE(dialog.btnDelete->isEnabled());
    });

    Keep(Morning, "K-640(UHF)", "COM3", 460.1);
    // An hour later than the others, so this VHF backup heads the list even though it is kept
    // second.
    Keep(Morning.addSecs(3600), "K-640(VHF)", "/dev/ttyUSB0", 146.52);
    // The same second and port as the first backup, so its name gets "_2" and it is listed above
    // that one.
    Keep(Morning, "K-640(UHF)", "COM3", 460.2);  // the same second: numbered, and newer
    Keep(Morning.addDays(-1), "K-640(UHF)", "COM1", 455.0);
    // This name does not fit the backup pattern, so it is neither listed nor reported.
    WriteTestFile(Backups() + "notes.dat", "not a backup's name");

    Restore([&where](TfRestoreBackup& dialog) {
        // The columns are time, model, port part and file name; the top row is selected when the
        // list opens.
        EXPECT_EQ(Rows(dialog), QStringList({
                                    "2026-12-13 10:15:00|K-640(VHF)|ttyUSB0|2026-12-13_101500_K-640-VHF_ttyUSB0.dat",
                                    "2026-12-13 09:15:00|K-640(UHF)|COM3|2026-12-13_091500_K-640-UHF_COM3_2.dat",
                                    "2026-12-13 09:15:00|K-640(UHF)|COM3|2026-12-13_091500_K-640-UHF_COM3.dat",
                                    "2026-12-12 09:15:00|K-640(UHF)|COM1|2026-12-12_091500_K-640-UHF_COM1.dat",
                                }));
        EXPECT_EQ(dialog.tvBackups->currentRow(), 0);
        EXPECT_FALSE(dialog.lNone->isVisible());
        EXPECT_EQ(dialog.lFolder->text(), where);
    });
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(RestoreBackupWindowTest, OpenAsksTheSaveQuestionFirstAndOpensTheBackupAsItsFile)
{
    const QString older = Keep(Morning, "K-640(UHF)", "COM3", 460.1);
    const QString newer = Keep(Morning.addSecs(60), "K-640(VHF)", "COM3", 146.52);
    // An unsaved edit, so Open must first ask whether to save it.
    theChannels().StoreChannel(3, TChannel{455.0, 455.0, "", "", 1, 0, 0, 0, 0});
    theAll().Modified = true;
    const TCodeplug edited = window->Document().Codeplug();

    bool openAfterCancel = false;
    Restore([this, &openAfterCancel, &edited](TfRestoreBackup& dialog) {
        // Row 1 is the older UHF backup, because the list is newest first.
        dialog.tvBackups->selectRow(1);
        // Cancel on the save question aborts Open: the dialog stays up and the edited document is
        // untouched.
        messages.Answer({MsgResultCancel});
        dialog.btnOpen->click();
        openAfterCancel = dialog.isVisible();
        EXPECT_EQ(window->Document().Codeplug(), edited);
        EXPECT_TRUE(theAll().Modified);
        // No discards the edit and opens the chosen backup.
        messages.Answer({MsgResultNo});
        dialog.btnOpen->click();
    });

    EXPECT_TRUE(openAfterCancel) << "Cancel keeps the list for another choice";
    const std::vector<TShownMessage> shown = messages.Shown();
    ASSERT_EQ(shown.size(), 2u);
    for (const TShownMessage& question : shown) {
        EXPECT_EQ(question.Text, theLanguage().SaveProgram);
        EXPECT_EQ(question.Kind, MsgYesNoCancel);
    }
    const TCodeplugFileRead backup = ReadCodeplugFile(older, theMacList(), theFrqList());
    ASSERT_TRUE(backup.Result.Ok());
    // The backup differs from the edit, so the equality below shows that the backup was really
    // loaded.
    EXPECT_NE(backup.Codeplug, edited);
    EXPECT_EQ(window->Document().Codeplug(), backup.Codeplug);
    // The document takes the backup's path as its file name, and Modified is cleared.
    EXPECT_EQ(window->FileName(), older) << "Save writes where the codeplug came from, nowhere else";
    EXPECT_FALSE(theAll().Modified);
    // Opening a backup leaves the other backup file in place.
    EXPECT_TRUE(QFile::exists(newer));
}

TEST_F(RestoreBackupWindowTest, DeleteRemovesTheBackupOnlyAfterYes)
{
    const QString older = Keep(Morning, "K-640(UHF)", "COM3", 460.1);
    const QString newer = Keep(Morning.addSecs(60), "K-640(UHF)", "COM3", 460.2);
    const QString name = QFileInfo(newer).fileName();
    const TLanguage& words = theLanguage();

    Restore([&](TfRestoreBackup& dialog) {
        // No, the default and Escape's answer, keeps it.
        messages.Answer({MsgResultNo});
        // The current row is row 0, the newer backup, so this is the backup the question is about.
        dialog.btnDelete->click();
        EXPECT_TRUE(QFile::exists(newer));
        EXPECT_EQ(dialog.tvBackups->rowCount(), 2);
        // The question names the file and uses the No-default Yes/No kind.
        EXPECT_EQ(ShownMessages(messages), (std::vector<TMessage>{{words.BackupDeleteAsk.arg(name), MsgYesNoDefaultNo}}));

        messages.Clear();
        messages.Answer({MsgResultYes});
        dialog.btnDelete->click();
        EXPECT_FALSE(QFile::exists(newer));
        // After the delete, the list is read again; only the older backup remains, and it is
        // selected.
        ASSERT_EQ(dialog.Backups().size(), 1u);
        EXPECT_EQ(dialog.Backups().front().Path, older);
        EXPECT_EQ(dialog.tvBackups->currentRow(), 0);

        // A backup gone meanwhile: the reason is shown and the list follows the folder.
        messages.Clear();
        // The file is removed behind the dialog's back, so the Yes that follows hits a missing
        // file.
        ASSERT_TRUE(QFile::remove(older));
        messages.Answer({MsgResultYes});
        dialog.btnDelete->click();
        const std::vector<TShownMessage> shown = messages.Shown();
        ASSERT_EQ(shown.size(), 2u);
        // The first message is the question and the second is the error. The error text starts
        // with the file name, and the reason follows, which is why it is formatted with an empty
        // reason and checked as a prefix.
        EXPECT_TRUE(shown[1].Text.startsWith(words.BackupDeleteError.arg(QFileInfo(older).fileName(), "")))
            << shown[1].Text.toStdString();
        EXPECT_EQ(shown[1].Kind, MsgInformation);
        // After the failure the list follows the folder, which is now empty, so the "none" label
        // shows again.
        EXPECT_TRUE(dialog.Backups().empty());
        EXPECT_TRUE(dialog.lNone->isVisible());
    });
}

} // namespace
