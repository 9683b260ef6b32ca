/*
 * Main window tests, driven through commands, menu actions, drag and drop, keyboard and mouse,
 * with results checked in the global codeplug state and in files in a temporary program folder.
 * Start writes an optional SysInfo.Ini, rebuilds the state with DataModuleCreate and creates the
 * window. Its open and save choosers are replaced by lambdas that return nextOpen or nextSave,
 * where empty means cancelled, and count their calls. The platform's own save chooser is kept for
 * the one test that drives it. ScriptedMsgBox answers message boxes in the order queued with
 * Answer and records what was shown.
 */
#include "app/MainWindow.h"

#include "app/DesktopRecentFiles.h"
#include "backup/BackupFolder.h"
#include "backup/RestoreBackupDialog.h"
#include "channels/ChannelTable.h"
#include "channels/ChannelWindow.h"
#include "channels/ToneBox.h"
#include "channels/ToneOptionDialog.h"
#include "codeplug/CodeplugFile.h"
#include "codeplug/GlobalState.h"
#include "messages/MessageTable.h"
#include "locale/LanguageDialog.h"
#include "radio/ReadRadioDialog.h"
#include "settings/ModelDialog.h"
#include "support/FileSizeLimit.h"
#include "support/FreshState.h"
#include "support/ModalDialogs.h"
#include "support/PseudoTerminal.h"
#include "support/ScriptedMsgBox.h"
#include "support/ShownTitle.h"
#include "support/StateCodeplug.h"
#include "support/TestFiles.h"
#include "support/Typing.h"

#include <QAction>
#include <algorithm>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include <QToolBar>
#include <sys/stat.h>

// A main window over fresh start-up state in a private program folder; messages are answered by
// script, file dialogs by the test.
class MainWindowTest : public ::testing::Test {
protected:
    // Every path below lies under this temporary folder, so it must exist.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Starts the program with these SysInfo.Ini contents.
    void Start(const QByteArray& sysInfo = {})
    {
        // An empty argument keeps whatever SysInfo.Ini is already there, so a second Start within
        // a test sees the settings the previous window wrote.
        if (!sysInfo.isEmpty())
            WriteTestFile(AppPath() + "SysInfo.Ini", sysInfo);
        DataModuleCreate(AppPath());
        window = std::make_unique<TfMainFrm>();
        // Kept before the chooser is replaced; only the Save As dialog test calls it.
        platformSaveDialog = window->ChooseSaveFile;
        // Each call is counted so tests can prove whether a chooser was shown; an empty nextOpen
        // acts as a cancelled dialog.
        window->ChooseOpenFile = [this] { ++openDialogs; return nextOpen; };
        window->ChooseSaveFile = [this] { ++saveDialogs; return nextSave; };
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Ends in a slash so file names can be appended directly.
    QString AppPath() const { return folder.path() + '/'; }
    TChannelTable& Table() { return theChannels(); }
    TfChInfo* Grid() { return window->ChannelWindow(); }

    void TypeIntoCell(int channel, int column, const QString& keys)
    {
        TypeIntoGridCell(*Grid(), channel, column, keys);
    }

    // An RX frequency alone is enough to make a channel that HoldsChannel reports.
    void AddChannel(int channel, const QString& rx)
    {
        TypeIntoCell(channel, ColRx, rx);
    }

    // Starts the program and saves a codeplug of one channel at 455 MHz into the file of this
    // name, which becomes the codeplug's file.
    QString StartWithSavedFile(const QString& name, int channel)
    {
        Start();
        const QString path = AppPath() + name;
        AddChannel(channel, "455.0");
        // The codeplug has no file name yet, so Save asks the chooser, which returns this path.
        nextSave = path;
        window->DoCommand(TagSave);
        // EXPECT rather than ASSERT, because googletest's ASSERT macros only work in functions
        // returning void.
        EXPECT_FALSE(theAll().Modified);
        return path;
    }

    // Switches to the VHF model in the model dialog and presses OK.
    static void ChooseVhfWhenTheModelDialogShows()
    {
        WhenDialogShows<TfModel>([](TfModel* dialog) {
            // Picks the entry by its text, so the order of the model list does not matter.
            dialog->cbCopmut->setCurrentIndex(dialog->cbCopmut->findText("K-640(VHF)"));
            dialog->btnOk->click();
        });
    }

    QTemporaryDir folder;
    ScriptedMsgBox messages;
    std::unique_ptr<TfMainFrm> window;
    std::function<QString()> platformSaveDialog;
    QString nextOpen;
    QString nextSave;
    int openDialogs = 0;
    int saveDialogs = 0;
};

TEST_F(MainWindowTest, StartUpStateWithTheTwoModelCatalog)
{
    Start();
    const TALL& all = theAll();
    // With two models in the catalog, the model label shows and the port label is hidden.
    EXPECT_FALSE(window->SingleModel());
    EXPECT_TRUE(window->lMode->isVisible());
    EXPECT_FALSE(window->lCom->isVisible());
    EXPECT_EQ(window->stModel->text(), "K-640(UHF)");
    EXPECT_EQ(window->stFreq->text(), "450 - 470MHz");
    EXPECT_TRUE(window->ActionOfTag(TagModelInformation)->isVisible());
    // The fourth entry of MainBar shows the stored port.
    EXPECT_EQ(window->MainBar[3]->text(), "Port: " + all.ComPort);
    EXPECT_EQ(ShownTitle(*window), "K-640");
    EXPECT_EQ(all.BandMinFreq, 450.0);
    EXPECT_EQ(all.BandMaxFreq, 470.0);
    EXPECT_FALSE(all.Modified);
    ASSERT_NE(Grid(), nullptr);
    // A fresh codeplug has 16 channel rows, the last labelled "16".
    EXPECT_EQ(Table().ChannelCount(), 16);
    EXPECT_EQ(Table().Cell(16, ColChannel).Fore, "16");
    EXPECT_FALSE(window->ActionOfTag(TagTestOnline)->isVisible());
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(MainWindowTest, StoredPortIsKeptWhetherItsCableIsPluggedInOrNot)
{
    // Every other name is mapped away from the machine's own ports (which a parallel test may
    // hold for a moment), so only the pseudo-terminals are present.
    QByteArray hidden;
    // Lines COM1 to COM256, each mapped to a path that does not exist.
    for (int number = 1; number <= 256; ++number)
        hidden += "COM" + QByteArray::number(number) + "=/nonexistent\n";

    PseudoTerminal one;
    PseudoTerminal three;
    // A port this user may not open is kept: the user may be about to get access to it.
    // Permissions bind everyone but the superuser.
    PseudoTerminal refused;
    ::chmod(QFile::encodeName(refused.Device()).constData(), 0);
    struct Case { QByteArray ports; const char* expected; };
    const Case cases[] = {
        {"COM1=" + one.Device().toUtf8() + "\nCOM3=" + three.Device().toUtf8(), "COM3"},
        {"COM1=" + one.Device().toUtf8() + "\nCOM3=" + refused.Device().toUtf8(), "COM3"},
        // Not plugged in: kept, not replaced by a port that happens to be there.
        {"COM1=" + one.Device().toUtf8(), "COM3"},
        {"", "COM3"},
    };
    for (const Case& c : cases) {
        // The stored port is written as com3, and every case expects COM3, whichever ports are
        // present.
        Start("[SysInfo]\nCom=com3\n[Ports]\n" + c.ports + "\n" + hidden);
        EXPECT_EQ(theAll().ComPort, c.expected) << c.ports.constData();
        // The window is destroyed so the next case starts with a new one.
        window.reset();
    }
}

TEST_F(MainWindowTest, NewAsksToSaveOnlyWhenModified)
{
    Start();
    // An unmodified codeplug is replaced without a question.
    window->DoCommand(TagNew);
    EXPECT_TRUE(messages.Shown().empty());

    AddChannel(1, "462.5625");
    // A function setting is changed too, so the test shows that New resets those as well: Squelch
    // goes back to 5.
    theFun().Squelch = 9;
    ASSERT_TRUE(theAll().Modified);
    messages.Clear();
    // No discards the changes and lets New go on.
    messages.Answer({MsgResultNo});
    window->DoCommand(TagNew);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].Text, theLanguage().SaveProgram);
    EXPECT_EQ(messages.Shown()[0].Kind, MsgYesNoCancel);
    EXPECT_FALSE(Table().HoldsChannel(1));
    EXPECT_EQ(theFun().Squelch, 5);
    EXPECT_FALSE(theAll().Modified);
    EXPECT_EQ(theAll().ModelName, "K-640(UHF)");
}

