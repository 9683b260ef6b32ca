/*
 * Builds and runs the main frame: menus and a tool bar whose actions carry a Tag property
 * dispatched through DoCommand, a model line, a five-panel status bar, and an MDI workspace
 * holding the channel grid. The codeplug lives in m_document, which works on the global tables and
 * an edit history; the frame hands it file choosers and callbacks, then refreshes caption, model
 * line and status after each command that may change them. File choosers are function members
 * starting in the folder last used. FormShow runs on the first show to set model, band, ports and
 * language, and closing asks to exit, then to save, then stores settings and layout.
 */
#include "app/MainWindow.h"

#include "app/Artwork.h"
#include "app/DesktopRecentFiles.h"
#include "app/HelpLauncher.h"
#include "print/MainWindowTexts.h"
#include "app/Startup.h"
#include "backup/RestoreBackupDialog.h"
#include "channels/BatchEditDialog.h"
#include "channels/ChannelCsv.h"
#include "channels/ChannelEditDialog.h"
#include "channels/ChannelTable.h"
#include "channels/ChannelWindow.h"
#include "channels/CommonCsv.h"
#include "channels/CsvText.h"
#include "codeplug/CodeplugFile.h"
#include "codeplug/EditHistory.h"
#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"
#include "messages/MessageTable.h"
#include "codeplug/ReadFile.h"
#include "codeplug/ReplaceFile.h"
#include "check/CheckWindow.h"
#include "compare/CompareWindow.h"
#include "locale/AboutBox.h"
#include "locale/TranslateForm.h"
#include "locale/LanguageDialog.h"
#include "messages/MsgBox.h"
#include "locale/SysInfo.h"
#include "print/PrintCommands.h"
#include "radio/PortChoices.h"
#include "radio/PortDialog.h"
#include "radio/ReadRadioDialog.h"
#include "radio/WriteRadioDialog.h"
#include "settings/EmbeddedMessageDialog.h"
#include "settings/FunctionSettingsDialog.h"
#include "settings/ModelDialog.h"
#include "settings/TestFrequencyDialog.h"
#include "station/StationWindow.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace {

// Closing a child window only minimises it: the channel table lives as long as the program.
class TChildWindow final : public QMdiSubWindow {
public:
    // A sub-window that cannot really close, so the channel grid inside it is never destroyed by
    // the user.
    explicit TChildWindow(QWidget* parent) : QMdiSubWindow(parent)
    {
        // Its menu keeps its items but not their keys: Close would take Ctrl+W from Write To Radio.
        for (QAction* action : systemMenu()->actions())
            action->setShortcuts({});
    }

    // Fills the workspace, and keeps filling it as the frame is resized until the user moves or
    // sizes the window. Not maximised: a maximised child would put its caption into the frame's.
    void FillWorkspace(QMdiArea* area)
    {
        // Watching the viewport lets the window see every resize of the workspace and follow it
        // while it still fills it.
        area->viewport()->installEventFilter(this);
        setGeometry(area->viewport()->rect());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const auto* resize = static_cast<QResizeEvent*>(event);
            // Still filling only if its geometry equals the viewport's old rectangle: once the
            // user moves or sizes it, it no longer matches and is left alone. Example: filling
            // 800x600 at the origin, a viewport grown to 900x650 makes the window 900x650.
            const bool filling = geometry() == QRect(QPoint(), resize->oldSize());
            if (filling && isVisible() && !isMaximized() && !isMinimized())
                setGeometry(QRect(QPoint(), resize->size()));
        }
        return QMdiSubWindow::eventFilter(watched, event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        // Ignoring the close keeps the sub-window and its grid alive; showing it minimised is what
        // the user sees instead.
        event->ignore();
        showMinimized();
    }
};

// How long the status bar says what a command wrote.
constexpr int StatusMessageMs = 15000;

// The file dialog shows the text as it stands and takes the pattern from its parentheses.
const QString FileFilter = QStringLiteral("Data File(*.dat)");
// As with FileFilter, the dialog takes the pattern from the parentheses.
const QString CsvFilter = QStringLiteral("CSV File(*.csv)");
const QString PdfFilter = QStringLiteral("PDF (*.pdf)");

// The path chosen, empty for Cancel, and the index of the filter it was chosen under.
struct TChosenFile {
    QString Path;
    // Zero on Cancel; otherwise the chosen filter's position in the list given, or -1 when indexOf
    // finds it nowhere.
    qsizetype Filter = 0;
};

TChosenFile ChooseFileToSave(QWidget* parent, const QString& caption, const TFileDialogStart& start,
                             const QStringList& filters, const QString& suffix)
{
    // Opens in the folder the caller's TFileDialogStart names; its Name is set into the name field
    // below.
    QFileDialog dialog(parent, caption, start.Folder);
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    // selectFile leaves the name field empty for a file that is there already, as the name of
    // an earlier export is: the field is filled directly.
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(start.Name);
    // Cancel gives an empty path, which the choosers in this file treat as nothing chosen.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Only the first selected file is used; value(0) gives an empty path when there is none.
    return {dialog.selectedFiles().value(0), filters.indexOf(dialog.selectedNameFilter())};
}

} // namespace

