// Undo and redo of every kind of change to the codeplug, the modified flag and the caption's mark
// that follow the saved state, and the grid's row commands through the main window.
#include "app/MainWindow.h"

#include "app/Startup.h"

#include "channels/BatchEditDialog.h"
#include "channels/ChannelEditDialog.h"
#include "channels/ChannelCsv.h"
#include "channels/ChannelTable.h"
#include "channels/ChannelWindow.h"
#include "channels/FrequencyField.h"
#include "channels/ToneBox.h"
#include "codeplug/EditHistory.h"
#include "codeplug/ModelCatalog.h"
#include "codeplug/GlobalState.h"
#include "messages/MessageTable.h"
#include "locale/LanguageDialog.h"
#include "radio/TransferDialog.h"
#include "radio/WriteRadioDialog.h"
#include "settings/EmbeddedMessageDialog.h"
#include "settings/FunctionSettingsDialog.h"
#include "support/ChannelRows.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMsgBox.h"
#include "support/ShownTitle.h"
#include "support/TestFiles.h"
#include "support/Typing.h"
#include "support/VirtualRadio.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// The port name SysInfo.Ini sets and maps to the virtual radio's real port.
const QString PortName = QStringLiteral("COM7");

// The codeplug and what the grid shows of it, so undo is seen to restore both. The value texts
// are left out: the codeplug holds every value that matters.
struct TShownCodeplug {
    TCodeplug Codeplug;
    // One string per grid row: its cells' texts joined with '|', each editable cell marked with
    // '*', so a change to a cell's ReadOnly state shows too.
    QStringList Rows;

    // Compares the codeplug as well as the rows, so it needs TCodeplug to be comparable.
    bool operator==(const TShownCodeplug&) const = default;
};

TShownCodeplug TakeSnapshot(const TfMainFrm& window)
{
    TShownCodeplug shown{window.Document().Codeplug(), {}};
    // Reads the shared channel table; the window argument supplies only the codeplug.
    for (const TRowCells& cells : theChannels().Rows()) {
        QStringList row;
        for (const TCell& cell : cells)
            row << cell.Fore + (cell.ReadOnly ? "" : "*");
        shown.Rows << row.join('|');
    }
    return shown;
}

// Every part of a snapshot as text, so a failure shows what differs.
QString Describe(const TShownCodeplug& shown)
{
    const TCodeplug& codeplug = shown.Codeplug;
    // A codeplug with no model shows "(no model)" rather than dereferencing a null Model.
    QStringList lines{codeplug.Model ? codeplug.Model->Name : QStringLiteral("(no model)"), codeplug.Band,
                      codeplug.ModelCode, codeplug.Message.Line1 + '|' + codeplug.Message.Line2};
    QStringList fun;
    for (const TFunField& field : FunFields)
        fun << QString::number(codeplug.Fun.*field.Member);
    lines << fun.join(',');
    return (lines + shown.Rows).join('\n');
}

// The text comparison shows where two snapshots differ; the == check then catches anything
// Describe leaves out.
void ExpectSame(const TShownCodeplug& actual, const TShownCodeplug& expected)
{
    EXPECT_EQ(Describe(actual), Describe(expected));
    EXPECT_TRUE(actual == expected);
}

// The helpers are public: the table of changes below uses them.
class EditHistoryTest : public ::testing::Test {
public:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QString AppPath() const { return folder.path() + '/'; }

    // The program with channels 1 to 3 as if opened from a file: nothing to undo, not modified.
    void Start(const QByteArray& sysInfo = {})
    {
        // Without sysInfo the folder's existing SysInfo.Ini, if any, stays in force.
        if (!sysInfo.isEmpty())
            WriteTestFile(AppPath() + "SysInfo.Ini", sysInfo);
        DataModuleCreate(AppPath());
        window = std::make_unique<TfMainFrm>();
        // The choosers return the next* fields, so a test sets the file before running the
        // command.
        window->ChooseSaveFile = [this] { return nextSave; };
        window->ChooseImportFile = [this] { return nextCsv; };
        window->ChooseExportFile = [this] { return TfMainFrm::TCsvExportFile{nextCsv}; };
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const TChannel channels[] = {{455.0, 460.0, "67.0", "", 0, 1, 0, 1, 1},
                                     {455.5, -1.0, "", "", 1, 0, 1, 1, 0},
                                     {456.0, 456.0, "D023N", "D754I", 1, 0, 1, 0, 1}};
        // Channels 1 to 3 are stored directly into the table, bypassing the edit commands.
        for (int channel = 1; channel <= 3; ++channel)
            Table().StoreChannel(channel, channels[channel - 1]);
        // Clearing here makes the stored channels the starting point: zero steps, nothing
        // modified.
        window->History().Clear();
    }

