#pragma once
// The program's main window: a multiple-document frame with the menu bar, the tool bar, the model
// and band line, the status bar and the channel grid window. Every menu item and tool button
// carries a command number (its "Tag"); DoCommand runs the command of a number.

#include "codeplug/RowCodec.h"
#include "document/Document.h"
#include "document/FileDialogStart.h"
#include "print/PrintData.h"

#include <QMainWindow>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class THelpLauncher;
class TEditHistory;
class TfChInfo;
class TfCheck;
class TfCompare;
class TfStation;

enum TCommandTag {
    TagNew = 1,
    TagOpen = 2,
    TagSave = 3,
    TagSaveAs = 4,
    TagPrint = 7,
    TagPrintPreview = 8,
    TagModelInformation = 9,
    TagChannelEdit = 10,
    TagTestFrequency = 18,
    TagEmbeddedMessage = 19,
    TagRead = 20,
    TagWrite = 21,
    TagTestOnline = 22,
    TagCommunicationPort = 24,
    TagLanguage = 25,
    TagTreeView = 26,
    TagToolbar = 27,
    TagStatusBar = 28,
    TagCascade = 29,
    TagTileHorizontally = 30,
    TagTileVertically = 31,
    TagArrangeIcons = 32,
    TagCloseAll = 33,
    TagHelp = 34,
    TagAbout = 35,
    TagBatchChannelEdit = 36,
    TagFunctionSetting = 37,
    // The editing commands of our own, beyond the original numbers.
    TagUndo = 38,
    TagRedo = 39,
    TagCopy = 40,
    TagPaste = 41,
    TagDelete = 42,
    TagMoveUp = 43,
    TagMoveDown = 44,
    TagImportCsv = 45,
    TagExportCsv = 46,
    TagStation = 47,
    TagCompareFile = 48,
    TagCompareRadio = 49,
    TagRestoreBackup = 50,
    TagTonePicker = 51,
    TagCheck = 52,
    TagSetValue = 53,
};

class TfMainFrm : public QMainWindow {
    Q_OBJECT
public:
    explicit TfMainFrm(QWidget* parent = nullptr);
    ~TfMainFrm() override;

    void DoCommand(int tag);
    // Gives the window the geometry it was left with, when the settings keep one.
    bool RestoreGeometry();
    void RefreshStatus();
    void NewCodeplug();
    void ShowChannelGrid();
    // Makes the codeplug of a completed read the current one, modified and without a file.
    void TakeReadCodeplug(const TCodeplug& codeplug);
    // Opens a codeplug file given on the command line, dropped on the window or chosen from the
    // recent files: the save question first when modified, then the checks of Open.
    void OpenCodeplugFile(const QString& path);
    // Shows the channel window with the channel's row current, for the compare window.
    void GoToChannel(int channel);

    const QString& FileName() const { return m_document.FileName(); }
    bool SingleModel() const { return m_singleModel; }
    TfChInfo* ChannelWindow() const { return m_channelWindow; }
    TfStation* StationWindow() const { return m_station; }
    // The compare window, made at the first comparison.
    TfCompare* CompareWindow() const { return m_compare; }
    // The check window, made at the first check.
    TfCheck* CheckWindow() const { return m_check; }
    TEditHistory& History() { return m_document.History(); }
    const TDocument& Document() const { return m_document; }
    QAction* ActionOfTag(int tag) const;

    // The file dialogs, replaceable so tests can answer them. Each gives the chosen path, or an
    // empty text for Cancel.
    std::function<QString()> ChooseOpenFile;
    std::function<QString()> ChooseSaveFile;
    // The same for the CSV files of Import CSV and Export CSV; Export CSV's dialog also says
    // which layout its filter chose.
    struct TCsvExportFile {
        QString Path;
        bool Common = false;  // the common layout of codeplug tools rather than ours
    };
    std::function<QString()> ChooseImportFile;
    std::function<TCsvExportFile()> ChooseExportFile;
    // Hands the printout to the print dialog or the preview window, replaceable so tests can
    // look at what a command prints.
    std::function<void(const TPrintData& data, bool preview)> ShowReport;

    // Components named as the language files know them.
    QToolBar* pBar;
    QToolBar* Panel5;
    QLabel* lMode;
    QLabel* stModel;
    QLabel* Label4;
    QLabel* stFreq;
    QLabel* lCom;
    QComboBox* cbFreq;
    QComboBox* cbCom;
    QLabel* MainBar[5];
    QAction* nCool;
    QAction* nBar;
    QAction* nNarrowband;  // the check's setting: narrowband channels only

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenus();
    // The Undo to Move Down items of the Edit menu, which the grid's context menu shows too.
    QList<QAction*> buildEditingCommands(QMenu* edit);
    void buildToolBar();
    void buildModelLine();
    void buildStatusBar();
    QAction* addCommand(QMenu* menu, const char* name, const QString& caption, int tag,
                        const QKeySequence& shortcut = {}, bool visible = true);
    void FormShow();
    void applyLayoutBySingleModel();
    void openCodeplug();
    // Opens the file as the codeplug and keeps the recent files and the status up to date.
    void loadCodeplug(const QString& path);
    // Where a file dialog starts (FileDialogStart), proposing the codeplug's name with the
    // suffix; the folder last used comes from this run, or else from the recent files.
    TFileDialogStart dialogStart(const QString& suffix) const;
    // The folder of a file the user chose, where the next dialog starts when there is no file.
    void rememberFolder(const QString& path);
    // Puts path first in the recent files of the settings, or takes it out when it is not
    // usable, and shows the list.
    void rememberRecentFile(const QString& path, bool usable);
    // Shows the recent files of the settings in the File menu.
    void refreshRecentFiles();
    // The document's Save or Save As, then the recent files and the status.
    void saveCodeplug(bool askForName);
    void modelInformation();
    // Opens the channel editor on the channel of the grid's current row.
    void channelEdit();
    void readFromRadio();
    // The channel table from a CSV file as one undoable step, or nothing and every fault named.
    void importCsv();
    void exportCsv();
    void writeToRadio();
    // The codeplug against a codeplug file, or against what the radio holds (read, never taken).
    void compareWithFile();
    void compareWithRadio();
    void checkCodeplug();
    void showComparison(const TCodeplug& other, const QString& otherName);
    // Lists the radios' backups; one opened becomes the codeplug, after the save question.
    void restoreBackup();
    // Shows the production station's window, made at its first showing.
    void productionStation();
    void communicationPort();
    void languageFileSetup();
    // Prints or previews the codeplug as it is now.
    void PrintCodeplug(bool preview);
    // The document's save question, once text still being typed into a cell counts.
    bool askToSave();
    void tileChildWindows(Qt::Orientation stacking);
    void TimerTimer();

    QMdiArea* m_mdi;
    QMdiSubWindow* m_channelSubWindow = nullptr;
    TfChInfo* m_channelWindow = nullptr;
    TfStation* m_station = nullptr;
    TfCompare* m_compare = nullptr;
    TfCheck* m_check = nullptr;
    THelpLauncher* m_help;
    TDocument m_document;
    QList<QAction*> m_editingCommands;
    QList<QAction*> m_recentFiles;
    QAction* m_recentSeparator = nullptr;
    QString m_lastFolder;
    bool m_singleModel = false;
    bool m_shown = false;
};