// The document is built on the global tables, so it edits the same channels, functions and
// messages the dialogs and grid see.
TfMainFrm::TfMainFrm(QWidget* parent)
    : QMainWindow(parent)
    , m_help(new THelpLauncher(this))
    , m_document(theAll(), theFun(), theEnMsg(), theChannels())
{
    setObjectName(QString::fromLatin1(MainWindowFormName));
    setWindowTitle(QStringLiteral("TR6651"));
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    m_mdi->setBackground(QBrush(BackgroundTile()));
    // A child window larger than the workspace (large fonts, a high scale) is scrolled to.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);

    // The menus must exist before later steps: buildMenus fills m_editingCommands and the
    // recent-file slots, and FormShow and ShowChannelGrid look actions up by tag and name.
    buildMenus();
    buildToolBar();
    buildModelLine();
    buildStatusBar();

    // Each chooser starts in the folder dialogStart picks; an empty string means the user
    // cancelled.
    ChooseOpenFile = [this] {
        return QFileDialog::getOpenFileName(this, QString(), dialogStart({}).Folder, FileFilter);
    };
    ChooseSaveFile = [this] {
        return ChooseFileToSave(this, QString(), dialogStart(QStringLiteral("dat")), {FileFilter}, QStringLiteral("dat")).Path;
    };
    ChooseImportFile = [this] { return QFileDialog::getOpenFileName(this, QString(), dialogStart({}).Folder, CsvFilter); };
    // Our layout first, as it always was; the second filter chooses the common layout.
    ChooseExportFile = [this] {
        const TChosenFile chosen = ChooseFileToSave(this, QString(), dialogStart(QStringLiteral("csv")),
                                                    {CsvFilter, theLanguage().CommonCsvFilter}, QStringLiteral("csv"));
        return TCsvExportFile{chosen.Path, chosen.Filter == 1};
    };
    // Preview is modal and prints nothing itself; a PDF written from it sets the folder the next
    // file dialog starts in, while an empty PdfWritten leaves the folder alone.
    ShowReport = [this](const TPrintData& data, bool preview) {
        const QDateTime now = QDateTime::currentDateTime();
        if (preview) {
            TfPrintPreview previewWindow(data, now, this);
            // The chooser is a member of previewWindow, so the reference it captures is valid for
            // as long as it can be called.
            previewWindow.ChoosePdfFile = [this, &previewWindow] {
                return ChooseFileToSave(&previewWindow, previewWindow.tbPdf->text(), dialogStart(QStringLiteral("pdf")),
                                        {PdfFilter}, QStringLiteral("pdf")).Path;
            };
            previewWindow.exec();
            rememberFolder(previewWindow.PdfWritten);
        } else {
            PrintReport(this, data, now);
        }
    };

    // Ticks once a second to keep the clock panel current.
    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer"));
    connect(timer, &QTimer::timeout, this, &TfMainFrm::TimerTimer);
    timer->start(1000);

    // After every step, undo and redo: the caption's mark, and the model line after an undone read.
    connect(&m_document.History(), &TEditHistory::Changed, this, &TfMainFrm::RefreshStatus);
    // Calls the frame's chooser at the moment of saving, so replacing ChooseSaveFile later also
    // changes what the document's Save As asks with.
    m_document.ChooseSaveFile = [this] { return ChooseSaveFile(); };
    // The document reports each path it used and whether it is usable; rememberRecentFile then
    // adds or drops it in both recent lists.
    m_document.FileUsed = [this](const QString& path, bool usable) { rememberRecentFile(path, usable); };
    m_document.ImportNoted = [this](const QString& note) { statusBar()->showMessage(note, StatusMessageMs); };
}

TfMainFrm::~TfMainFrm()
{
    // As the window goes it hides the grid, which may still commit an open cell: no status to
    // refresh by then. The grid goes first, while the document whose history it makes steps on
    // is still there.
    m_document.History().disconnect(this);
    delete m_channelSubWindow;
}

QAction* TfMainFrm::addCommand(QMenu* menu, const char* name, const QString& caption, int tag,
                               const QKeySequence& shortcut, bool visible)
{
    // The Tag property is how ActionOfTag and DoCommand's callers tell commands apart.
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setProperty("Tag", tag);
    action->setShortcut(shortcut);
    action->setVisible(visible);
    menu->addAction(action);
    // Tag 0 commands such as Exit and Narrowband get no DoCommand connection, and the view toggles
    // are wired to toggled instead.
    if (tag > 0 && tag != TagToolbar && tag != TagStatusBar && tag != TagTreeView)
        connect(action, &QAction::triggered, this, [this, tag] { DoCommand(tag); });
    return action;
}