    static TChannelTable& Table() { return theChannels(); }
    TfChInfo* Grid() const { return window->ChannelWindow(); }
    int StepCount() const { return window->History().StepCount(); }
    TShownCodeplug TakeSnapshot() const { return ::TakeSnapshot(*window); }

    void TypeIntoCell(int channel, int column, const QString& keys)
    {
        TypeIntoGridCell(*Grid(), channel, column, keys);
    }

    void SelectChannels(int first, int last) { Grid()->SelectChannels(first, last); }

    // Starts with the shipped language files beside the program, English in force.
    void StartWithShippedLanguages()
    {
        for (const char* name : {"English.Ini", "Chinese.Ini"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(K640_RESOURCES_DIR "/") + name, AppPath() + name));
        Start("[SysInfo]\nLanguage=English|Chinese\n");
    }

    void SwitchToChinese()
    {
        // Index 1 is Chinese, the second name in the Language list these tests write.
        WhenDialogShows<TfSetLanguage>([](TfSetLanguage* dialog) {
            dialog->cbLanguage->setCurrentIndex(1);
            dialog->btnOk->click();
        });
        window->DoCommand(TagLanguage);
        // Asserted, because the later checks compare against Chinese texts.
        ASSERT_EQ(theAll().LanguageName, "Chinese");
    }

    static void SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

    QTemporaryDir folder;
    ScriptedMsgBox messages;
    std::unique_ptr<TfMainFrm> window;
    QString nextSave;
    QString nextCsv;
};

struct TChangeCase {
    const char* Name;
    std::function<void(EditHistoryTest&)> Change;
};