TEST_F(MainWindowTest, SaveAsCancelledLeavesNoFileNameAndSaveAsksAgain)
{
    Start();
    // nextSave is still empty, so the chooser acts as cancelled.
    window->DoCommand(TagSaveAs);
    EXPECT_EQ(saveDialogs, 1);
    EXPECT_TRUE(window->FileName().isEmpty());
    EXPECT_EQ(ShownTitle(*window), "K-640");
    window->DoCommand(TagSave);
    // Without a file name, Save opens the chooser as well.
    EXPECT_EQ(saveDialogs, 2);

    nextSave = AppPath() + "radio.dat";
    AddChannel(2, "462.5625");
    window->DoCommand(TagSave);
    // A saved codeplug file is 992 bytes long.
    EXPECT_EQ(ReadTestFile(nextSave).size(), 992);
    EXPECT_EQ(window->FileName(), nextSave);
    // The title adds the file name in brackets.
    EXPECT_EQ(ShownTitle(*window), "K-640 [" + nextSave + "]");
    EXPECT_FALSE(theAll().Modified);

    // With a file name, Save writes without asking.
    window->DoCommand(TagSave);
    // The count stays at the 3 reached by the save just before.
    EXPECT_EQ(saveDialogs, 3);

    // A chosen file that cannot be written is reported and not taken as the codeplug's file.
    nextSave = AppPath() + "no-such-folder/radio.dat";
    window->DoCommand(TagSaveAs);
    ASSERT_FALSE(messages.Texts().empty());
    // The message names the missing folder.
    EXPECT_TRUE(messages.Texts().back().contains("no-such-folder"));
    EXPECT_TRUE(window->FileName().isEmpty());
    EXPECT_EQ(ShownTitle(*window), "K-640");
}

TEST_F(MainWindowTest, OpenAsksToSaveFirstAndThenReplacesTheChannels)
{
    // The saved file holds channel 3 at 455 MHz.
    const QString path = StartWithSavedFile("fleet.dat", 3);
    AddChannel(5, "460.0");
    ASSERT_TRUE(theAll().Modified);
    messages.Clear();
    messages.Answer({MsgResultNo});
    nextOpen = path;
    window->DoCommand(TagOpen);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], theLanguage().SaveProgram);
    // Channel 3 comes back from the file; channel 5, added after the save, is gone.
    EXPECT_TRUE(Table().HoldsChannel(3));
    EXPECT_FALSE(Table().HoldsChannel(5));
    EXPECT_EQ(window->FileName(), path);
    EXPECT_FALSE(theAll().Modified);

    // Cancel in the open dialog changes nothing.
    nextOpen.clear();
    window->DoCommand(TagOpen);
    EXPECT_EQ(window->FileName(), path);
}

// Drags these files over the window and drops them when it takes them; true when it did.
static bool DropFiles(QWidget* window, const QStringList& paths)
{
    // Each path becomes a file URL, as a drag from a file manager carries them.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    // Enter is sent first; as in a real drag, a window that refuses it never gets the drop.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    // Runs the events posted while the drop was handled before the test looks at the state.
    QApplication::processEvents();
    return drop.isAccepted();
}

TEST_F(MainWindowTest, DroppingADatFileAsksToSaveFirstAndOpensIt)
{
    const QString path = StartWithSavedFile("fleet.dat", 3);
    // A file that is not .dat is refused, and so are two files at once.
    EXPECT_FALSE(DropFiles(window.get(), {AppPath() + "notes.txt"}));
    EXPECT_FALSE(DropFiles(window.get(), {path, path}));

    AddChannel(5, "460.0");
    messages.Clear();
    messages.Answer({MsgResultCancel});
    // The drop is taken even though the save question is then cancelled.
    EXPECT_TRUE(DropFiles(window.get(), {path}));
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], theLanguage().SaveProgram);
    EXPECT_TRUE(Table().HoldsChannel(5)) << "Cancel keeps the edited codeplug";
    EXPECT_TRUE(theAll().Modified);

    messages.Answer({MsgResultNo});
    EXPECT_TRUE(DropFiles(window.get(), {path}));
    EXPECT_FALSE(Table().HoldsChannel(5));
    EXPECT_TRUE(Table().HoldsChannel(3));
    EXPECT_EQ(window->FileName(), path);
    EXPECT_FALSE(theAll().Modified);
}

