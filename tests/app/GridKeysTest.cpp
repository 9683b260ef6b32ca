// The channel grid's keys as a spreadsheet user expects them: Enter takes the value and moves
// down, a letter picks a list cell's item, Delete acts on what is selected, F2 opens the tone
// picker on a tone cell; each change one undo step.

#include "app/MainWindow.h"
#include "app/Startup.h"
#include "channels/ChannelTable.h"
#include "channels/ChannelWindow.h"
#include "channels/SetValueDialog.h"
#include "channels/ToneBox.h"
#include "channels/ToneOptionDialog.h"
#include "codeplug/EditHistory.h"
#include "codeplug/GlobalState.h"
#include "support/ChannelRows.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMsgBox.h"
#include "support/Typing.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// The helpers are public: the table of cases below uses them.
class GridKeysTest : public ::testing::Test {
public:
    // The program with channels 1 to 3, nothing to undo.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        DataModuleCreate(folder.path() + '/');
        window = std::make_unique<TfMainFrm>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const TChannel channels[] = {{455.0, 460.0, "67.0", "D023N", 0, 1, 0, 1, 1},
                                     {455.5, -1.0, "", "", 1, 0, 1, 1, 0},
                                     {456.0, 456.0, "D023N", "D754I", 1, 0, 1, 0, 1}};
        for (int channel = 1; channel <= 3; ++channel)
            Table().StoreChannel(channel, channels[channel - 1]);
        window->History().Clear();
    }

    static TChannelTable& Table() { return theChannels(); }
    TfChInfo* Grid() const { return window->ChannelWindow(); }
    QTableView* View() const { return Grid()->gvData; }
    int StepCount() const { return window->History().StepCount(); }
    static QString Fore(int channel, int column) { return Table().Cell(channel, column).Fore; }

    void MakeCurrent(int channel, int column) const
    {
        View()->setFocus();
        View()->setCurrentIndex(Table().index(channel - 1, column - 1));
    }
    bool IsCurrent(int channel, int column) const
    {
        return View()->currentIndex() == Table().index(channel - 1, column - 1);
    }
    // Where the keys go: the list over the current cell when one is shown, else the grid.
    QWidget* KeyTarget() const
    {
        for (QComboBox* list : {static_cast<QComboBox*>(Grid()->cbQT), static_cast<QComboBox*>(Grid()->cbDQT),
                                Grid()->cbfsgl, Grid()->cbkz, Grid()->cbHave})
            if (list->isVisible())
                return list->isEditable() ? static_cast<QWidget*>(list->lineEdit()) : list;
        return View();
    }
    void Press(Qt::Key key) const { QTest::keyClick(KeyTarget(), key); }

    QTemporaryDir folder;
    ScriptedMsgBox messages;
    std::unique_ptr<TfMainFrm> window;
};

TEST_F(GridKeysTest, EnterTakesTheValueAndMovesDown)
{
    // A frequency typed into a cell's editor.
    TypeIntoGridCell(*Grid(), 5, ColRx, "462.5625");
    EXPECT_EQ(Fore(5, ColRx), "462.56250");
    EXPECT_TRUE(IsCurrent(6, ColRx));

    // A tone typed into the list over a tone cell: the list follows to the cell below.
    MakeCurrent(1, ColDecode);
    ASSERT_TRUE(Grid()->cbQT->isVisible());
    QLineEdit* tone = Grid()->cbQT->lineEdit();
    tone->selectAll();
    QTest::keyClicks(tone, "88.5");
    QTest::keyClick(tone, Qt::Key_Return);
    EXPECT_EQ(Fore(1, ColDecode), "88.5");
    EXPECT_TRUE(IsCurrent(2, ColDecode));
    EXPECT_TRUE(Grid()->cbQT->isVisible());

    // A fixed list, and a cell without a list or an editor.
    MakeCurrent(1, ColPower);
    Press(Qt::Key_Enter);
    EXPECT_TRUE(IsCurrent(2, ColPower));
    MakeCurrent(2, ColChannel);
    Press(Qt::Key_Return);
    EXPECT_TRUE(IsCurrent(3, ColChannel));

    // The last row stays where it is.
    MakeCurrent(Table().ChannelCount(), ColChannel);
    Press(Qt::Key_Return);
    EXPECT_TRUE(IsCurrent(Table().ChannelCount(), ColChannel));
    EXPECT_EQ(StepCount(), 2);
}