TEST_F(EditHistoryTest, EveryKindOfChangeIsOneStepThatUndoAndRedoRestoreExactly)
{
    // The read takes the VHF model from the radio, so its undo must bring back the model too.
    TVirtualRadio radio({"--model", "5641"});
    ASSERT_FALSE(radio.Port().isEmpty()) << radio.StandardError().toStdString();
    const QByteArray sysInfo = "[SysInfo]\r\nCom=" + PortName.toLatin1() + "\r\n[Ports]\r\n" + PortName.toLatin1()
                               + "=" + QFile::encodeName(radio.Port()) + "\r\n";
    const QString csv = AppPath() + "plan.csv";
    WriteTestFile(csv, "Channel No.,RX Frequency,TX Frequency,QT/DQT Dec,QT/DQT Enc,TX Power,W/N,Scan Add,"
                       "Beat Shift,Busy Lockout\n2,462.5625,467.5625,D023I,151.4,Low,Narrow,Yes,No,No\n");

    // One case per way of changing the codeplug; each must give exactly one step that undo and
    // redo reverse.
    const TChangeCase cases[] = {
        {"typed RX of a new channel", [](EditHistoryTest& t) { t.TypeIntoCell(5, ColRx, "455.5"); }},
        {"typed TX", [](EditHistoryTest& t) { t.TypeIntoCell(1, ColTx, "461"); }},
        {"emptied RX", [](EditHistoryTest& t) { t.TypeIntoCell(2, ColRx, ""); }},
        {"in-place fixed list",
         [](EditHistoryTest& t) {
             // Rows are zero-based and columns are Col constants minus one, so index(1, ColPower -
             // 1) is channel 2's power cell.
             t.Grid()->gvData->setCurrentIndex(Table().index(1, ColPower - 1));
             ASSERT_TRUE(t.Grid()->cbfsgl->isVisible());
             t.Grid()->cbfsgl->setCurrentIndex(0);
             // setCurrentIndex does not emit activated, so the signal is emitted as a user's pick
             // would emit it.
             emit t.Grid()->cbfsgl->activated(0);
         }},
        {"in-place tone list",
         [](EditHistoryTest& t) {
             t.Grid()->gvData->setCurrentIndex(Table().index(2, ColDecode - 1));
             ASSERT_TRUE(t.Grid()->cbQT->isVisible());
             Type(t.Grid()->cbQT->lineEdit(), "88.5");
         }},
        {"channel editor",
         [](EditHistoryTest& t) {
             t.Grid()->gvData->setCurrentIndex(Table().index(1, ColRx - 1));
             WhenDialogShows<TfBInfoEdit>([](TfBInfoEdit* editor) {
                 Type(editor->eSend, "458");
                 // The editor changes several fields before Close; together they must still be one
                 // step.
                 editor->chpppy->click();
                 editor->sexd->setValue(9);
                 Type(editor->eReceive, "457.5");
                 editor->btnClose->click();
             });
             t.window->DoCommand(TagChannelEdit);
         }},
        {"batch fill",
         [](EditHistoryTest& t) {
             WhenDialogShows<TfBBatchEdit>([](TfBBatchEdit* batch) {
                 Type(batch->eReceive, "450.0");
                 Type(batch->eSend, "450.0");
                 // One OK fills channels 2 to 6 and Cancel then closes the dialog, so the case is
                 // one step.
                 batch->rOne->click();
                 batch->seFrom->setValue(2);
                 batch->seTo->setValue(6);
                 batch->btnOk->click();
                 batch->btnCancel->click();
             });
             t.window->DoCommand(TagBatchChannelEdit);
         }},
        {"function settings",
         [](EditHistoryTest& t) {
             WhenDialogShows<TfBFunSet>([](TfBFunSet* settings) {
                 settings->chVoxFun->click();
                 settings->cbBeepTone->click();
                 settings->btnOk->click();
             });
             t.window->DoCommand(TagFunctionSetting);
         }},
        {"embedded message",
         [](EditHistoryTest& t) {
             WhenDialogShows<TfEmbeddedMessage>([](TfEmbeddedMessage* message) {
                 message->edEMA->setText("DEALER 7");
                 message->btnOk->click();
             });
             t.window->DoCommand(TagEmbeddedMessage);
         }},
        {"read from the radio",
         [](EditHistoryTest& t) {
             WhenDialogShows<TTransferDialog>([](TTransferDialog* read) { read->btnOk->click(); });
             t.window->DoCommand(TagRead);
             // The read replaces the UHF model with the VHF one; the undo must bring the model
             // back.
             ASSERT_EQ(theAll().ModelName, "K-640(VHF)");
         }},
        {"CSV import",
         [csv](EditHistoryTest& t) {
             t.nextCsv = csv;
             t.window->DoCommand(TagImportCsv);
         }},
        {"paste",
         [](EditHistoryTest& t) {
             // One tab-separated row as a spreadsheet puts it on the clipboard.
             t.SetClipboardText("5\t470\t\tNone\tNone\tHigh\tWide\tNo\tNo\tNo\r\n");
             t.SelectChannels(3, 3);
             t.window->DoCommand(TagPaste);
         }},
        {"delete",
         [](EditHistoryTest& t) {
             t.SelectChannels(1, 2);
             t.window->DoCommand(TagDelete);
         }},
        {"move up",
         [](EditHistoryTest& t) {
             t.SelectChannels(2, 3);
             t.window->DoCommand(TagMoveUp);
         }},
        {"move down",
         [](EditHistoryTest& t) {
             t.SelectChannels(1, 1);
             t.window->DoCommand(TagMoveDown);
         }},
    };
    // Each case starts a new program, so the cases cannot affect one another.
    for (const TChangeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(Start(sysInfo));
        // Sets the port the read case uses; the other cases never touch the radio.
        theAll().ComPort = PortName;
        const TShownCodeplug before = TakeSnapshot();
        ASSERT_NO_FATAL_FAILURE(c.Change(*this));
        const TShownCodeplug after = TakeSnapshot();
        // A change that altered nothing visible could not show whether undo works.
        EXPECT_FALSE(after == before);
        EXPECT_EQ(StepCount(), 1);
        EXPECT_TRUE(theAll().Modified);

        window->DoCommand(TagUndo);
        ExpectSame(TakeSnapshot(), before);
        EXPECT_FALSE(theAll().Modified);
        // The model label must follow the undo as well, which matters for the read case.
        EXPECT_EQ(window->stModel->text(), before.Codeplug.Model->Name);

        window->DoCommand(TagRedo);
        ExpectSame(TakeSnapshot(), after);
        EXPECT_TRUE(theAll().Modified);
        EXPECT_EQ(StepCount(), 1) << "undo and redo write the codeplug without making steps";
        // Only the read case may leave messages.
        EXPECT_TRUE(messages.Texts().empty() || QString(c.Name).startsWith("read"));
        messages.Clear();
        window.reset();
    }
}