// The texts of the visible recent-file entries of the File menu, top down.
static QStringList RecentEntries(const TfMainFrm& window)
{
    QStringList texts;
    // Looks up the four numbered entries nRecent1 to nRecent4 and skips any that are missing or
    // hidden.
    for (int i = 1; i <= 4; ++i) {
        auto* entry = window.findChild<QAction*>(QStringLiteral("nRecent%1").arg(i));
        if (entry && entry->isVisible())
            texts.append(entry->text());
    }
    return texts;
}

TEST_F(MainWindowTest, RecentFilesListTheLastFourAcrossARestart)
{
    Start();
    EXPECT_TRUE(RecentEntries(*window).isEmpty());
    EXPECT_FALSE(window->findChild<QAction*>("nRecentFiles")->isVisible());
    QStringList paths;
    // Each Save As puts its file on top, so after five saves only the last four are listed and
    // a.dat has fallen off.
    for (const char* name : {"a.dat", "b&c.dat", "c.dat", "d.dat", "e.dat"}) {
        paths.append(AppPath() + name);
        nextSave = paths.back();
        window->DoCommand(TagSaveAs);
    }
    nextOpen = paths[1];  // opening again moves a file to the top, once
    window->DoCommand(TagOpen);
    // The ampersand in b&c.dat is doubled so the menu shows it instead of taking it as a shortcut
    // marker; b&c.dat is on top, then e, d and c.
    const QStringList expected{"&1 " + AppPath() + "b&&c.dat", "&2 " + paths[4], "&3 " + paths[3],
                               "&4 " + paths[2]};
    EXPECT_EQ(RecentEntries(*window), expected);

    // Yes answers the exit question; the codeplug is unmodified, so no save question follows.
    messages.Answer({MsgResultYes});
    ASSERT_TRUE(window->close());
    // The new window reads the list back from the settings written when the last one closed.
    Start();
    EXPECT_EQ(RecentEntries(*window), expected);

    // An entry opens its file; one whose file has gone says so and leaves the list.
    window->findChild<QAction*>("nRecent2")->trigger();
    EXPECT_EQ(window->FileName(), paths[4]);
    ASSERT_TRUE(QFile::remove(paths[3]));
    messages.Clear();
    // Entry 3 is now d.dat, just removed from disk.
    window->findChild<QAction*>("nRecent3")->trigger();
    EXPECT_EQ(messages.Texts().size(), 1u);
    // e.dat, then b&c.dat, then c.dat; d.dat has left the list.
    EXPECT_EQ(RecentEntries(*window),
              (QStringList{"&1 " + paths[4], "&2 " + AppPath() + "b&&c.dat", "&3 " + paths[2]}));
}

TEST_F(MainWindowTest, SavedAndOpenedFilesGoIntoTheDesktopsRecentList)
{
    // Starts from no desktop list, so only this test's files can be in it.
    QFile::remove(DesktopRecentFilesPath());
    Start();
    const QString saved = AppPath() + "saved.dat";
    nextSave = saved;
    window->DoCommand(TagSaveAs);
    nextOpen = AppPath() + "missing.dat";
    // missing.dat does not exist, so this open fails.
    window->DoCommand(TagOpen);

    const QByteArray list = ReadTestFile(DesktopRecentFilesPath());
    // The desktop list holds files as encoded file URLs.
    EXPECT_TRUE(list.contains(QUrl::fromLocalFile(saved).toEncoded())) << list.constData();
    EXPECT_FALSE(list.contains("missing.dat")) << list.constData();
}

TEST_F(MainWindowTest, EveryCommandThatAsksToSaveCanBeCancelledWithoutLoss)
{
    // Each command meets a modified codeplug and the save question; each way of not saving
    // (Cancel, a cancelled save dialog, a failed save) ends the command with everything kept.
    enum Command { New, Open, Model, Read, Restore, Close };
    enum Ending { CancelQuestion, CancelSaveDialog, FailedSave };
    // Both name tables are indexed by the enum values for the trace text.
    const char* const commandNames[] = {"New", "Open", "Model Information", "Read", "Restore Backup", "Close"};
    const char* const endingNames[] = {"Cancel", "save dialog cancelled", "save failed"};
    Start();
    const QString other = AppPath() + "other.dat";
    nextSave = other;
    // Save with no file name asks the chooser and writes other.dat, which Open is offered below.
    window->DoCommand(TagSave);
    nextSave.clear();
    window->DoCommand(TagSaveAs);  // leaves no file name behind, so Save asks for one
    ASSERT_TRUE(QFile::exists(other));
    // A kept backup gives Restore Backup something to open.
    ASSERT_TRUE(KeepBackup(theAll().BackupFolder, QDateTime::currentDateTime(), StateCodeplug(), "COM1", theFrqList())
                    .Result.Ok());

    // Outside the loops: the read dialog's answer is never taken and stays until the test ends.
    bool readDialogShown = false;
    for (const Command command : {New, Open, Model, Read, Restore, Close}) {
        for (const Ending ending : {CancelQuestion, CancelSaveDialog, FailedSave}) {
            SCOPED_TRACE(std::string(commandNames[command]) + ", " + endingNames[ending]);
            AddChannel(1, "462.5625");
            ASSERT_TRUE(theAll().Modified);
            messages.Clear();
            // Close first asks to exit, and Model first asks to clear the data; answers are queued
            // in the order the questions come.
            if (command == Close)
                messages.Answer({MsgResultYes});  // exit: yes
            if (command == Model)
                messages.Answer({MsgResultYes});  // clear the data: yes
            // Then the save question: Cancel, or Yes followed by the save chooser's result.
            messages.Answer({ending == CancelQuestion ? MsgResultCancel : MsgResultYes});
            // Empty makes the save chooser act as cancelled; a path in a missing folder makes the
            // save fail.
            nextSave = ending == FailedSave ? AppPath() + "no-such-folder/a.dat" : QString();
            // A command that went on to its open chooser would be offered other.dat, and
            // openDialogs would no longer equal opened.
            nextOpen = other;
            const int opened = openDialogs;
            readDialogShown = false;
            switch (command) {
            case New: window->DoCommand(TagNew); break;
            case Open: window->DoCommand(TagOpen); break;
            case Model:
                ChooseVhfWhenTheModelDialogShows();
                window->DoCommand(TagModelInformation);
                break;
            case Read:
                // readDialogShown turns true if the read dialog appears at all, which must not
                // happen once saving was not done.
                WhenDialogShows<TfReadRadio>([&readDialogShown](TfReadRadio* dialog) {
                    readDialogShown = true;
                    dialog->reject();
                });
                window->DoCommand(TagRead);
                break;
            case Restore:
                WhenDialogShows<TfRestoreBackup>([](TfRestoreBackup* dialog) {
                    // The save question is expected from the dialog's Open button; reject then
                    // closes the dialog.
                    dialog->btnOpen->click();
                    dialog->reject();
                });
                window->DoCommand(TagRestoreBackup);
                break;
            // close returns false when the window refuses to close.
            case Close: EXPECT_FALSE(window->close()); break;
            }
            const std::vector<TShownMessage> shown = messages.Shown();
            // The save question may follow others, so it is searched for among everything shown.
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const TShownMessage& m) {
                return m.Text == theLanguage().SaveProgram && m.Kind == MsgYesNoCancel;
            }));
            EXPECT_TRUE(Table().HoldsChannel(1));
            // The typed 462.5625 is kept, shown with five decimals.
            EXPECT_EQ(Table().Cell(1, ColRx).Fore, "462.56250");
            EXPECT_TRUE(theAll().Modified);
            EXPECT_EQ(theAll().ModelName, "K-640(UHF)");
            // Neither other.dat nor the failed path may become the codeplug's file.
            EXPECT_TRUE(window->FileName().isEmpty());
            EXPECT_EQ(openDialogs, opened);
            EXPECT_FALSE(readDialogShown);
            EXPECT_TRUE(window->isVisible());
        }
    }
}