void TfMainFrm::buildMenus()
{
    QMenuBar* bar = menuBar();
    // Each menu gets an object name so it can be found by name like its actions.
    const auto menu = [bar](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    const auto separator = [this](QMenu* m, const char* name, bool visible = true) {
        QAction* s = m->addSeparator();
        s->setObjectName(QString::fromLatin1(name));
        s->setVisible(visible);
    };

    QMenu* file = menu("nFile", tr("&File"));
    addCommand(file, "N1", tr("&New"), TagNew, QKeySequence(Qt::CTRL | Qt::Key_N));
    addCommand(file, "O1", tr("&Open"), TagOpen, QKeySequence(Qt::CTRL | Qt::Key_O));
    addCommand(file, "S2", tr("&Save"), TagSave, QKeySequence(Qt::CTRL | Qt::Key_S));
    addCommand(file, "A1", tr("Save &As"), TagSaveAs, QKeySequence(Qt::CTRL | Qt::Key_A));
    separator(file, "nCompareGap");
    addCommand(file, "nCompareFile", tr("Co&mpare With File…"), TagCompareFile);
    separator(file, "N12");
    addCommand(file, "nImportCsv", tr("&Import CSV…"), TagImportCsv);
    addCommand(file, "nExportCsv", tr("Expor&t CSV…"), TagExportCsv);
    separator(file, "N11");
    addCommand(file, "P2", tr("&Print"), TagPrint, QKeySequence(Qt::CTRL | Qt::Key_P));
    addCommand(file, "V2", tr("Print Pre&view"), TagPrintPreview, QKeySequence(Qt::CTRL | Qt::Key_V));
    // The recent-file entries sit between this separator and N3; every slot exists from the start
    // and refreshRecentFiles shows or hides it.
    m_recentSeparator = file->addSeparator();
    m_recentSeparator->setObjectName(QStringLiteral("nRecentFiles"));
    for (int i = 0; i < RecentFileCount; ++i) {
        QAction* recent = file->addAction(QString());
        recent->setObjectName(QStringLiteral("nRecent%1").arg(i + 1));
        // The path is read from the action's data when triggered, so an entry opens whatever file
        // refreshRecentFiles last gave it.
        connect(recent, &QAction::triggered, this, [this, recent] { OpenCodeplugFile(recent->data().toString()); });
        m_recentFiles.append(recent);
    }
    refreshRecentFiles();
    separator(file, "N3");
    // Goes through close and closeEvent, so Exit asks the same questions as closing the window.
    QAction* exit = addCommand(file, "nExit", tr("&Exit"), 0, QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menu("nEdit", tr("&Edit"));
    m_editingCommands = buildEditingCommands(edit);
    separator(edit, "N16");
    addCommand(edit, "E1", tr("&Channel Edit"), TagChannelEdit, QKeySequence(Qt::Key_F11));
    addCommand(edit, "E2", tr("&Batch Channel Edit"), TagBatchChannelEdit, QKeySequence(Qt::Key_F10));
    separator(edit, "D1");
    addCommand(edit, "E12", tr("Function &Setting"), TagFunctionSetting);
    // The power-on message is what a fleet owner changes most after the channels; the test
    // frequencies are a workshop tool and stay hidden.
    separator(edit, "D5");
    addCommand(edit, "E10", tr("&Test Frequency"), TagTestFrequency, {}, false);
    addCommand(edit, "E11", tr("Embedded &Message..."), TagEmbeddedMessage);

    QMenu* program = menu("nProgram", tr("&Program"));
    addCommand(program, "R1", tr("&Read From Radio"), TagRead, QKeySequence(Qt::CTRL | Qt::Key_R));
    addCommand(program, "W2", tr("&Write To Radio"), TagWrite, QKeySequence(Qt::CTRL | Qt::Key_W));
    addCommand(program, "nCompareRadio", tr("&Compare With Radio…"), TagCompareRadio);
    addCommand(program, "nCheck", tr("C&heck Codeplug…"), TagCheck);
    addCommand(program, "nRestoreBackup", tr("Restore &Backup…"), TagRestoreBackup);
    addCommand(program, "nStation", tr("Production &Station..."), TagStation);
    separator(program, "N2");
    // Built hidden; FormShow shows it when the settings ask for Test Online.
    addCommand(program, "T1", tr("&Test Online"), TagTestOnline, {}, false);

    QMenu* setup = menu("nSetup", tr("&Setup"));
    addCommand(setup, "N4", tr("&Model Information"), TagModelInformation);
    separator(setup, "N9");
    addCommand(setup, "C2", tr("&Communication Port"), TagCommunicationPort);
    addCommand(setup, "nLanguage", tr("&Language File Setup"), TagLanguage);
    // Kept in the settings file with the program's other options; the check warns of wide channels.
    separator(setup, "nNarrowbandGap");
    nNarrowband = addCommand(setup, "nNarrowband", tr("&Narrowband Channels Only"), 0);
    nNarrowband->setCheckable(true);
    // Starts from the stored setting; each toggle writes it back and reruns the check only while
    // its window is visible.
    nNarrowband->setChecked(theAll().NarrowbandOnly);
    connect(nNarrowband, &QAction::toggled, this, [this](bool on) {
        theAll().NarrowbandOnly = on;
        if (m_check && m_check->isVisible())
            m_check->Check();
    });

    QMenu* view = menu("nView", tr("&View"));
    addCommand(view, "T4", tr("Tree &View"), TagTreeView, {}, false);
    separator(view, "N8", false);
    nCool = addCommand(view, "nCool", tr("&Toolbar"), TagToolbar);
    nBar = addCommand(view, "nBar", tr("&Status bar"), TagStatusBar);
    // Both start checked, matching the tool bar and status bar, which start shown.
    for (QAction* toggle : {nCool, nBar}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }
    connect(nCool, &QAction::toggled, this, [this](bool on) { pBar->setVisible(on); });
    connect(nBar, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });

    QMenu* window = menu("nWindow", tr("&Window"));
    // The whole Window menu is hidden and so is each command in it; DoCommand still handles their
    // tags.
    window->menuAction()->setVisible(false);
    addCommand(window, "nC", tr("&Cascade"), TagCascade, {}, false);
    addCommand(window, "nH", tr("Tile Windows &Horizontally"), TagTileHorizontally, {}, false);
    addCommand(window, "nV", tr("Tile Windows &Vertically"), TagTileVertically, {}, false);
    addCommand(window, "npl", tr("&Arrange Icons"), TagArrangeIcons, {}, false);
    separator(window, "N13", false);
    addCommand(window, "nCloseAll", tr("Close All &Windows"), TagCloseAll, {}, false);

    QMenu* help = menu("nHelp", tr("&Help"));
    addCommand(help, "nHelpTopics", tr("&Help Topics"), TagHelp, QKeySequence::HelpContents);
    separator(help, "N10");
    addCommand(help, "nAbout", tr("&About..."), TagAbout);
}

QList<QAction*> TfMainFrm::buildEditingCommands(QMenu* edit)
{
    // Ctrl+V, Ctrl+X and Ctrl+A stay Print Preview, Exit and Save As: Paste takes Ctrl+Shift+V
    // and Shift+Insert. Delete is the Delete key while the grid itself has the focus, so a cell
    // or list being edited keeps the key for its text.
    QAction* undo = addCommand(edit, "nUndo", tr("&Undo"), TagUndo);
    // Platform keys for Undo; Redo is given both common keys below.
    undo->setShortcuts(QKeySequence::Undo);
    QAction* redo = addCommand(edit, "nRedo", tr("&Redo"), TagRedo);
    // Both keys people know for Redo; the X11 platform's own list holds only the first.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    undo->setEnabled(false);
    redo->setEnabled(false);
    const TEditHistory& history = m_document.History();
    // Undo and Redo follow the history after each change; they start disabled until it first
    // reports.
    connect(&history, &TEditHistory::Changed, this, [&history, undo, redo] {
        undo->setEnabled(history.CanUndo());
        redo->setEnabled(history.CanRedo());
    });
    QAction* firstGap = edit->addSeparator();
    firstGap->setObjectName(QStringLiteral("N14"));
    QAction* copy = addCommand(edit, "nCopy", tr("C&opy"), TagCopy);
    copy->setShortcuts(QKeySequence::Copy);
    QAction* paste = addCommand(edit, "nPaste", tr("&Paste"), TagPaste);
    paste->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    QAction* remove = addCommand(edit, "nDelete", tr("&Delete"), TagDelete, QKeySequence(Qt::Key_Delete));
    remove->setShortcutContext(Qt::WidgetShortcut);
    QAction* secondGap = edit->addSeparator();
    secondGap->setObjectName(QStringLiteral("N15"));
    QAction* up = addCommand(edit, "nMoveUp", tr("Mo&ve Up"), TagMoveUp, QKeySequence(Qt::CTRL | Qt::Key_Up));
    QAction* down = addCommand(edit, "nMoveDown", tr("Move Do&wn"), TagMoveDown, QKeySequence(Qt::CTRL | Qt::Key_Down));
    QAction* thirdGap = edit->addSeparator();
    thirdGap->setObjectName(QStringLiteral("N17"));
    // F2 while the grid or its list over a tone cell has the focus; the grid makes it usable
    // only on a tone cell, so F2 still edits a frequency cell.
    QAction* tones = addCommand(edit, "nTonePicker", tr("To&ne Picker…"), TagTonePicker, QKeySequence(Qt::Key_F2));
    tones->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QAction* setValue = addCommand(edit, "nSetValue", tr("Set V&alue…"), TagSetValue);
    // Returned in menu order, separators included, for the channel grid's context menu through
    // SetContextActions.
    return {undo, redo, firstGap, copy, paste, remove, secondGap, up, down, thirdGap, tones, setValue};
}

void TfMainFrm::buildToolBar()
{
    pBar = new QToolBar(tr("Tool bar"), this);
    pBar->setObjectName(QStringLiteral("pBar"));
    pBar->setMovable(false);
    pBar->setFloatable(false);
    pBar->setIconSize(QSize(16, 16));
    pBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, pBar);

    // glyph picks the image from ToolGlyph; dividerAfter puts a separator after that button.
    struct Button { const char* name; int tag; const char* hint; int glyph; bool dividerAfter; };
    const Button buttons[] = {
        {"tbNew", TagNew, "New", 0, false},
        {"tbOpen", TagOpen, "Open", 1, false},
        {"tbSave", TagSave, "Save", 3, true},
        {"ToolButton3", TagChannelEdit, "Channel Edit", 8, true},
        {"tbPrint", TagPrint, "Print", 2, true},
        {"tbRead", TagRead, "Read", 7, true},
        {"tbWrite", TagWrite, "Write", 5, true},
        {"tbHelp", TagHelp, "Help", 6, false},
    };
    for (const Button& b : buttons) {
        // The hint is also the text, which the button does not show but a screen reader reads.
        auto* action = new QAction(ToolGlyph(b.glyph), QString::fromLatin1(b.hint), this);
        action->setObjectName(QString::fromLatin1(b.name));
        action->setProperty("Tag", b.tag);
        // Marked so ActionOfTag skips tool buttons and returns the menu action carrying the same
        // tag.
        action->setProperty(ToolButtonProperty, true);
        action->setToolTip(QString::fromLatin1(b.hint));
        const int tag = b.tag;
        // Copied out of b so the lambda holds the tag's value rather than a reference into the
        // loop.
        connect(action, &QAction::triggered, this, [this, tag] { DoCommand(tag); });
        pBar->addAction(action);
        if (b.dividerAfter)
            pBar->addSeparator();
    }
}