// Two OKs in one visit of the batch editor must be two steps, so one undo goes back only to the
// state after the first.
TEST_F(EditHistoryTest, EachOkOfTheBatchEditorIsAStepOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    TShownCodeplug afterFirst;
    WhenDialogShows<TfBBatchEdit>([this, &afterFirst](TfBBatchEdit* batch) {
        Type(batch->eReceive, "450.0");
        Type(batch->eSend, "450.0");
        batch->btnOk->click();
        // Taken inside the dialog, after the first OK has been applied.
        afterFirst = TakeSnapshot();
        Type(batch->eReceive, "451.0");
        batch->btnOk->click();
        batch->btnCancel->click();
    });
    window->DoCommand(TagBatchChannelEdit);
    EXPECT_EQ(StepCount(), 2);
    window->DoCommand(TagUndo);
    ExpectSame(TakeSnapshot(), afterFirst);
    // The undo leaves the first fill in place, so the codeplug is still modified.
    EXPECT_TRUE(theAll().Modified);
}

TEST_F(EditHistoryTest, ModifiedAndTheCaptionFollowTheSavedState)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Unsaved and unchanged: the caption has neither a path nor '*'.
    EXPECT_EQ(ShownTitle(*window), "K-640");
    TypeIntoCell(5, ColRx, "455.5");
    EXPECT_TRUE(theAll().Modified);
    EXPECT_EQ(ShownTitle(*window), "K-640*");

    nextSave = AppPath() + "saved.dat";
    window->DoCommand(TagSave);
    EXPECT_FALSE(theAll().Modified);
    // After saving, the caption shows the path in brackets and no '*'.
    EXPECT_EQ(ShownTitle(*window), "K-640 [" + nextSave + "]");

    TypeIntoCell(6, ColRx, "456.5");
    EXPECT_EQ(ShownTitle(*window), "K-640 [" + nextSave + "]*");
    window->DoCommand(TagUndo);
    // The undo returns to the state that was saved, so the mark goes away again.
    EXPECT_FALSE(theAll().Modified) << "back at the saved state";
    EXPECT_EQ(ShownTitle(*window), "K-640 [" + nextSave + "]");
    window->DoCommand(TagUndo);
    // One undo before the saved state counts as changed.
    EXPECT_TRUE(theAll().Modified) << "before the saved state";
    EXPECT_EQ(ShownTitle(*window), "K-640 [" + nextSave + "]*");
    window->DoCommand(TagRedo);
    EXPECT_FALSE(theAll().Modified);

    // A new step after an undo drops the saved state from the history: nothing leads back to it.
    window->DoCommand(TagUndo);
    // Trace: saved S; undo to S-1; this typing makes a new step and drops the redo to S; the undo
    // then returns to S-1, which was never saved, so the codeplug is modified.
    TypeIntoCell(7, ColRx, "457.5");
    window->DoCommand(TagUndo);
    EXPECT_TRUE(theAll().Modified);

    // New, Open and Model Information start a codeplug without history.
    messages.Answer({MsgResultNo});
    // The one question New asks is answered No.
    window->DoCommand(TagNew);
    EXPECT_EQ(StepCount(), 0);
    // A new codeplug has no history, so Undo is disabled.
    EXPECT_FALSE(window->ActionOfTag(TagUndo)->isEnabled());
    EXPECT_FALSE(theAll().Modified);
    EXPECT_EQ(ShownTitle(*window), "K-640");
}

// The mark follows the codeplug and nothing else: neither the channel window's state nor a dialog
// closed with OK but nothing changed touches it.
TEST_F(EditHistoryTest, TheModifiedMarkStaysWhatTheCodeplugIs)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // The channel grid's MDI sub-window, whose window states are changed below.
    QMdiSubWindow* channels = window->findChild<QMdiSubWindow*>();
    ASSERT_NE(channels, nullptr);
    channels->showMaximized();
    TypeIntoCell(5, ColRx, "455.5");
    ASSERT_TRUE(theAll().Modified);
    for (const auto& [name, change] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"minimised", [channels] { channels->showMinimized(); }},
             {"restored", [channels] { channels->showNormal(); }},
             {"maximised", [channels] { channels->showMaximized(); }},
             {"closed", [channels] { channels->close(); }}}) {
        SCOPED_TRACE(name);
        change();
        // Lets the window-state changes run before the caption is checked.
        QApplication::processEvents();
        EXPECT_TRUE(ShownTitle(*window).contains(u'*')) << qPrintable(ShownTitle(*window));
        EXPECT_TRUE(theAll().Modified);
    }

    // Cleared so that the step count below counts only the function-settings dialog.
    window->History().Clear();
    WhenDialogShows<TfBFunSet>([](TfBFunSet* settings) { settings->btnOk->click(); });
    window->DoCommand(TagFunctionSetting);
    // OK with nothing changed gives no step and no mark.
    EXPECT_FALSE(theAll().Modified) << "OK with nothing changed";
    EXPECT_FALSE(ShownTitle(*window).contains(u'*')) << qPrintable(ShownTitle(*window));
    EXPECT_EQ(StepCount(), 0);
}