TEST_F(MainWindowTest, TextStillBeingTypedIntoACellCountsBeforeTheCodeplugIsLeft)
{
    // Closing the window, a recent file and a dropped file come in without a command of the menu;
    // each must see the typed text as a change, and it must never land in the codeplug opened next.
    enum Way { Close, Recent, Drop };
    const char* const names[] = {"close", "recent file", "dropped file"};
    const QString path = StartWithSavedFile("fleet.dat", 3);
    for (const Way way : {Close, Recent, Drop}) {
        for (const int answer : {MsgResultCancel, MsgResultNo}) {
            if (way == Close && answer == MsgResultNo)
                continue;  // the program would end
            SCOPED_TRACE(std::string(names[way]) + (answer == MsgResultNo ? ", not saved" : ", cancelled"));
            // Opens the editor of channel 1's RX cell; typing without Enter leaves the codeplug
            // unmodified.
            QLineEdit* editor = OpenGridCellEditor(*Grid(), 1, ColRx);
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, "462.5625");  // no Enter: the editor stays open
            ASSERT_FALSE(theAll().Modified);

            messages.Clear();
            if (way == Close)
                messages.Answer({MsgResultYes});  // exit: yes
            messages.Answer({answer});
            switch (way) {
            case Close: EXPECT_FALSE(window->close()); break;
            case Recent: window->findChild<QAction*>("nRecent1")->trigger(); break;
            case Drop: EXPECT_TRUE(DropFiles(window.get(), {path})); break;
            }
            // Lets events posted by closing the editor or opening the file run before the state is
            // checked.
            QApplication::processEvents();
            const std::vector<QString> texts = messages.Texts();
            EXPECT_TRUE(std::find(texts.begin(), texts.end(), theLanguage().SaveProgram) != texts.end())
                << "no save question";
            if (answer == MsgResultCancel) {
                // After Cancel, the typed text is in the cell and counts as a change.
                EXPECT_EQ(Table().Cell(1, ColRx).Fore, "462.56250");
                EXPECT_TRUE(theAll().Modified);
            } else {
                EXPECT_FALSE(Table().HoldsChannel(1)) << "the typed text went into the opened file's codeplug";
                EXPECT_TRUE(Table().HoldsChannel(3));
                EXPECT_FALSE(theAll().Modified);
            }
            EXPECT_TRUE(window->isVisible());
            // Back to the file as saved for the next case.
            messages.Answer({MsgResultNo});
            window->OpenCodeplugFile(path);
            ASSERT_FALSE(theAll().Modified);
            // Runs deferred deletions, so the editor closed in this case is gone before the next
            // case opens one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor
        }
    }
}

TEST_F(MainWindowTest, ModelInformationSavesTheOldCodeplugBeforeItSwitches)
{
    const QString path = StartWithSavedFile("b.dat", 1);
    AddChannel(5, "460.0");
    ASSERT_TRUE(theAll().Modified);

    // OK with model and band as they are changes nothing and asks nothing.
    messages.Clear();
    // OK with nothing changed in the dialog.
    WhenDialogShows<TfModel>([](TfModel* dialog) { dialog->btnOk->click(); });
    window->DoCommand(TagModelInformation);
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_TRUE(Table().HoldsChannel(5));
    EXPECT_EQ(window->FileName(), path);
    EXPECT_TRUE(theAll().Modified);

    // The first Yes clears the data and the second saves the old codeplug into b.dat.
    messages.Answer({MsgResultYes, MsgResultYes});  // clear the data: yes; save it: yes
    ChooseVhfWhenTheModelDialogShows();
    window->DoCommand(TagModelInformation);
    EXPECT_EQ(theAll().ModelName, "K-640(VHF)");
    EXPECT_FALSE(Table().HoldsChannel(5));
    // After the switch, the new codeplug has no file name.
    EXPECT_TRUE(window->FileName().isEmpty());

    // b.dat holds the old codeplug, whole, under its own model.
    ASSERT_TRUE(OpenIntoState(path).Ok());
    EXPECT_EQ(theAll().ModelName, "K-640(UHF)");
    EXPECT_EQ(theAll().BandText, "450 - 470MHz");
    EXPECT_EQ(Table().Cell(1, ColRx).Fore, "455.00000");
    EXPECT_EQ(Table().Cell(5, ColRx).Fore, "460.00000");
}

TEST_F(MainWindowTest, ReadAsksToSaveBeforeTheReadDialogOpens)
{
    Start();
    AddChannel(1, "462.5625");
    messages.Answer({MsgResultNo});
    bool askedFirst = false;
    WhenDialogShows<TfReadRadio>([&](TfReadRadio* dialog) {
        askedFirst = !messages.Texts().empty() && messages.Texts()[0] == theLanguage().SaveProgram;
        dialog->reject();
    });
    window->DoCommand(TagRead);
    EXPECT_TRUE(askedFirst);
    // Nothing was read, so nothing is replaced.
    EXPECT_TRUE(Table().HoldsChannel(1));
}

