/*
 * Tests the TfTestFrequency grid. It has 16 rows, one per channel, each with a fixed channel
 * number and editable RX and TX frequencies. Each entry is checked when the cell commits: it is
 * limited to digits and a point, measured against the model's limits and the chosen band, and
 * reported through messages. The edits stay in the grid until OK copies them into theTestFre(),
 * whose arrays are indexed by channel number. Any way of closing after an edit shows the mismatch
 * reminder, while theAll().Modified is left alone.
 */
#include "settings/TestFrequencyDialog.h"
#include "codeplug/ModelCatalog.h"

#include "locale/ProgramFolderTest.h"
#include "messages/MessageTable.h"
#include "support/ScriptedMsgBox.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

namespace {

const QString Reminder = QStringLiteral("Test Frequency mismatch.\nExecute read data from radio or write to radio.");

class TestFrequencyDialogTest : public ProgramFolderTest {
protected:
    // UHF model 6641, whose limits are 300 to 650 MHz, with the band 400 to 470 MHz. The entry
    // cases below rest on these edges.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        SetCurrentModel(theAll(), *theMacList().FindByCode("6641"));
        ASSERT_TRUE(SetBand(theAll(), "400 - 470MHz"));
    }

    // Types into a cell through its editor and presses Enter.
    static void TypeIntoCell(TfTestFrequency& dialog, int row, int column, const QString& keys)
    {
        QTableWidget* grid = dialog.gvData;
        grid->setCurrentCell(row, column);
        grid->editItem(grid->item(row, column));
        // The open editor is the line edit inside the grid's viewport. An editor left from an
        // earlier cell is deleted by the DeferredDelete step below, so it cannot be found here
        // instead.
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->clear();
        QTest::keyClicks(editor, keys);
        QTest::keyClick(editor, Qt::Key_Return);
        // Deleted editors are only removed when deferred deletes are delivered, which the test
        // loop does not do by itself.
        QApplication::processEvents();  // the grid commits the entry in a queued call
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QString Cell(const TfTestFrequency& dialog, int row, int column)
    {
        return dialog.gvData->item(row, column)->text();
    }

    ScriptedMsgBox messages;
};

// Rows 1 to 6 hold default pairs and rows 7 to 16 are blank. The number column can't be edited.
// Closing without an entry shows nothing.
TEST_F(TestFrequencyDialogTest, FreshStartShowsTheDefaultPairs)
{
    TfTestFrequency dialog;
    dialog.show();
    ASSERT_EQ(dialog.gvData->rowCount(), 16);
    EXPECT_EQ(Cell(dialog, 0, 1), "460.05000");
    EXPECT_EQ(Cell(dialog, 0, 2), "460.10000");
    EXPECT_EQ(Cell(dialog, 5, 1), "460.40000");
    for (int row = 0; row < 16; ++row) {
        EXPECT_EQ(Cell(dialog, row, 0), QString::number(row + 1));
        EXPECT_FALSE(dialog.gvData->item(row, 0)->flags() & Qt::ItemIsEditable);
        if (row >= 6) {
            EXPECT_EQ(Cell(dialog, row, 1), "");
            EXPECT_EQ(Cell(dialog, row, 2), "");
        }
    }
    dialog.btnCancel->click();
    EXPECT_TRUE(messages.Shown().empty()) << "no reminder without an entry";
}

TEST_F(TestFrequencyDialogTest, EntriesFollowTheLimitRuleAndOkStoresThem)
{
    struct Case {
        int Row, Column;
        const char* Typed;
        QString Cell;
        std::vector<QString> Messages;
    };
    const TLanguage& language = theLanguage();
    // 700 is above the model's 650 top and is replaced by the band top, 470. 250 is below the 300
    // bottom and becomes the band bottom, 400. 480 is inside the model but outside the band, so it
    // is kept with a warning. 446.5 fits both and raises no message.
    const Case cases[] = {
        {6, 1, "700", "470.00000", {language.FreqReplaced.arg("700", "650", "470.00000")}},
        {6, 2, "250", "400.00000", {language.FreqReplaced.arg("250", "300", "400.00000")}},
        {7, 1, "480", "480.00000", {language.OutRange}},
        {7, 2, "446.5", "446.50000", {}},
        {0, 1, "", "", {}},                              // emptied
        {0, 2, ".", "460.10000", {language.ErrRange}},   // not a number: the cell keeps its text
        {1, 1, "4x4a6", "446.00000", {}},                // only digits and a point get in
        {1, 2, "446,25", "446.25000", {}},               // a comma is the point
    };
    TfTestFrequency dialog;
    dialog.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        messages.Clear();
        ASSERT_NO_FATAL_FAILURE(TypeIntoCell(dialog, c.Row, c.Column, QString::fromLatin1(c.Typed)));
        EXPECT_EQ(Cell(dialog, c.Row, c.Column), c.Cell);
        EXPECT_EQ(messages.Texts(), c.Messages);
    }
    // Row 6 is channel 7, hence index 7, and it is still blank in the table.
    EXPECT_EQ(theTestFre().RxFreq[7], "") << "nothing stored before OK";