TEST_F(GridKeysTest, ALetterOnAListCellPicksTheItemItStarts)
{
    // Letters typed in quick succession search together: one letter per list here.
    struct Case { int channel; int column; Qt::Key key; const char* shown; };
    const Case cases[] = {
        {2, ColBandwidth, Qt::Key_N, "Narrow"}, {1, ColPower, Qt::Key_H, "High"}, {3, ColScanAdd, Qt::Key_Y, "Yes"},
    };
    int steps = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << " column " << c.column);
        MakeCurrent(c.channel, c.column);
        Press(c.key);
        EXPECT_EQ(Fore(c.channel, c.column), c.shown);
        EXPECT_EQ(StepCount(), ++steps);
        EXPECT_TRUE(IsCurrent(c.channel, c.column)) << "a letter moves to no other row";
    }

    // With the list put away (Escape), a letter on the cell opens it and picks.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    MakeCurrent(3, ColBandwidth);
    Press(Qt::Key_Escape);
    ASSERT_EQ(KeyTarget(), View());
    QTest::keyClick(View(), Qt::Key_N);
    EXPECT_EQ(Fore(3, ColBandwidth), "Narrow");
    EXPECT_TRUE(Grid()->cbkz->isVisible());

    // A digit on a tone cell starts typing a tone; a letter on a cell without a list jumps
    // nowhere.
    MakeCurrent(3, ColDecode);
    Press(Qt::Key_Escape);
    QTest::keyClick(View(), Qt::Key_7);
    EXPECT_TRUE(Grid()->cbQT->isVisible());
    MakeCurrent(1, ColChannel);
    QTest::keyClick(View(), Qt::Key_3);
    EXPECT_TRUE(IsCurrent(1, ColChannel));
}

TEST_F(GridKeysTest, DeleteActsOnWhatIsSelectedInOneStep)
{
    const TRowTexts one = RowTexts(Table(), 1);
    const TRowTexts three = RowTexts(Table(), 3);
    const auto with = [](TRowTexts row, int column, const QString& fore) {
        row.Fore[column - 1] = fore;
        return row;
    };
    const auto empty = [](const char* number) {
        return TRowTexts{{number, "", "", "", "", "", "", "", "", ""}, {"", "", "", "", "", "", "", "", "", ""}};
    };
    const TRowTexts emptyOne = empty("1");
    const TRowTexts emptyThree = empty("3");
    struct Case {
        const char* name;
        std::function<void(GridKeysTest&)> select;
        TRowTexts firstAfter;
        TRowTexts thirdAfter;
    };
    const Case cases[] = {
        {"whole rows", [](GridKeysTest& t) { t.Grid()->SelectChannels(1, 3); }, emptyOne, emptyThree},
        {"the Channel No. cell stands for its row", [](GridKeysTest& t) { t.MakeCurrent(3, ColChannel); }, one, emptyThree},
        {"RX empties the channel", [](GridKeysTest& t) { t.MakeCurrent(1, ColRx); }, emptyOne, three},
        {"TX leaves a receive-only channel with its encode tone", [](GridKeysTest& t) { t.MakeCurrent(1, ColTx); },
         with(one, ColTx, ""), three},
        {"a tone becomes None", [](GridKeysTest& t) { t.MakeCurrent(3, ColEncode); }, one, with(three, ColEncode, "None")},
        {"cells of two rows",
         [](GridKeysTest& t) {
             t.MakeCurrent(1, ColDecode);
             t.View()->selectionModel()->select(Table().index(2, ColTx - 1), QItemSelectionModel::Select);
         },
         with(one, ColDecode, "None"), with(three, ColTx, "")},
        {"a list cell cannot be empty", [](GridKeysTest& t) { t.MakeCurrent(1, ColPower); }, one, three},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(SetUp());
        c.select(*this);
        Press(Qt::Key_Delete);
        EXPECT_EQ(RowTexts(Table(), 1), c.firstAfter);
        EXPECT_EQ(RowTexts(Table(), 3), c.thirdAfter);
        const bool changed = c.firstAfter != one || c.thirdAfter != three;
        EXPECT_EQ(StepCount(), changed ? 1 : 0);
        window->DoCommand(TagUndo);
        EXPECT_EQ(RowTexts(Table(), 1), one);
        EXPECT_EQ(RowTexts(Table(), 3), three);
    }

    // A tone being typed keeps Delete for its text.
    ASSERT_NO_FATAL_FAILURE(SetUp());
    MakeCurrent(1, ColDecode);
    QLineEdit* tone = Grid()->cbQT->lineEdit();
    QTest::keyClick(tone, Qt::Key_Backspace);
    tone->setCursorPosition(0);
    QTest::keyClick(tone, Qt::Key_Delete);
    EXPECT_EQ(tone->text(), "7.");
    EXPECT_EQ(Fore(1, ColDecode), "67.0");
}