void TfMainFrm::buildModelLine()
{
    Panel5 = new QToolBar(tr("Model"), this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setMovable(false);
    Panel5->setFloatable(false);
    // Hidden so the model line cannot be switched off from the tool bars' context menu.
    Panel5->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, Panel5);

    const auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, Panel5);
        l->setObjectName(QString::fromLatin1(name));
        l->setContentsMargins(8, 0, 2, 0);
        return l;
    };
    // Model and band captions come from shared constants, which PrintCodeplug reads back through
    // these labels.
    lMode = label(ModelLabelName, QString::fromLatin1(ModelLabelCaption));
    stModel = label("stModel", QStringLiteral("6651"));
    Label4 = label(BandLabelName, QString::fromLatin1(BandLabelCaption));
    stFreq = label("stFreq", QStringLiteral("067 - 072MHz"));
    lCom = label("lCom", tr("Port: "));
    for (QLabel* value : {stModel, stFreq}) {
        value->setFrameShape(QFrame::StyledPanel);
        value->setMinimumWidth(110);
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
    }
    cbFreq = new QComboBox(Panel5);
    cbFreq->setObjectName(QStringLiteral("cbFreq"));
    // Parented to the frame but in no layout and never shown; it holds the port names FormShow
    // finds.
    cbCom = new QComboBox(this);
    cbCom->setObjectName(QStringLiteral("cbCom"));
    cbCom->hide();
    connect(cbFreq, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        // Nothing happens for an empty text, as while the list is cleared, or before the first
        // show; after that a chosen band goes to the label and the settings.
        if (!text.isEmpty() && m_shown) {
            stFreq->setText(text);
            SetBand(theAll(), text);
        }
    });

    Panel5->addWidget(lMode);
    Panel5->addWidget(stModel);
    Panel5->addWidget(lCom);
    Panel5->addWidget(Label4);
    Panel5->addWidget(stFreq);
    Panel5->addWidget(cbFreq);
}

void TfMainFrm::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("MainBar"));
    bar->setSizeGripEnabled(true);
    // Pixel widths of the five panels: 0 and 4 stay empty, 1 shows the date, 2 the clock, 3 the
    // port in the multi-model layout.
    const int widths[5] = {50, 80, 120, 180, 200};
    for (int i = 0; i < 5; ++i) {
        MainBar[i] = new QLabel(bar);
        MainBar[i]->setFixedWidth(widths[i]);
        MainBar[i]->setFrameShape(QFrame::StyledPanel);
        MainBar[i]->setFrameShadow(QFrame::Sunken);
        bar->addWidget(MainBar[i]);
    }
}