TEST_F(MainWindowTest, SaveAsAsksBeforeItReplacesAFileAndShowsThePatternOnce)
{
    Start();
    const QString path = AppPath() + "fleet.dat";
    WriteTestFile(path, "keep me");
    struct Seen { QStringList filters; QString question; } seen;
    const auto chooseWithAnswer = [&](QMessageBox::StandardButton answer) {
        WhenDialogShows<QFileDialog>([&, answer](QFileDialog* dialog) {
            seen.filters = dialog->nameFilters();
            WhenDialogShows<QMessageBox>([&, answer](QMessageBox* box) {
                seen.question = box->text();
                box->button(answer)->click();
            });
            // Typed as the user does: selectFile() leaves a field that has the focus alone.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            EXPECT_NE(name, nullptr);
            if (name)
                name->setText(path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);  // as the Save button
            if (dialog->isVisible())
                dialog->reject();
        });
        return platformSaveDialog();
    };

    EXPECT_TRUE(chooseWithAnswer(QMessageBox::No).isEmpty());
    EXPECT_EQ(seen.filters, QStringList{"Data File(*.dat)"});
    EXPECT_TRUE(seen.question.contains("fleet.dat")) << seen.question.toStdString();
    EXPECT_EQ(ReadTestFile(path), "keep me");
}

TEST_F(MainWindowTest, FailedSaveOfANewFileDoesNotClaimAnOldOneWasKept)
{
    Start();
    const QString path = AppPath() + "no-such-folder/radio.dat";
    nextSave = path;
    window->DoCommand(TagSaveAs);
    ASSERT_FALSE(messages.Texts().empty());
    const QString shown = messages.Texts().back();
    EXPECT_TRUE(shown.startsWith(theLanguage().FileCreateError.section("%2", 0, 0).arg(path)))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains(theLanguage().FileSaveError.section("%2", 1)));
}

TEST_F(MainWindowTest, ASaveTheDiskRefusesShowsTheReasonAndKeepsTheFileAndTheModifiedMark)
{
    const QString path = StartWithSavedFile("fleet.dat", 3);
    const QByteArray saved = ReadTestFile(path);
    AddChannel(4, "456.0");
    ASSERT_TRUE(theAll().Modified);
    messages.Clear();
    {
        // The limit holds only inside this block, so the close below is not affected.
        const FileSizeLimit limit(100);
        window->DoCommand(TagSave);
    }
    // The system's reason is put into FileSaveError after the path.
    EXPECT_EQ(messages.Texts(), std::vector<QString>{theLanguage().FileSaveError.arg(path, "File too large")});
    // The earlier file is left as it was.
    EXPECT_EQ(ReadTestFile(path), saved);
    EXPECT_TRUE(theAll().Modified);
    // The trailing star marks unsaved changes.
    EXPECT_EQ(ShownTitle(*window), "K-640 [" + path + "]*");

    // So Exit still asks to save.
    messages.Clear();
    // Yes to exit, then Cancel to the save question, so the window stays.
    messages.Answer({MsgResultYes, MsgResultCancel});
    EXPECT_FALSE(window->close());
    EXPECT_EQ(messages.Texts(), (std::vector<QString>{theLanguage().ExitProgram, theLanguage().SaveProgram}));
}

TEST_F(MainWindowTest, OpeningAFileOfAnUnknownModelLeavesNoFileName)
{
    Start();
    // The file has the 992 bytes of a saved codeplug, all 0xFF, before its start is overwritten.
    QByteArray bytes(992, '\xFF');
    // A codeplug's header (band 450 - 470 MHz, saved 2024-05-03 14:07) of a model the catalog lacks.
    bytes.replace(0, 14, "P6651" + QByteArray::fromHex("450470E80705030E07"));
    const QString path = AppPath() + "other.dat";
    WriteTestFile(path, bytes);
    nextOpen = path;
    window->DoCommand(TagOpen);
    EXPECT_TRUE(window->FileName().isEmpty());
    EXPECT_EQ(ShownTitle(*window), "K-640");
    ASSERT_FALSE(messages.Shown().empty());
    EXPECT_EQ(messages.Shown().back().Caption, theLanguage().Confirmation);
    EXPECT_EQ(messages.Shown().back().Text, theLanguage().ModError);
    EXPECT_EQ(messages.Shown().back().Kind, MsgInformation);
}

// A grid row that cannot be read as a channel (only a damaged cell holds such text) refuses the
// save before anything is written, and says which channel it is.
TEST_F(MainWindowTest, AChannelThatCannotBeReadRefusesTheSave)
{
    const QString path = StartWithSavedFile("fleet.dat", 3);
    const QByteArray saved = ReadTestFile(path);
    // Writes text that typing could not produce straight into the table, past the grid's key
    // filter.
    Table().SetCell(3, ColRx, "460..1", "");
    // Marked by hand so Save has a change to write.
    theAll().Modified = true;
    messages.Clear();
    window->DoCommand(TagSave);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].Caption, theLanguage().Confirmation);
    EXPECT_TRUE(messages.Shown()[0].Text.contains(path));
    EXPECT_TRUE(messages.Shown()[0].Text.contains("channel 3"));
    EXPECT_EQ(messages.Shown()[0].Kind, MsgInformation);
    EXPECT_EQ(ReadTestFile(path), saved);
    EXPECT_TRUE(theAll().Modified);
}

TEST_F(MainWindowTest, ModelInformationClearsTheCodeplugForTheNewModel)
{
    Start();
    AddChannel(1, "462.5625");
    theFun().Squelch = 2;
    // Yes clears the data, and No declines saving the old codeplug.
    messages.Answer({MsgResultYes, MsgResultNo});  // clear the data: yes; save it: no
    WhenDialogShows<TfModel>([](TfModel* dialog) {
        dialog->cbCopmut->setCurrentIndex(dialog->cbCopmut->findText("K-640(VHF)"));
        // The band list follows the chosen model before OK is pressed.
        EXPECT_EQ(dialog->cbPd->currentText(), "150 - 174MHz");
        dialog->btnOk->click();
    });
    window->DoCommand(TagModelInformation);
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_EQ(messages.Texts()[0], theLanguage().ClearData);
    EXPECT_EQ(messages.Texts()[1], theLanguage().SaveProgram);
    const TALL& all = theAll();
    EXPECT_EQ(all.ModelName, "K-640(VHF)");
    EXPECT_EQ(all.BandText, "150 - 174MHz");
    EXPECT_EQ(window->stModel->text(), "K-640(VHF)");
    EXPECT_EQ(Table().ChannelCount(), 16);
    EXPECT_FALSE(Table().HoldsChannel(1));
    // Function settings are back at their defaults.
    EXPECT_EQ(theFun(), TFun{});
    EXPECT_FALSE(all.Modified);
}