TEST_F(EditHistoryTest, UndoAfterALanguageChangeShowsTheCaptionsOfTheNewLanguage)
{
    ASSERT_NO_FATAL_FAILURE(StartWithShippedLanguages());
    SelectChannels(1, 1);
    window->DoCommand(TagDelete);
    SwitchToChinese();
    // After the switch, None is shown in Chinese.
    ASSERT_EQ(Table().Texts().None, "无");
    window->DoCommand(TagUndo);
    // The undo re-renders restored channel 1 with the texts now in force, not those of the time it
    // was deleted.
    EXPECT_EQ(Table().Cell(1, ColEncode).Fore, "无");
    EXPECT_EQ(Table().Cell(1, ColPower).Fore, "低");
    EXPECT_EQ(Table().Cell(1, ColDecode).Fore, "67.0");
    TChannel restored;
    ASSERT_EQ(Table().ReadChannel(1, restored), TChannelRead::Channel);
    // The shown None stands for an empty encode in the codeplug.
    EXPECT_EQ(restored.Encode, "");
}

TEST_F(EditHistoryTest, CopiedRowsPastedElsewhereGiveEqualChannels)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Tones a radio holds that a tone box would not make: they are pasted as they are.
    Table().StoreChannel(4, {470.0, 465.0, "12.3", "D099N", 0, 1, 0, 0, 0});
    SelectChannels(2, 4);
    window->DoCommand(TagCopy);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    // The text form starts with the file's titles, tab-separated.
    EXPECT_TRUE(copied->text().startsWith("Channel No.\tRX Frequency\tTX Frequency\t"));
    // Channel 2 with no TX: an empty TX field, RX with five decimals.
    EXPECT_EQ(copied->text().split('\n')[1], "2\t455.50000\t\tNone\tNone\tHigh\tWide\tNo\tNo\tYes");
    // The clipboard also carries a comma-separated CSV in the file's words.
    EXPECT_TRUE(QString::fromUtf8(copied->data("text/csv")).startsWith("Channel No.,RX Frequency,"));

    SelectChannels(10, 12);
    window->DoCommand(TagPaste);
    for (int offset = 0; offset < 3; ++offset) {
        TRowTexts source = RowTexts(Table(), 2 + offset);
        TRowTexts pasted = RowTexts(Table(), 10 + offset);
        // Pasting renumbers the rows, so the channel column is copied over before the rows are
        // compared.
        source.Fore[ColChannel - 1] = pasted.Fore[ColChannel - 1];
        EXPECT_EQ(pasted, source) << "channel " << 10 + offset;
        // Pasted rows get an editable TX cell.
        EXPECT_FALSE(Table().Cell(10 + offset, ColTx).ReadOnly);
    }
    // After the paste, the pasted rows are selected.
    EXPECT_EQ(Grid()->SelectedChannels(), (QList<int>{10, 11, 12}));
    EXPECT_EQ(StepCount(), 1);
}