QAction* TfMainFrm::ActionOfTag(int tag) const
{
    // Scans every QAction child and returns the first match, or null when no menu action carries
    // the tag.
    for (QAction* action : findChildren<QAction*>())
        if (action->property("Tag").toInt() == tag && !action->property(ToolButtonProperty).toBool())
            return action;
    return nullptr;
}

bool TfMainFrm::RestoreGeometry()
{
    const QByteArray geometry = LoadWindowLayout(theAll()).Geometry;
    // False when no layout is stored or Qt cannot restore it, and the window keeps its default
    // size.
    return !geometry.isEmpty() && restoreGeometry(geometry);
}

void TfMainFrm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Set before FormShow runs, so the band combo's handler already acts on the items FormShow and
    // the layout step put into it.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfMainFrm::FormShow()
{
    TALL& all = theAll();
    if (QAction* testOnline = ActionOfTag(TagTestOnline))
        testOnline->setVisible(all.TestOnline);
    // The first model in the list becomes current; Items(0) is dereferenced, so the list must hold
    // at least one model.
    const TMacType* first = theMacList().Items(0);
    SetCurrentModel(all, *first);
    all.BandText = first->DefaultBand;

    // Only the ports present now are offered; the stored port is kept even when it is not among
    // them.
    const QStringList ports = PresentPortNames(all.SettingsFolder);
    cbCom->clear();
    cbCom->addItems(ports);
    // The stored port stays though its cable may not be plugged in now: only the user chooses
    // another (Setup → Communication Port).
    all.ComPort = all.ComPort.toUpper();

    // After the model is set, so the band applied is that model's default one.
    SetBand(all, all.BandText);
    // A list with exactly one model switches to the single-model layout: model commands hidden,
    // bands chosen from the combo, port in the model line.
    m_singleModel = theMacList().Count() == 1;
    TranslateForm(this, all.LanguageName, true);
    setWindowTitle(all.AppTitle);
    applyLayoutBySingleModel();
    RefreshStatus();
    ShowChannelGrid();
    // Setting up the form is no edit: the codeplug starts unmodified and the caption shows no
    // mark.
    all.Modified = false;
    setWindowModified(false);
}

void TfMainFrm::applyLayoutBySingleModel()
{
    // N4 and N9 are Model Information and the separator before Communication Port.
    for (const char* name : {"N4", "N9"})
        if (auto* action = findChild<QAction*>(QString::fromLatin1(name)))
            action->setVisible(!m_singleModel);
    // Widgets in a tool bar are shown and hidden through their actions.
    for (QAction* action : Panel5->actions()) {
        QWidget* w = Panel5->widgetForAction(action);
        if (w == lMode)
            action->setVisible(!m_singleModel);
        else if (w == lCom || w == cbFreq)
            action->setVisible(m_singleModel);
    }
    // Filled once, only while the combo is empty and a model is current.
    if (m_singleModel && cbFreq->count() == 0 && theAll().CurModel) {
        // The band list of the single-model layout offers the model's own bands.
        cbFreq->addItems(theAll().CurModel->Bands);
    }
}

void TfMainFrm::RefreshStatus()
{
    const TALL& all = theAll();
    const QDateTime now = QDateTime::currentDateTime();
    MainBar[0]->clear();
    MainBar[1]->setText(now.toString(QStringLiteral("yyyy/MM/dd")));
    MainBar[2]->setText(now.toString(QStringLiteral("HH:mm:ss")));
    MainBar[4]->clear();
    const QString& fileName = m_document.FileName();
    const QString file = fileName.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(fileName);
    // Where the platform shows that the codeplug holds unsaved changes.
    const QString modifiedMark = QStringLiteral("[*]");
    // Qt shows the caption's [*] as its modified mark only while this flag is set, and hides it
    // otherwise.
    setWindowModified(all.Modified);
    if (!m_singleModel) {
        stModel->setText(all.ModelName);
        stFreq->setText(all.BandText);
        MainBar[3]->setText(lCom->text() + all.ComPort);
        // Multi-model: model and band show in the model line and the port in panel 3. Example:
        // file a.dat gives the title AppTitle followed by " [a.dat][*]".
        setWindowTitle(all.AppTitle + file + modifiedMark);
    } else {
        // Single model: the title carries the model name, the combo selects the band or its first
        // item when the band is not listed, and stModel shows the port.
        setWindowTitle(all.AppTitle + QStringLiteral("--") + all.ModelName + file + modifiedMark);
        const int band = cbFreq->findText(all.BandText);
        cbFreq->setCurrentIndex(band >= 0 ? band : 0);
        stModel->setText(all.ComPort);
        MainBar[3]->clear();
    }
}