TEST_F(MainWindowTest, ModelInformationKeepsEverythingWhenClearingIsRefused)
{
    Start();
    AddChannel(1, "462.5625");
    // No to clearing the data, so the model switch is dropped.
    messages.Answer({MsgResultNo});
    WhenDialogShows<TfModel>([](TfModel* dialog) {
        dialog->cbCopmut->setCurrentIndex(dialog->cbCopmut->findText("K-640(VHF)"));
        dialog->btnOk->click();
    });
    window->DoCommand(TagModelInformation);
    EXPECT_EQ(theAll().ModelName, "K-640(UHF)");
    EXPECT_TRUE(Table().HoldsChannel(1));
    EXPECT_TRUE(theAll().Modified);
}

TEST_F(MainWindowTest, TypingIntoTheGridFiltersKeysAndAppliesTheFrequencyRules)
{
    Start();
    // The digits left are 462.563 with the comma read as the point, stored as 462.56000 by the
    // frequency rules.
    TypeIntoCell(1, ColRx, "4a62,5x63");  // letters never reach the cell; a comma is the point
    EXPECT_EQ(Table().Cell(1, ColRx).Fore, "462.56000");
    // A new row gets TX equal to RX, power High and Back "1" in the channel cell.
    EXPECT_EQ(Table().Cell(1, ColTx).Fore, "462.56000");
    EXPECT_EQ(Table().Cell(1, ColPower).Fore, "High");
    EXPECT_EQ(Table().Cell(1, ColChannel).Back, "1");
    EXPECT_TRUE(theAll().Modified);

    TypeIntoCell(2, ColRx, "700");
    ASSERT_FALSE(messages.Texts().empty());
    // FreqReplaced is filled with the typed 700, then 650, then the value put in its place, the
    // band's top.
    EXPECT_EQ(messages.Texts().back(), theLanguage().FreqReplaced.arg("700", "650", "470.00000"));
    EXPECT_EQ(Table().Cell(2, ColRx).Fore, "470.00000");

    TypeIntoCell(1, ColTx, "467.5625");
    EXPECT_EQ(Table().Cell(1, ColTx).Fore, "467.56250");
    // Changing TX leaves RX alone.
    EXPECT_EQ(Table().Cell(1, ColRx).Fore, "462.56000");

    // Deleting RX empties the row; the TX cell of an empty row cannot be edited.
    TypeIntoCell(2, ColRx, "");
    EXPECT_FALSE(Table().HoldsChannel(2));
    // Model indexes count from 0 while channels and Col constants count from 1, so row 1 here is
    // channel 2.
    EXPECT_FALSE(Table().flags(Table().index(1, ColTx - 1)).testFlag(Qt::ItemIsEditable));
}

TEST_F(MainWindowTest, InPlaceListsWriteIntoTheirCell)
{
    Start();
    AddChannel(1, "462.5625");
    TfChInfo* grid = Grid();
    QTableView* view = grid->gvData;

    // Making the Power cell current shows cbfsgl over it, at index 1 for the High shown now.
    view->setCurrentIndex(Table().index(0, ColPower - 1));
    ASSERT_TRUE(grid->cbfsgl->isVisible());
    EXPECT_EQ(grid->cbfsgl->currentIndex(), 1);
    grid->cbfsgl->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the test emits it.
    emit grid->cbfsgl->activated(0);
    EXPECT_EQ(Table().Cell(1, ColPower).Fore, "Low");
    // Back holds the index of the entry chosen.
    EXPECT_EQ(Table().Cell(1, ColPower).Back, "0");

    view->setCurrentIndex(Table().index(0, ColBusyLockout - 1));
    ASSERT_TRUE(grid->cbHave->isVisible());
    EXPECT_FALSE(grid->cbfsgl->isVisible());
    grid->cbHave->setCurrentIndex(0);
    emit grid->cbHave->activated(0);
    EXPECT_EQ(Table().Cell(1, ColBusyLockout).Fore, "Yes");

    // A tone typed into the decode list passes the tone rule when Enter is pressed.
    view->setCurrentIndex(Table().index(0, ColDecode - 1));
    ASSERT_TRUE(grid->cbQT->isVisible());
    grid->cbQT->lineEdit()->clear();
    // The comma is not taken into the field.
    QTest::keyClicks(grid->cbQT->lineEdit(), "d23n,");
    EXPECT_EQ(grid->cbQT->currentText(), "d23n");
    QTest::keyClick(grid->cbQT->lineEdit(), Qt::Key_Return);
    // Enter puts the typed tone into its stored form.
    EXPECT_EQ(Table().Cell(1, ColDecode).Fore, "D023N");
    EXPECT_FALSE(grid->cbQT->isVisible());

    // No list over an empty row, and no encode list while TX is empty.
    view->setCurrentIndex(Table().index(1, ColPower - 1));
    EXPECT_FALSE(grid->cbfsgl->isVisible());
    TypeIntoCell(1, ColTx, "");
    view->setCurrentIndex(Table().index(0, ColEncode - 1));
    EXPECT_FALSE(grid->cbDQT->isVisible());
}

TEST_F(MainWindowTest, TypedTonesReachTheToneRuleWithoutCompletion)
{
    Start();
    AddChannel(1, "462.5625");
    QComboBox* list = Grid()->cbQT;
    struct Case { const char* typed; const char* stored; };
    // Typed tones are not completed from the list: "88" is kept as 88.0, while "25" and "2" both
    // become 30.0 under the tone rule.
    const Case cases[] = {{"88", "88.0"}, {"25", "30.0"}, {"2", "30.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Grid()->gvData->setCurrentIndex(Table().index(0, ColDecode - 1));
        ASSERT_TRUE(list->isVisible());
        // Selecting all makes the typing replace the earlier text.
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), c.typed);
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(Table().Cell(1, ColDecode).Fore, c.stored);
        // Moving away hides the list, so the next case shows it afresh.
        Grid()->gvData->setCurrentIndex(Table().index(0, ColChannel - 1));
    }
}