TEST_F(EditHistoryTest, RowsOnTheClipboardPasteInEitherLanguageAndTheCsvImports)
{
    ASSERT_NO_FATAL_FAILURE(StartWithShippedLanguages());
    ASSERT_NO_FATAL_FAILURE(SwitchToChinese());
    SelectChannels(1, 3);
    window->DoCommand(TagCopy);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    const QString chinese = copied->text();
    const QByteArray csv = copied->data("text/csv");
    EXPECT_TRUE(chinese.startsWith("信道号\t")) << qPrintable(chinese);
    EXPECT_TRUE(chinese.contains("\t低\t")) << qPrintable(chinese);
    // The CSV is in the file's words, as Export writes them, and imports as a file does.
    EXPECT_TRUE(csv.startsWith("Channel No.,RX Frequency,"));
    // Three channels starting at a 1-based channel: first 4 gives indices 3 to 5, that is channels
    // 4, 5 and 6.
    const auto channelsFrom = [this](int first) {
        const std::vector<std::optional<TChannel>> channels = window->Document().Codeplug().Channels;
        return std::vector<std::optional<TChannel>>(channels.begin() + first - 1, channels.begin() + first + 2);
    };
    const std::vector<std::optional<TChannel>> copiedChannels = channelsFrom(1);
    const TALL& all = theAll();
    // Read with the built-in texts: the CSV uses the file's words whatever language is shown.
    const TChannelImport imported = ReadChannelCsv(QString::fromUtf8(csv), {all.ChannelCount, all.ModelMinFreq, all.ModelMaxFreq},
                                                   TChannelTexts::BuiltIn());
    EXPECT_TRUE(imported.Errors.empty());
    EXPECT_EQ(std::vector<std::optional<TChannel>>(imported.Channels.begin(), imported.Channels.begin() + 3), copiedChannels);

    // Every paste must reproduce the three copied channels wherever it lands.
    const auto pasteAt = [this, &channelsFrom, &copiedChannels](int first, QMimeData* data) {
        QGuiApplication::clipboard()->setMimeData(data);
        SelectChannels(first, first);
        window->DoCommand(TagPaste);
        EXPECT_EQ(channelsFrom(first), copiedChannels) << "pasted at " << first;
    };
    const auto textOnly = [](const QString& text) {
        // setMimeData hands this object to the clipboard, which takes ownership of it.
        auto* data = new QMimeData;
        data->setText(text);
        return data;
    };
    const auto csvOnly = [&csv] {
        auto* data = new QMimeData;
        data->setData("text/csv", csv);
        return data;
    };
    // Pasted in the order CSV under Chinese, Chinese text under English, then CSV under English,
    // so each form is pasted with a language other than the one it was copied in.
    pasteAt(4, csvOnly());
    WhenDialogShows<TfSetLanguage>([](TfSetLanguage* dialog) {
        dialog->cbLanguage->setCurrentIndex(0);
        dialog->btnOk->click();
    });
    window->DoCommand(TagLanguage);
    ASSERT_EQ(theAll().LanguageName, "English");
    pasteAt(7, textOnly(chinese));
    pasteAt(10, csvOnly());
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(EditHistoryTest, PasteTakesSpreadsheetTextAndRefusesAnyFaultWhole)
{
    const QString title = "Channel No.\tRX Frequency\tTX Frequency\tQT/DQT Dec\tQT/DQT Enc\tTX Power\tW/N\t"
                          "Scan Add\tBeat Shift\tBusy Lockout";
    // RX 462.5626 is off the raster; a paste keeps it as it is.
    const QString good = "1\t462.5626\t467.5625\tD023N\t67.0\tLow\tNarrow\tYes\tNo\tNo";
    // Channel number and nothing else: this line leaves channel 15 empty.
    const QString empty = "2\t\t\t\t\t\t\t\t\t";
    struct TPaste {
        const char* Name;
        QString Text;
        QString Refused;  // a line of the message, empty when the paste goes through
    };
    // Three refusing cases: an RX out of range, a line one field short, and a fourth line that
    // lands past the last channel when pasting from 14.
    const TPaste cases[] = {
        {"title line, Windows line ends", title + "\r\n" + good + "\r\n" + empty + "\r\n", {}},
        {"no title line", good + "\n" + empty + "\n", {}},
        {"commas", QString(good).replace('\t', ',') + "\n" + QString(empty).replace('\t', ','), {}},
        {"a tone as typed", QString(good).replace("\t67.0\t", "\t67\t") + "\n" + empty + "\n", {}},
        // Out of the model's limits: typed, the cell takes the band's edge after a message; a paste
        // refuses the line instead, its way of reporting.
        {"refused third line", title + "\r\n" + good + "\r\n" + "3\t700\t\tNone\tNone\tHigh\tWide\tNo\tNo\tNo\r\n",
         "3: RX Frequency: "},
        {"a field missing", good + "\n" + "2\t455\t455\tNone\tNone\tHigh\tWide\tNo\tNo\n", "2: Busy Lockout: "},
        {"past the last channel", good + "\n" + good + "\n" + good + "\n" + good + "\n", "4: Channel No.: "},
    };
    for (const TPaste& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(Start());
        const TShownCodeplug before = TakeSnapshot();
        SetClipboardText(c.Text);
        // The paste starts at channel 14, so a file's second line goes to 15.
        SelectChannels(14, 14);
        window->DoCommand(TagPaste);
        if (!c.Refused.isEmpty()) {
            ExpectSame(TakeSnapshot(), before);
            EXPECT_EQ(StepCount(), 0);
            EXPECT_FALSE(theAll().Modified);
            ASSERT_EQ(messages.Texts().size(), 1u);
            // A refusal starts with the paste-refused heading, and its faults follow in the form
            // "LINE: COLUMN: reason".
            EXPECT_TRUE(messages.Texts()[0].startsWith(theLanguage().PasteRefused)) << qPrintable(messages.Texts()[0]);
            EXPECT_TRUE(messages.Texts()[0].contains("\n" + c.Refused)) << qPrintable(messages.Texts()[0]);
        } else {
            EXPECT_TRUE(messages.Texts().empty());
            // Pasted text is not typed: an RX off the raster stays where the sheet has it.
            EXPECT_EQ(RowTexts(Table(), 14).Fore, (QStringList{"14", "462.56260", "467.56250", "D023N", "67.0", "Low",
                                                               "Narrow", "Yes", "No", "No"}));
            EXPECT_FALSE(Table().HoldsChannel(15));
            EXPECT_EQ(StepCount(), 1);
        }
        messages.Clear();
        window.reset();
    }
}

TEST_F(EditHistoryTest, EveryShortcutBelongsToOneCommandAndTheOldOnesKeepTheirMeaning)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Ctrl+V stays Print Preview and Ctrl+A stays Save As, which is why Paste takes Ctrl+Shift+V.
    EXPECT_EQ(window->ActionOfTag(TagPrintPreview)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_EQ(window->ActionOfTag(TagSaveAs)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(window->ActionOfTag(TagUndo)->shortcut(), QKeySequence(QKeySequence::Undo));
    EXPECT_EQ(window->ActionOfTag(TagRedo)->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    EXPECT_EQ(window->ActionOfTag(TagCopy)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(window->ActionOfTag(TagPaste)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    EXPECT_EQ(window->ActionOfTag(TagDelete)->shortcut(), QKeySequence(Qt::Key_Delete));
    // The channel window's own menu counts too: its keys are live beside the main window's.
    auto* channelWindow = qobject_cast<QMdiSubWindow*>(Grid()->parentWidget());
    ASSERT_NE(channelWindow, nullptr);
    ASSERT_NE(channelWindow->systemMenu(), nullptr);
    // Only the main window's own actions, so actions of dialogs and menus inside it are not
    // counted twice.
    QList<QAction*> actions = window->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
    actions += channelWindow->systemMenu()->actions();
    QMap<QKeySequence, QString> owners;
    for (QAction* action : actions) {
        for (const QKeySequence& key : action->shortcuts()) {
            // A second owner of a key is reported with both actions' names.
            EXPECT_FALSE(owners.contains(key)) << qPrintable(key.toString()) << ": " << qPrintable(owners.value(key))
                                               << " and " << qPrintable(action->objectName() + action->text());
            owners.insert(key, action->objectName() + action->text());
        }
    }
}

TEST_F(EditHistoryTest, CtrlWInTheChannelWindowWritesToTheRadio)
{
    // After a language change as well, which retranslates the channel window's own menu.
    ASSERT_NO_FATAL_FAILURE(StartWithShippedLanguages());
    SwitchToChinese();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Qt reports a key with two owners as an ambiguous shortcut; any such report during the key
    // press fails the test.
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (text.contains("Ambiguous"))
            ADD_FAILURE() << qPrintable(text);
    });
    bool writeShown = false;
    WhenDialogShows<TfWriteRadio>([&writeShown](TfWriteRadio* dialog) {
        writeShown = true;
        dialog->reject();
    });
    Grid()->gvData->setFocus();
    QTest::keyClick(Grid()->gvData, Qt::Key_W, Qt::ControlModifier);
    // Removes the dialog answer if no dialog took it, so it cannot act in a later test.
    DropPendingDialogAnswers();
    // Puts back the handler that was in force before.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(writeShown);
    EXPECT_TRUE(Grid()->isVisible());
}

TEST_F(EditHistoryTest, KeysOfTheGridRunTheRowCommands)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    QTableView* grid = Grid()->gvData;
    SelectChannels(2, 2);
    grid->setFocus();
    // Ctrl+Down moves channel 2 (RX 455.5) to 3, and the selection goes with it.
    QTest::keyClick(grid, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Table().Cell(3, ColRx).Fore, "455.50000");
    EXPECT_EQ(Grid()->SelectedChannels(), QList<int>{3});
    // Delete acts on the moved selection, so channel 3 is the one deleted.
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_FALSE(Table().HoldsChannel(3));
    // Ctrl+Z undoes the delete, and Ctrl+Shift+Z below redoes it.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Table().HoldsChannel(3));
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(Table().HoldsChannel(3));

    // While a cell is being edited the Delete key belongs to its text.
    grid->setCurrentIndex(Table().index(0, ColRx - 1));
    grid->edit(Table().index(0, ColRx - 1));
    auto* editor = grid->viewport()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(editor, nullptr);
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_Delete);
    // Channel 1's RX text "455.00000" with the cursor at 0: Delete removes the '4' from the text,
    // and the channel stays.
    EXPECT_EQ(editor->text(), "55.00000");
    EXPECT_TRUE(Table().HoldsChannel(1));
}

TEST_F(EditHistoryTest, ToolButtonsAndGridCellsHaveNamesForScreenReadersInTheLanguageInForce)
{
    ASSERT_NO_FATAL_FAILURE(StartWithShippedLanguages());
    const auto toolButtonNames = [this] {
        QStringList names;
        for (QAction* action : window->pBar->actions())
            if (QWidget* button = window->pBar->widgetForAction(action); button && !action->isSeparator())
                names << QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        return names;
    };
    const auto cellName = [this](int channel, int column) {
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Grid()->gvData);
        // cellAt is zero-based, so channel 3 is row 2.
        QAccessibleInterface* cell = grid->tableInterface()->cellAt(channel - 1, column - 1);
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
    };
    EXPECT_EQ(toolButtonNames(), (QStringList{"New", "Open", "Save", "Channel Edit", "Print", "Read", "Write", "Help"}));
    EXPECT_EQ(cellName(3, ColRx), "Channel 3, RX Frequency, 456.00000");
    // Channel 2 has no TX, so the name ends at the column.
    EXPECT_EQ(cellName(2, ColTx), "Channel 2, TX Frequency");
    SwitchToChinese();
    EXPECT_EQ(toolButtonNames(), (QStringList{"新建", "打开", "保存", "信道编辑", "打印", "读取", "写入", "帮助"}));
    EXPECT_EQ(cellName(3, ColRx), "信道 3, 接收频率, 456.00000");
    EXPECT_EQ(cellName(1, ColPower), "信道 1, 发射功率, 低");
}