void TfMainFrm::TimerTimer()
{
    MainBar[2]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void TfMainFrm::ShowChannelGrid()
{
    // Built once; later calls only restore the existing sub-window with showNormal.
    if (!m_channelWindow) {
        // The grid edits the global channel table and records its changes in the document's
        // history.
        m_channelWindow = new TfChInfo(theChannels(), &m_document.History());
        m_channelSubWindow = new TChildWindow(m_mdi);
        m_channelSubWindow->setWidget(m_channelWindow);
        m_channelSubWindow->setWindowIcon(ToolGlyph(8));
        m_mdi->addSubWindow(m_channelSubWindow);
        // The child window's caption follows the grid's title from now on.
        connect(m_channelWindow, &QWidget::windowTitleChanged, m_channelSubWindow, &QWidget::setWindowTitle);
        m_channelSubWindow->setWindowTitle(m_channelWindow->windowTitle());
        m_channelWindow->SetContextActions(m_editingCommands);
        m_channelWindow->SetTonePickerAction(ActionOfTag(TagTonePicker));
        connect(m_channelWindow, &TfChInfo::said, this,
                [this](const QString& text) { statusBar()->showMessage(text, StatusMessageMs); });
        m_channelSubWindow->show();
        m_channelWindow->SetColumnWidths(LoadWindowLayout(theAll()).ColumnWidths);
        // Fills the workspace after the column widths are set, and keeps filling it until the user
        // moves or sizes the window.
        static_cast<TChildWindow*>(m_channelSubWindow)->FillWorkspace(m_mdi);
        // The keyboard starts in the grid, on the first channel's RX, ready for typing.
        m_channelWindow->gvData->setCurrentIndex(theChannels().index(0, ColRx - 1));
        m_channelWindow->gvData->setFocus();
        return;
    }
    m_channelSubWindow->showNormal();
}

void TfMainFrm::DoCommand(int tag)
{
    // Text being typed into a cell is committed first, so every command acts on what the user
    // typed.
    if (m_channelWindow)
        m_channelWindow->EndEditing();
    switch (tag) {
    case TagNew: NewCodeplug(); break;
    case TagOpen: openCodeplug(); break;
    case TagSave: saveCodeplug(false); break;
    case TagSaveAs: saveCodeplug(true); break;
    case TagModelInformation: modelInformation(); break;
    case TagChannelEdit: {
        TEditStep step(m_document.History());  // the editor writes at once; all it changed is one step
        channelEdit();
        break;
    }
    case TagBatchChannelEdit: {
        TfBBatchEdit dialog(theChannels(), &m_document.History(), this);
        dialog.exec();
        break;
    }
    case TagRead: readFromRadio(); break;
    case TagWrite: writeToRadio(); break;
    case TagStation: productionStation(); break;
    case TagCompareFile: compareWithFile(); break;
    case TagCompareRadio: compareWithRadio(); break;
    case TagCheck: checkCodeplug(); break;
    case TagRestoreBackup: restoreBackup(); break;
    case TagCommunicationPort: communicationPort(); break;
    case TagLanguage: languageFileSetup(); break;
    case TagPrint: PrintCodeplug(false); break;
    case TagPrintPreview: PrintCodeplug(true); break;
    case TagFunctionSetting: {
        // All the settings dialog changes becomes one undo step, as with Channel Edit.
        TEditStep step(m_document.History());
        TfBFunSet settings(this);
        settings.exec();
        break;
    }
    case TagTestFrequency: {
        TfTestFrequency testFrequencies(this);
        testFrequencies.exec();
        break;
    }
    case TagEmbeddedMessage: {
        TEditStep step(m_document.History());
        TfEmbeddedMessage message(this);
        message.exec();
        break;
    }
    case TagCascade: m_mdi->cascadeSubWindows(); break;
    // Qt::Vertical stacks the tiles one above another; see tileChildWindows.
    case TagTileHorizontally: tileChildWindows(Qt::Vertical); break;
    case TagTileVertically: tileChildWindows(Qt::Horizontal); break;
    case TagArrangeIcons: break;  // the frame keeps minimised windows in a row by itself
    case TagCloseAll: {
        const QList<QMdiSubWindow*> windows = m_mdi->subWindowList();
        // Closed from last to first; a TChildWindow only minimises, so the grid is kept.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            (*it)->close();
        break;
    }
    case TagHelp: m_help->Open(theAll()); break;
    case TagUndo: m_document.History().Undo(); break;
    case TagRedo: m_document.History().Redo(); break;
    case TagCopy:
        if (m_channelWindow)
            m_channelWindow->CopyRows();
        break;
    case TagPaste:
        if (m_channelWindow)
            m_channelWindow->PasteRows();
        break;
    case TagDelete:
        if (m_channelWindow)
            m_channelWindow->DeleteSelection();
        break;
    case TagMoveUp:
    case TagMoveDown:
        // Up moves the rows by -1, Down by +1.
        if (m_channelWindow)
            m_channelWindow->MoveRows(tag == TagMoveUp ? -1 : 1);
        break;
    case TagSetValue:
        if (m_channelWindow)
            m_channelWindow->SetValue();
        break;
    case TagTonePicker:
        if (m_channelWindow)
            m_channelWindow->PickTone();
        break;
    case TagImportCsv: importCsv(); break;
    case TagExportCsv: exportCsv(); break;
    case TagAbout: {
        TfFrmAbout about(this);
        about.exec();
        break;
    }
    default: break;
    }
}

void TfMainFrm::PrintCodeplug(bool preview)
{
    const TCodeplug codeplug = m_document.Codeplug();
    TPrintData data;
    // The header takes the captions and values shown in the model line; the two empty fields stay
    // blank.
    SetPrintHeader(data, {theAll().AppTitle, lMode->text(), codeplug.Model ? codeplug.Model->Name : QString(), {}, {},
                          Label4->text(), stFreq->text()});
    TPrint::AddFunctionRows(data, theLanguage());
    AppendChannelRows(data, codeplug.Channels, theChannels().Texts(), theLanguage());
    // ShowReport either previews or prints, depending on preview.
    ShowReport(data, preview);
}

void TfMainFrm::tileChildWindows(Qt::Orientation stacking)
{
    // Horizontal tiles lie one above the other across the whole width; vertical ones side by
    // side over the whole height.
    QList<QMdiSubWindow*> windows;
    // Minimised and hidden windows keep their places; only the others share the workspace.
    for (QMdiSubWindow* window : m_mdi->subWindowList())
        if (!window->isMinimized() && window->isVisible())
            windows.append(window);
    if (windows.isEmpty())
        return;
    const QRect area = m_mdi->viewport()->rect();
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* window = windows[i];
        // Restored first, so a maximised or minimised window can take the geometry set below.
        window->showNormal();
        if (stacking == Qt::Vertical) {
            // Integer division: three windows in 700 pixels get 233 each, leaving one pixel unused
            // at the bottom.
            const int height = area.height() / count;
            window->setGeometry(0, i * height, area.width(), height);
        } else {
            const int width = area.width() / count;
            window->setGeometry(i * width, 0, width, area.height());
        }
    }
}

bool TfMainFrm::askToSave()
{
    // Text still being typed into a cell is part of the codeplug the user is about to leave.
    if (m_channelWindow)
        m_channelWindow->EndEditing();
    // False means the user chose not to go on; callers then leave the codeplug as it is.
    const bool goOn = m_document.AskToSave();
    // Refreshed either way, since a save may have changed the file name and the modified mark.
    RefreshStatus();
    return goOn;
}