    messages.Clear();
    theAll().Modified = false;
    dialog.btnOk->click();
    EXPECT_EQ(messages.Texts(), std::vector<QString>{Reminder});
    const TTestFre& table = theTestFre();
    EXPECT_EQ(table.RxFreq[7], "470.00000");
    EXPECT_EQ(table.TxFreq[7], "400.00000");
    EXPECT_EQ(table.RxFreq[8], "480.00000");
    EXPECT_EQ(table.TxFreq[8], "446.50000");
    // Row 0's emptied RX is stored as "", while its TX kept the old text after the rejected ".".
    EXPECT_EQ(table.RxFreq[1], "");
    EXPECT_EQ(table.TxFreq[1], "460.10000");
    EXPECT_EQ(table.RxFreq[2], "446.00000");
    EXPECT_EQ(table.TxFreq[6], "460.40000");
    // Storing test frequencies does not mark the codeplug modified.
    EXPECT_FALSE(theAll().Modified);
}

// The reminder comes whether the dialog is cancelled, closed from its title bar or dismissed with
// Escape, and each time the stored channel 4 keeps its default.
TEST_F(TestFrequencyDialogTest, ClosingAfterAnEntryRemindsWhicheverWayButOnlyOkStores)
{
    const std::pair<const char*, std::function<void(TfTestFrequency&)>> closings[] = {
        {"Cancel", [](TfTestFrequency& d) { d.btnCancel->click(); }},
        {"close box", [](TfTestFrequency& d) { d.close(); }},
        {"Escape", [](TfTestFrequency& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const auto& [how, close] : closings) {
        SCOPED_TRACE(how);
        TfTestFrequency dialog;
        dialog.show();
        ASSERT_NO_FATAL_FAILURE(TypeIntoCell(dialog, 3, 1, "455"));
        messages.Clear();
        close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].Text, Reminder);
        EXPECT_EQ(messages.Shown()[0].Caption, theLanguage().Confirmation);
        EXPECT_EQ(theTestFre().RxFreq[4], "460.00000");
    }
}

TEST_F(TestFrequencyDialogTest, TranslationRelabelsTheTitlesAndTheReminder)
{
    // Header entries gvData.1 to gvData.3 name columns 0 to 2. Label1 supplies the reminder text,
    // and its "#10#13" pair becomes a single line break in the message.
    WriteProgramFile(QStringLiteral("Chinese.Ini"),
                     QStringLiteral("[fTestFrequency]\nfTestFrequency.Caption=测试频率\ngvData.1=信道\n"
                                    "gvData.2=接收[MHz]\ngvData.3=发射[MHz]\n"
                                    "Label1.Caption=频率不一致。#10#13请读取或写入。\n"));
    UseLanguage(QStringLiteral("Chinese"), 1);
    TfTestFrequency dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "测试频率");
    QStringList titles;
    for (int column = 0; column < 3; ++column)
        titles << dialog.gvData->horizontalHeaderItem(column)->text();
    EXPECT_EQ(titles, QStringList({"信道", "接收[MHz]", "发射[MHz]"}));
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(dialog, 0, 1, "455"));
    messages.Clear();
    dialog.btnCancel->click();
    EXPECT_EQ(messages.Texts(), std::vector<QString>{"频率不一致。\n请读取或写入。"});
}

} // namespace