TEST_F(GridKeysTest, F2OpensTheTonePickerOnAToneCellAndEditsElsewhere)
{
    QAction* picker = window->ActionOfTag(TagTonePicker);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->shortcut(), QKeySequence(Qt::Key_F2));

    MakeCurrent(2, ColDecode);
    EXPECT_TRUE(picker->isEnabled());
    WhenDialogShows<TfToneOption>([](TfToneOption* dialog) {
        const QList<QTableWidgetItem*> found = dialog->gvCtcss->findItems("229.1", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        dialog->PickTone(dialog->gvCtcss, found[0]->row(), found[0]->column());
    });
    Press(Qt::Key_F2);
    EXPECT_EQ(Fore(2, ColDecode), "229.1");
    EXPECT_EQ(StepCount(), 1);

    // Channel 2 has no TX, so its encode tone opens no list and no picker.
    MakeCurrent(2, ColEncode);
    EXPECT_FALSE(picker->isEnabled());

    // On a frequency cell F2 is the grid's edit key.
    MakeCurrent(1, ColRx);
    EXPECT_FALSE(picker->isEnabled());
    Press(Qt::Key_F2);
    EXPECT_NE(View()->viewport()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly), nullptr);
}

// Set Value from the keyboard: Alt+Enter in a cell sets what it holds on every selected channel
// (a TX at the same offset from each RX), and Edit -> Set Value does it through its dialog; each
// one undo step, said in the status bar.
TEST_F(GridKeysTest, AltEnterAndSetValueSetOneColumnOnEverySelectedChannel)
{
    const auto column = [](int which) { return QStringList{Fore(1, which), Fore(2, which), Fore(3, which)}; };

    // A list: the item picked by its letter, then Alt+Enter.
    Grid()->SelectChannels(1, 3, ColPower);
    Grid()->ShowCellList();
    ASSERT_TRUE(Grid()->cbfsgl->isVisible());
    QTest::keyClick(KeyTarget(), Qt::Key_H);
    QTest::keyClick(KeyTarget(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(column(ColPower), (QStringList{"High", "High", "High"}));
    EXPECT_EQ(StepCount(), 1);
    EXPECT_TRUE(window->statusBar()->currentMessage().contains("1, 2, 3")) << qPrintable(window->statusBar()->currentMessage());

    // A tone typed: the receive-only channel 2 takes a decode tone too.
    Grid()->SelectChannels(1, 3, ColDecode);
    Grid()->ShowCellList();
    ASSERT_TRUE(Grid()->cbQT->isVisible());
    QLineEdit* tone = Grid()->cbQT->lineEdit();
    tone->selectAll();
    QTest::keyClicks(tone, "88.5");
    QTest::keyClick(tone, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(column(ColDecode), (QStringList{"88.5", "88.5", "88.5"}));
    EXPECT_EQ(StepCount(), 2);

    // A TX typed on channel 1 (RX 455) is 10 MHz above each channel's RX.
    Grid()->SelectChannels(1, 3, ColTx);
    QLineEdit* editor = OpenGridCellEditor(*Grid(), 1, ColTx);
    ASSERT_NE(editor, nullptr);
    Grid()->SelectChannels(1, 3, ColTx);
    editor->clear();
    QTest::keyClicks(editor, "465");
    QTest::keyClick(editor, Qt::Key_Return, Qt::AltModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(column(ColTx), (QStringList{"465.00000", "465.50000", "466.00000"}));
    EXPECT_EQ(StepCount(), 3);

    // The dialog, opened on the current cell's column, sets another column.
    Grid()->SelectChannels(2, 3, ColBandwidth);
    WhenDialogShows<TfSetValue>([](TfSetValue* dialog) {
        EXPECT_EQ(dialog->Column(), int(ColBandwidth));
        dialog->cbItem->setCurrentIndex(1);
        dialog->btnOk->click();
    });
    window->DoCommand(TagSetValue);
    EXPECT_EQ(column(ColBandwidth), (QStringList{"Narrow", "Narrow", "Narrow"}));
    EXPECT_EQ(StepCount(), 4);
    window->DoCommand(TagUndo);
    EXPECT_EQ(column(ColBandwidth), (QStringList{"Narrow", "Wide", "Wide"}));
    EXPECT_EQ(column(ColTx), (QStringList{"465.00000", "465.50000", "466.00000"}));

    // An offset no channel can take changes nothing, makes no step and says so.
    const int steps = StepCount();
    Grid()->SelectChannels(1, 3, ColTx);
    WhenDialogShows<TfSetValue>([](TfSetValue* dialog) {
        dialog->eOffset->setText("+300");
        dialog->btnOk->click();
    });
    window->DoCommand(TagSetValue);
    EXPECT_EQ(column(ColTx), (QStringList{"465.00000", "465.50000", "466.00000"}));
    EXPECT_EQ(StepCount(), steps);
    ASSERT_FALSE(messages.Shown().empty());
    EXPECT_TRUE(messages.Shown().back().Text.contains("1, 2, 3")) << qPrintable(messages.Shown().back().Text);
}

} // namespace