void TfMainFrm::NewCodeplug()
{
    if (askToSave())
        m_document.Clear();
    // Refreshed even when the user kept the codeplug, so the caption matches the document.
    RefreshStatus();
}

void TfMainFrm::openCodeplug()
{
    if (!askToSave())
        return;
    // The file is chosen only after the current codeplug has been dealt with.
    const QString path = ChooseOpenFile();
    if (!path.isEmpty())
        loadCodeplug(path);
}

void TfMainFrm::OpenCodeplugFile(const QString& path)
{
    if (askToSave())
        loadCodeplug(path);
}

void TfMainFrm::loadCodeplug(const QString& path)
{
    // The document reports the outcome through FileUsed, which updates the recent lists.
    m_document.Open(path);
    RefreshStatus();
}

TFileDialogStart TfMainFrm::dialogStart(const QString& suffix) const
{
    const QString recent = LoadRecentFiles(theAll()).value(0);
    // The folder used last in this session; before any, the folder of the newest recent file; with
    // neither, empty, for FileDialogStart to decide.
    const QString lastFolder = !m_lastFolder.isEmpty() || recent.isEmpty() ? m_lastFolder : QFileInfo(recent).absolutePath();
    return FileDialogStart(m_document.FileName(), lastFolder, suffix);
}

void TfMainFrm::rememberFolder(const QString& path)
{
    // A relative path is taken against the current directory; an empty one leaves the last folder
    // as it is.
    if (!path.isEmpty())
        m_lastFolder = QFileInfo(path).absolutePath();
}

void TfMainFrm::rememberRecentFile(const QString& path, bool usable)
{
    rememberFolder(path);
    // The folder is remembered even when the file turns out unusable.
    QStringList files = LoadRecentFiles(theAll());
    if (usable) {
        files = WithRecentFile(files, path);
        // The desktop's list is a convenience of other programs: one that cannot be kept is left
        // as it was and not worth a word.
        AddDesktopRecentFile(DesktopRecentFilesPath(), path, QDateTime::currentDateTimeUtc());
    }
    else
        files.removeAll(QFileInfo(path).absoluteFilePath());
    // A list that cannot be kept is no reason to stop: the exit reports the settings file.
    SaveRecentFiles(theAll(), files);
    refreshRecentFiles();
}

void TfMainFrm::refreshRecentFiles()
{
    const QStringList files = LoadRecentFiles(theAll());
    for (int i = 0; i < m_recentFiles.size(); ++i) {
        QAction* recent = m_recentFiles[i];
        recent->setVisible(i < files.size());
        recent->setData(files.value(i));
        // "&&" keeps an ampersand in a path from becoming a mnemonic.
        recent->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QString(files.value(i)).replace('&', QStringLiteral("&&"))));
    }
    // The separator shows only when at least one recent file does.
    m_recentSeparator->setVisible(!files.isEmpty());
}

namespace {

// The one .dat file a drag carries; empty for anything else.
QString draggedCodeplug(const QMimeData* data)
{
    const QList<QUrl> urls = data->urls();
    // Exactly one local file ending in .dat, in any letter case; several files or a remote URL are
    // refused.
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {};
    const QString path = urls.front().toLocalFile();
    return path.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive) ? path : QString();
}

} // namespace