TEST_F(MainWindowTest, ToneCellTakesTheTonePickedInThePicker)
{
    Start();
    AddChannel(1, "462.5625");
    Grid()->gvData->setCurrentIndex(Table().index(0, ColEncode - 1));
    ASSERT_TRUE(Grid()->cbDQT->isVisible());
    WhenDialogShows<TfToneOption>([](TfToneOption* picker) {
        picker->rDCSI->click();
        const QList<QTableWidgetItem*> found = picker->gvDcsI->findItems("D245I", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // Picks the cell directly by its row and column, as a click in the picker would.
        picker->PickTone(picker->gvDcsI, found[0]->row(), found[0]->column());
    });

    // A double click in the encode field opens the picker.
    QTest::mouseDClick(Grid()->cbDQT->lineEdit(), Qt::LeftButton);

    EXPECT_EQ(Table().Cell(1, ColEncode).Fore, "D245I");
    // Decode stays None.
    EXPECT_EQ(Table().Cell(1, ColDecode).Fore, "None");
}

TEST_F(MainWindowTest, MovingThroughTheGridWithTheKeyboardChangesNoValue)
{
    Start();
    // Key clicks go to the focus widget, which needs an active window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (int channel : {1, 2, 3})
        AddChannel(channel, "462.5625");
    // Gives tone cells values of their own, so one changed by moving over it would show in the
    // snapshot.
    Table().ComBoxSetData(1, ColDecode, 0, "D023I");
    Table().ComBoxSetData(2, ColEncode, 0, "67.0");
    const auto snapshot = [this] {
        QStringList cells;
        for (int channel = 1; channel <= 3; ++channel)
            for (int column = 1; column <= ChannelColumnCount; ++column)
                cells << Table().Cell(channel, column).Fore + '/' + Table().Cell(channel, column).Back;
        return cells;
    };
    const QStringList before = snapshot();
    QTableView* view = Grid()->gvData;
    const auto pressOn = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // Keys go to whatever has focus, the grid or a list shown over a cell.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    };
    // Starts from channel 1's channel cell.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(Table().index(0, ColChannel - 1)).center());

    struct Step { Qt::Key key; int row; int column; };
    // Each step is a key and the channel and column expected to be current after it.
    const Step steps[] = {
        {Qt::Key_Right, 1, ColRx}, {Qt::Key_Right, 1, ColTx}, {Qt::Key_Right, 1, ColDecode},
        {Qt::Key_Right, 1, ColEncode}, {Qt::Key_Right, 1, ColPower}, {Qt::Key_Down, 2, ColPower},
        {Qt::Key_Left, 2, ColEncode}, {Qt::Key_Up, 1, ColEncode}, {Qt::Key_Left, 1, ColDecode},
        {Qt::Key_Down, 2, ColDecode}, {Qt::Key_Tab, 2, ColEncode}, {Qt::Key_Tab, 2, ColPower},
        {Qt::Key_Up, 1, ColPower}, {Qt::Key_Backtab, 1, ColEncode}, {Qt::Key_End, 1, ColBusyLockout},
        {Qt::Key_Down, 2, ColBusyLockout}, {Qt::Key_Home, 2, ColChannel},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "key " << s.key << " to row " << s.row << " column " << s.column);
        pressOn(s.key);
        EXPECT_EQ(view->currentIndex(), Table().index(s.row - 1, s.column - 1));
        EXPECT_EQ(snapshot(), before);
    }

    // The wheel over a closed list scrolls nothing into it.
    view->setCurrentIndex(Table().index(0, ColPower - 1));
    // One notch down on the closed power list; Qt's combo box changes its entry on the wheel by
    // default.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Grid()->cbfsgl, &wheel);
    EXPECT_EQ(snapshot(), before);

    // Escape takes back what was typed into a tone cell.
    view->setCurrentIndex(Table().index(0, ColDecode - 1));
    // Types a digit into whatever has focus over the decode cell.
    QTest::keyClicks(QApplication::focusWidget(), "7");
    pressOn(Qt::Key_Escape);
    EXPECT_FALSE(Grid()->cbQT->isVisible());
    EXPECT_EQ(snapshot(), before);

    // A list opened with F4 (or Alt+Down) chooses.
    view->setCurrentIndex(Table().index(0, ColPower - 1));
    // F4 opens the list's popup.
    pressOn(Qt::Key_F4);
    ASSERT_TRUE(Grid()->cbfsgl->view()->isVisible());
    // Up from High picks Low.
    QTest::keyClick(Grid()->cbfsgl->view(), Qt::Key_Up);
    QTest::keyClick(Grid()->cbfsgl->view(), Qt::Key_Return);
    EXPECT_EQ(Table().Cell(1, ColPower).Fore, "Low");
}

TEST_F(MainWindowTest, SwitchingTheLanguageRelabelsTheGridButKeepsTheData)
{
    // A language file with a handful of texts, each checked below.
    WriteTestFile(AppPath() + "Test.Ini",
              "[Language]\nConfirmation=Question\n"
              "[fChInfo]\nBColText.5=Leistung\ncbfsgl.1=Hoch\ncbQT.0=Keiner\n"
              "[fMainFrm]\nlMode.Caption=Modell:\n");
    // The list names Chinese first and Test second, so index 1 is Test.
    Start("[SysInfo]\nLanguage=Chinese|Test\n");
    AddChannel(1, "462.5625");
    // The empty decode cell reads None in the language at start.
    const QString noneBefore = Table().Cell(1, ColDecode).Fore;
    Table().ComBoxSetData(1, ColEncode, 0, "67.0");

    WhenDialogShows<TfSetLanguage>([](TfSetLanguage* dialog) {
        dialog->cbLanguage->setCurrentIndex(1);
        dialog->btnOk->click();
    });
    window->DoCommand(TagLanguage);

    EXPECT_EQ(theAll().LanguageName, "Test");
    EXPECT_EQ(theAll().LanguageIndex, 1);
    EXPECT_EQ(theLanguage().Confirmation, "Question");
    EXPECT_EQ(window->lMode->text(), "Modell:");
    EXPECT_EQ(Table().Cell(1, ColPower).Fore, "Hoch");
    // Back keeps entry index 1 while Fore takes the new text.
    EXPECT_EQ(Table().Cell(1, ColPower).Back, "1");
    EXPECT_EQ(noneBefore, "None");
    EXPECT_EQ(Table().Cell(1, ColDecode).Fore, "Keiner");
    // A tone given as a number has no text to translate and stays as it was.
    EXPECT_EQ(Table().Cell(1, ColEncode).Fore, "67.0");
    EXPECT_EQ(Table().headerData(ColPower - 1, Qt::Horizontal, Qt::DisplayRole).toString(), "Leistung");
}