TEST_F(EditHistoryTest, TheContextMenuOffersTheRowCommandsInTheLanguageInForce)
{
    ASSERT_NO_FATAL_FAILURE(StartWithShippedLanguages());
    const auto texts = [this] {
        QStringList result;
        for (const QAction* action : Grid()->ContextActions())
            if (!action->isSeparator())
                result << action->text();
        return result;
    };
    // The texts keep their '&' mnemonics.
    EXPECT_EQ(texts(), (QStringList{"&Undo", "&Redo", "C&opy", "&Paste", "&Delete", "Mo&ve Up", "Move Do&wn", "To&ne Picker…", "Set V&alue…"}));
    SwitchToChinese();
    EXPECT_EQ(texts(), (QStringList{"撤销(&U)", "重做(&R)", "复制(&O)", "粘贴(&P)", "删除(&D)", "上移(&V)", "下移(&W)", "亚音选择(&N)…", "设置数值(&A)…"}));

    // The menu opens on a right click over the selection and keeps it, the cell unedited; a
    // right click elsewhere selects the cell under it.
    SelectChannels(1, 2);
    bool shown = false;
    // Runs once the menu is up: it checks that the popup holds exactly the grid's actions, then
    // closes it so the click can return.
    QTimer::singleShot(0, Grid(), [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        shown = menu && menu->actions() == Grid()->ContextActions();
        if (menu)
            menu->close();
    });
    QTableView* grid = Grid()->gvData;
    const QPoint rx = grid->visualRect(Table().index(0, ColRx - 1)).center();
    // The right click on an already selected row keeps the selection.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, rx);
    // The simulated click does not open the menu by itself, so the request the click stands for is
    // emitted by hand.
    emit grid->customContextMenuRequested(rx);
    EXPECT_TRUE(shown);
    // No cell editor may be open after the menu.
    EXPECT_EQ(grid->viewport()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly), nullptr);
    EXPECT_EQ(Grid()->SelectedChannels(), (QList<int>{1, 2}));
    // A right click outside the selection selects channel 5 alone and does not open the in-place
    // power list.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualRect(Table().index(4, ColPower - 1)).center());
    EXPECT_EQ(Grid()->SelectedChannels(), QList<int>{5});
    EXPECT_FALSE(Grid()->cbfsgl->isVisible());
}

} // namespace