void TfMainFrm::dragEnterEvent(QDragEnterEvent* event)
{
    // Without an accept the drag is refused, so no drop is offered for other data.
    if (!draggedCodeplug(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfMainFrm::dropEvent(QDropEvent* event)
{
    const QString path = draggedCodeplug(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // The questions and messages come after the drag has ended, not inside it.
    QTimer::singleShot(0, this, [this, path] { OpenCodeplugFile(path); });
}

void TfMainFrm::saveCodeplug(bool askForName)
{
    // Save As always asks for a name; Save asks only when the document has none yet, through
    // ChooseSaveFile.
    if (askForName)
        m_document.SaveAs();
    else
        m_document.Save();
    RefreshStatus();
}

void TfMainFrm::modelInformation()
{
    TfModel dialog(this);
    dialog.exec();
    // Cancel leaves the model and the codeplug unchanged.
    if (!dialog.Confirmed)
        return;
    // Text still being typed into a cell is part of the codeplug the user may be asked to save.
    if (m_channelWindow)
        m_channelWindow->EndEditing();
    // The model named in the dialog's model combo, with the band chosen in its band combo.
    m_document.SwitchModel(theMacList().FindByName(dialog.cbCopmut->currentText()), dialog.cbPd->currentText());
    RefreshStatus();
}

void TfMainFrm::channelEdit()
{
    TfBInfoEdit dialog(theChannels(), this);
    // The editor starts at the channel selected in the grid, when the grid exists.
    if (m_channelWindow)
        dialog.StartChannel = m_channelWindow->CurrentChannel();
    dialog.exec();
}

void TfMainFrm::readFromRadio()
{
    // A completed read replaces the channels, so unsaved ones are offered for saving first.
    if (!askToSave())
        return;
    TfReadRadio dialog(this);
    dialog.exec();
    // Only a successful read replaces the document; the status is refreshed in any case.
    if (dialog.ReadSucceeded())
        TakeReadCodeplug(dialog.Codeplug());
    RefreshStatus();
}

void TfMainFrm::importCsv()
{
    const QString path = ChooseImportFile();
    if (path.isEmpty())
        return;
    // The folder is remembered even if the import then fails.
    rememberFolder(path);
    m_document.ImportCsv(path);
}

void TfMainFrm::exportCsv()
{
    const TCsvExportFile file = ChooseExportFile();
    const QString& path = file.Path;
    if (path.isEmpty())
        return;
    rememberFolder(path);
    // Taken from the document's codeplug; the chosen layout writes from these channel slots.
    const std::vector<std::optional<TChannel>> channels = m_document.Codeplug().Channels;
    const QString csv = file.Common ? CommonCsv(channels) : ChannelsCsv(channels);
    QString reason;
    // Replaces the file's content as a whole; success shows in the status bar for fifteen seconds,
    // failure in a message with the reason.
    if (ReplaceFileContent(path, csv.toUtf8(), reason))
        statusBar()->showMessage(theLanguage().CsvExported.arg(QDir::toNativeSeparators(path)), StatusMessageMs);
    else
        MsgBox(theLanguage().Confirmation, FileWriteFailure(path, reason), MsgInformation);
}

void TfMainFrm::writeToRadio()
{
    TfWriteRadio dialog(m_document.Codeplug(), m_document.UnreadableChannel(), this);
    dialog.exec();
    RefreshStatus();
}

void TfMainFrm::compareWithFile()
{
    const QString path = ChooseOpenFile();
    if (path.isEmpty())
        return;
    // Read into a separate codeplug; the document stays as it is, whatever the file holds.
    const TCodeplugFileRead read = ReadCodeplugFile(path, theMacList(), theFrqList());
    if (!read.Result.Ok()) {
        MsgBox(theLanguage().Confirmation, read.Result.Message, MsgInformation);
        return;
    }
    // Only the file name, not the whole path, names the other side.
    showComparison(read.Codeplug, QFileInfo(path).fileName());
}

void TfMainFrm::compareWithRadio()
{
    // The read dialog tells how the read ended; only a complete read is compared.
    TfReadRadio dialog(this);
    dialog.exec();
    if (dialog.ReadSucceeded())
        showComparison(dialog.Codeplug(), theLanguage().CompareRadio.arg(theAll().ComPort));
}

void TfMainFrm::showComparison(const TCodeplug& other, const QString& otherName)
{
    // Created once and reused; its GoToChannel jumps the grid to a channel it lists.
    if (!m_compare) {
        m_compare = new TfCompare(this);
        m_compare->GoToChannel = [this](int channel) { GoToChannel(channel); };
    }
    m_compare->SetComparison(m_document.Codeplug(), other, otherName);
    m_compare->show();
    m_compare->raise();
    m_compare->activateWindow();
}

void TfMainFrm::checkCodeplug()
{
    if (!m_check) {
        // The check fetches the document's codeplug each time it runs, so it sees edits made
        // since.
        m_check = new TfCheck([this] { return m_document.Codeplug(); }, this);
        m_check->GoToChannel = [this](int channel) { GoToChannel(channel); };
    }
    // A window already open is checked again before it comes to the front.
    if (m_check->isVisible())
        m_check->Check();
    m_check->show();
    m_check->raise();
    m_check->activateWindow();
}

void TfMainFrm::GoToChannel(int channel)
{
    // The grid is shown and activated first, so the channel is selected where the user can see it.
    ShowChannelGrid();
    m_mdi->setActiveSubWindow(m_channelSubWindow);
    m_channelWindow->GoToChannel(channel);
    activateWindow();
}

void TfMainFrm::restoreBackup()
{
    TfRestoreBackup dialog(theAll().BackupFolder, this);
    // The backup replaces the document only after askToSave agrees; the dialog learns whether it
    // opened.
    dialog.OpenBackup = [this](const QString& path) {
        if (!askToSave())
            return false;
        const bool opened = m_document.Open(path);
        RefreshStatus();
        return opened;
    };
    dialog.exec();
}

void TfMainFrm::productionStation()
{
    if (!m_station) {
        // The station gets the current codeplug and a name for it: the file name, or the window
        // title for a codeplug never saved.
        m_station = new TfStation([this] { return m_document.Codeplug(); },
                                  [this] {
                                      const QString& file = m_document.FileName();
                                      return file.isEmpty() ? windowTitle() : QFileInfo(file).fileName();
                                  },
                                  this);
    }
    m_station->show();
    m_station->raise();
    m_station->activateWindow();
}

void TfMainFrm::communicationPort()
{
    TfSetPort dialog(this);
    dialog.exec();
    RefreshStatus();
}

void TfMainFrm::languageFileSetup()
{
    TfSetLanguage dialog(this);
    dialog.exec();
    if (!dialog.LanguageChanged)
        return;
    // The language in force is reloaded, then the frame and the grid are retranslated.
    UseLanguageInForce();
    TranslateForm(this, theAll().LanguageName, true);
    RefreshStatus();
    if (m_channelWindow)
        m_channelWindow->RetranslateGrid();
}

void TfMainFrm::TakeReadCodeplug(const TCodeplug& codeplug)
{
    m_document.TakeRead(codeplug);
    RefreshStatus();
}

void TfMainFrm::changeEvent(QEvent* event)
{
    // A maximised channel window that is restored, minimised or closed clears the frame's mark;
    // the mark shows the codeplug, so it is put back.
    if (event->type() == QEvent::ModifiedChange && isWindowModified() != theAll().Modified)
        setWindowModified(theAll().Modified);
    QMainWindow::changeEvent(event);
}

void TfMainFrm::closeEvent(QCloseEvent* event)
{
    // A running station is stopped first (its radios under way are ended and logged); the
    // program closes at the next Exit.
    if (m_station && m_station->Running()) {
        // Closing the station first stops its run; the program itself stays open until the next
        // Exit.
        m_station->close();
        event->ignore();
        return;
    }
    const TLanguage& language = theLanguage();
    // Asks to exit first, then to save; declining either leaves the window open.
    if (MsgBox(language.Confirmation, language.ExitProgram, MsgYesNo) != MsgResultYes) {
        event->ignore();
        return;
    }
    if (!askToSave()) {
        event->ignore();
        return;
    }
    // The window closes even when the settings cannot be saved: they are not worth keeping the
    // program open for.
    QString error;
    // No grid means no column widths to store.
    const TWindowLayout layout{saveGeometry(), m_channelWindow ? m_channelWindow->ColumnWidths() : QList<int>()};
    // SaveWindowLayout runs only when SaveSettingsAtShutdown succeeds, and error holds the reason
    // of whichever failed.
    if (!SaveSettingsAtShutdown(&error) || !SaveWindowLayout(theAll(), layout, &error))
        MsgBox(language.Confirmation, language.SettingsSaveError.arg(error), MsgInformation);
    event->accept();
}