// Qt's own texts follow the language at start and through every switch.
TEST_F(MainWindowTest, StandardButtonsSpeakTheLanguageInForce)
{
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qt_zh_CN.qm"))
        GTEST_SKIP() << "Qt's Chinese translations (Debian package qt6-translations-l10n) are not installed";
    for (const char* file : {"English.Ini", "Chinese.Ini"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(K640_RESOURCES_DIR "/") + file, AppPath() + file)) << file;
    // DefaultLanguage=1 picks Chinese at start.
    Start("[SysInfo]\nLanguage=English|Chinese\nDefaultLanguage=1\n");
    // A new button box each time takes its text from the translator in force.
    const auto standardCancel = [] {
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        return buttons.button(QDialogButtonBox::Cancel)->text();
    };
    EXPECT_EQ(standardCancel(), "取消") << "at start";

    for (const auto& [index, cancel] : {std::pair{0, "Cancel"}, std::pair{1, "取消"}}) {
        WhenDialogShows<TfSetLanguage>([index](TfSetLanguage* dialog) {
            dialog->cbLanguage->setCurrentIndex(index);
            dialog->btnOk->click();
        });
        window->DoCommand(TagLanguage);
        EXPECT_EQ(theAll().LanguageIndex, index);
        EXPECT_EQ(standardCancel(), QString::fromUtf8(cancel)) << "after switching to " << index;
    }
}

TEST_F(MainWindowTest, ViewTogglesHideAndShowTheBars)
{
    Start();
    // nCool shows and hides pBar; Panel5 stays visible.
    window->nCool->trigger();
    EXPECT_FALSE(window->pBar->isVisible());
    EXPECT_FALSE(window->nCool->isChecked());
    EXPECT_TRUE(window->Panel5->isVisible());
    window->nBar->trigger();
    EXPECT_FALSE(window->statusBar()->isVisible());
    window->nCool->trigger();
    window->nBar->trigger();
    EXPECT_TRUE(window->pBar->isVisible());
    EXPECT_TRUE(window->statusBar()->isVisible());
    EXPECT_TRUE(window->nCool->isChecked());
    EXPECT_TRUE(window->nBar->isChecked());
}

TEST_F(MainWindowTest, ClosingTheChannelWindowOnlyMinimisesIt)
{
    Start();
    // The channel grid sits in an MDI sub-window.
    auto* sub = qobject_cast<QMdiSubWindow*>(Grid()->parentWidget());
    ASSERT_NE(sub, nullptr);
    sub->close();
    EXPECT_TRUE(sub->isMinimized());
    // Close All leaves the channel window and its 16 rows as well.
    window->DoCommand(TagCloseAll);
    EXPECT_NE(window->ChannelWindow(), nullptr);
    EXPECT_EQ(Table().ChannelCount(), 16);
}

TEST_F(MainWindowTest, TheChannelWindowFillsTheWorkspaceUntilTheUserSizesIt)
{
    Start();
    auto* sub = qobject_cast<QMdiSubWindow*>(Grid()->parentWidget());
    auto* workspace = window->findChild<QMdiArea*>();
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(workspace, nullptr);
    // The sub-window covers the workspace viewport without being maximised, and it keeps doing so
    // when the frame shrinks.
    EXPECT_EQ(sub->geometry(), workspace->viewport()->rect());
    EXPECT_FALSE(sub->isMaximized()) << "a maximised child would put its caption into the frame's";
    window->resize(window->width() - 150, window->height() - 100);
    QApplication::processEvents();
    EXPECT_EQ(sub->geometry(), workspace->viewport()->rect());

    // Once sized by hand, it keeps its size when the frame grows.
    sub->resize(300, 200);
    window->resize(window->width() + 150, window->height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(sub->size(), QSize(300, 200));
}

TEST_F(MainWindowTest, GeometryAndColumnWidthsAreKeptBetweenRuns)
{
    Start();
    // Before any run has kept a geometry, RestoreGeometry reports false.
    EXPECT_FALSE(window->RestoreGeometry()) << "nothing kept yet: the program opens maximised";
    window->setGeometry(120, 90, 900, 640);
    Grid()->gvData->setColumnWidth(ColTx - 1, 151);
    Grid()->gvData->setColumnWidth(ColBusyLockout - 1, 33);
    const QList<int> widths = Grid()->ColumnWidths();
    // Yes to exit, and closing writes the settings.
    messages.Answer({MsgResultYes});
    ASSERT_TRUE(window->close());

    // A settings file without them, or with a width that is no number, opens as before.
    window.reset();
    DataModuleCreate(AppPath());
    window = std::make_unique<TfMainFrm>();
    // Geometry is restored before the window is shown.
    ASSERT_TRUE(window->RestoreGeometry());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->geometry().size(), QSize(900, 640));
    EXPECT_EQ(Grid()->ColumnWidths(), widths);
    EXPECT_EQ(Grid()->gvData->columnWidth(ColTx - 1), 151);

    QByteArray text = ReadTestFile(AppPath() + "SysInfo.Ini");
    // The widths are stored joined by |, so 33 appears as "|33"; "|x" makes one width unreadable.
    ASSERT_TRUE(text.contains("|33"));
    text.replace("|33", "|x");
    WriteTestFile(AppPath() + "SysInfo.Ini", text);
    Start();
    // One unreadable width drops all kept widths, so the TX column is no longer 151.
    EXPECT_NE(Grid()->gvData->columnWidth(ColTx - 1), 151) << "the built-in widths";
}

TEST_F(MainWindowTest, TilingFillsTheFrame)
{
    Start();
    auto* sub = qobject_cast<QMdiSubWindow*>(Grid()->parentWidget());
    const QRect area = sub->mdiArea()->viewport()->rect();
    window->DoCommand(TagTileHorizontally);
    EXPECT_EQ(sub->geometry(), area);
    window->DoCommand(TagCascade);
    // Cascade no longer covers the whole area.
    EXPECT_NE(sub->geometry(), area);
    window->DoCommand(TagTileVertically);
    EXPECT_EQ(sub->geometry(), area);
}

TEST_F(MainWindowTest, ExitAsksAndSavesTheSettingsOnlyWhenLeaving)
{
    Start();
    const QString sysInfo = AppPath() + "SysInfo.Ini";
    // No to exit: the window stays and writes no settings.
    messages.Answer({MsgResultNo});
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(QFile::exists(sysInfo));

    AddChannel(1, "462.5625");
    messages.Clear();
    messages.Answer({MsgResultYes, MsgResultNo});  // exit: yes; save the codeplug: no
    EXPECT_TRUE(window->close());
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_EQ(messages.Texts()[0], theLanguage().ExitProgram);
    EXPECT_EQ(messages.Texts()[1], theLanguage().SaveProgram);
    const QByteArray saved = ReadTestFile(sysInfo);
    EXPECT_TRUE(saved.contains("Com=" + theAll().ComPort.toUtf8()));
    // Language index 0 and PicID 0 are the start-up values.
    EXPECT_TRUE(saved.contains("DefaultLanguage=0"));
    EXPECT_TRUE(saved.contains("PicID=0"));
}
