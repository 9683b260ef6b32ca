/*
 * Tests the batch-edit dialog over the global channel table. It checks the start values, how typed
 * start frequencies are rounded, and that OK validates and then fills channels in one table change
 * with the dialog left open. It also checks that refused inputs show one message and write
 * nothing, and checks the Tab order. The fixture picks the UHF model and band before the dialog is
 * built, and ScriptedMsgBox records every message shown.
 */
#include "channels/BatchEditDialog.h"

#include "channels/ChannelTable.h"
#include "channels/FrequencyField.h"
#include "channels/ToneBox.h"
#include "codeplug/CodeplugState.h"
#include "codeplug/GlobalState.h"
#include "messages/MessageTable.h"
#include "support/ChannelRows.h"
#include "support/FocusChain.h"
#include "support/FreshState.h"
#include "support/ScriptedMsgBox.h"

#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The batch editor over the UHF model on band "450 - 470MHz" with empty channels.
class BatchEditDialogTest : public FreshStateTest {
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        // ASSERT_NO_FATAL_FAILURE makes a failed model choice stop SetUp, so no test runs against
        // the wrong model.
        ASSERT_NO_FATAL_FAILURE(UseModel("K-640(UHF)", "450 - 470MHz"));
        dialog = std::make_unique<TfBBatchEdit>(table(), nullptr);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    static TChannelTable& table() { return theChannels(); }
    // Fore is the text a cell shows for a channel and a column.
    static QString Fore(int channel, int column) { return table().Cell(channel, column).Fore; }

    // Types into a field as the user does, the old text replaced; Enter only when asked.
    static void Type(QLineEdit* field, const QString& keys, bool enter = true)
    {
        // Select-all then Backspace clears the old text first, so the keys are not inserted into
        // it. Without Enter, the text stays uncommitted until something else, such as OK, takes
        // it.
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, keys);
        if (enter)
            QTest::keyClick(field, Qt::Key_Return);
    }
    // findText gives -1 for an item that is not in the list, which leaves the box with no
    // selection instead of failing here.
    static void Choose(QComboBox* list, const QString& item) { list->setCurrentIndex(list->findText(item)); }

    ScriptedMsgBox messages;
    std::unique_ptr<TfBBatchEdit> dialog;
};

TEST_F(BatchEditDialogTest, TheRangeCaptionsAreNotCut)
{
    // The ampersand only marks the shortcut, so it is removed. The width must hold the sum of each
    // letter's advance.
    for (const QLabel* caption : {dialog->lFrom, dialog->lTo}) {
        const QString text = QString(caption->text()).remove('&');
        int letters = 0;
        for (const QChar letter : text)
            letters += caption->fontMetrics().horizontalAdvance(letter);
        EXPECT_GE(caption->width(), letters) << caption->objectName().toStdString();
    }
}

TEST_F(BatchEditDialogTest, OpensWithItsStartValues)
{
    EXPECT_EQ(dialog->eReceive->text(), "0.00000");
    EXPECT_EQ(dialog->eSend->text(), "0.00000");
    EXPECT_EQ(dialog->cbStep->currentText(), "25.0");
    EXPECT_EQ(dialog->cbStep->count(), 4);
    EXPECT_EQ(dialog->cbQT->currentText(), "None");
    EXPECT_EQ(dialog->cbDQT->currentText(), "None");
    EXPECT_EQ(dialog->cbkz->currentText(), "Wide");
    EXPECT_EQ(dialog->cbfsgl->currentText(), "High");
    for (QCheckBox* flag : {dialog->chsmtj, dialog->chpppy, dialog->chfm})
        EXPECT_FALSE(flag->isChecked());
    EXPECT_TRUE(dialog->rall->isChecked());
    EXPECT_TRUE(dialog->rasc->isChecked());
    // Both range ends stop at 16, the channel count the other tests fill.
    EXPECT_EQ(dialog->seTo->maximum(), 16);
    EXPECT_EQ(dialog->seFrom->maximum(), 16);

    // The From and To panel is enabled only while rOne is chosen.
    EXPECT_FALSE(dialog->pPd->isEnabled());
    dialog->rOne->click();
    EXPECT_TRUE(dialog->pPd->isEnabled());
    dialog->rall->click();
    EXPECT_FALSE(dialog->pPd->isEnabled());
}

TEST_F(BatchEditDialogTest, TypingIntoAFieldReplacesItsValue)
{
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // When the window is active, focus starts in the receive field.
    ASSERT_EQ(QApplication::focusWidget(), dialog->eReceive);

    // The field shows 0.00000, yet the typed keys replace it. Tab or Enter then commits the value
    // and shows it with five decimals.
    QTest::keyClicks(dialog->eReceive, "462.55");
    QTest::keyClick(dialog->eReceive, Qt::Key_Tab);
    QTest::keyClicks(dialog->eSend, "467.55");
    QTest::keyClick(dialog->eSend, Qt::Key_Return);

    EXPECT_EQ(dialog->eReceive->text(), "462.55000");
    EXPECT_EQ(dialog->eSend->text(), "467.55000");
}

TEST_F(BatchEditDialogTest, StartFrequenciesGoOntoTheRasterAsTheyAreEntered)
{
    // 462.563 comes out as 462.56000. In "7a00.0001" the letter is dropped and 700 is kept,
    // because nothing checks the value against the model at this point.
    Type(dialog->eReceive, "462.563");
    Type(dialog->eSend, "7a00.0001");  // beyond the model: no check here, and no message

    EXPECT_EQ(dialog->eReceive->text(), "462.56000");
    EXPECT_EQ(dialog->eSend->text(), "700.00000");
    EXPECT_TRUE(messages.Shown().empty());
    // Entering start values writes nothing to the table and does not mark the codeplug modified.
    EXPECT_FALSE(theAll().Modified);
    EXPECT_FALSE(table().HoldsChannel(1));
}

TEST_F(BatchEditDialogTest, OkFillsFromWhatTheDialogShowsAndCanBePressedAgain)
{
    Type(dialog->eReceive, "462.55");
    Type(dialog->eSend, "467.55");
    Choose(dialog->cbStep, "12.5");
    Choose(dialog->cbkz, "Narrow");
    Choose(dialog->cbfsgl, "Low");
    dialog->chpppy->click();
    dialog->rOne->click();
    dialog->seFrom->setValue(2);
    dialog->seTo->setValue(4);
    dialog->rdesc->click();
    // The lower-case "i" is shown upper-case once OK is pressed.
    Type(dialog->cbDQT->lineEdit(), "D023i");
    // A tone still being typed is entered by OK, through the tone rule.
    Type(dialog->cbQT->lineEdit(), "67", false);
    // Counts the table's change signals, so the check below can require one signal for the whole
    // run.
    QSignalSpy changes(&table(), &QAbstractItemModel::dataChanged);

    dialog->btnOk->click();

    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(dialog->cbQT->currentText(), "67.0");
    EXPECT_EQ(dialog->cbDQT->currentText(), "D023I");
    EXPECT_FALSE(table().HoldsChannel(1));
    EXPECT_FALSE(table().HoldsChannel(5));
    // Descending with a 12.5 kHz step from channel 2: channel 2 gets 462.55000, channel 3 gets
    // 462.53750, and channel 4 gets 462.52500; TX runs the same way from 467.55.
    const TRowTexts third{{"3", "462.53750", "467.53750", "67.0", "D023I", "Low", "Narrow", "No", "Yes", "No"},
                          {"1", "", "", "", "", "0", "1", "1", "0", "1"}};
    EXPECT_EQ(RowTexts(table(), 3), third);
    EXPECT_EQ(Fore(2, ColRx), "462.55000");
    EXPECT_EQ(Fore(4, ColTx), "467.52500");
    EXPECT_TRUE(theAll().Modified);
    // OK keeps the dialog open, so it can be pressed again.
    EXPECT_TRUE(dialog->isVisible());

    // Again, for all channels upwards, with Enter on the focused button.
    dialog->rall->click();
    dialog->rasc->click();
    dialog->btnOk->setFocus();
    // Enter on the focused OK button presses it.
    QTest::keyClick(dialog->btnOk, Qt::Key_Return);

    EXPECT_EQ(Fore(1, ColRx), "462.55000");
    EXPECT_EQ(Fore(3, ColRx), "462.57500");
    // The step is still 12.5 kHz: channel 16 = 462.55 + 15 × 0.0125 = 462.7375.
    EXPECT_EQ(Fore(16, ColRx), "462.73750");
    EXPECT_EQ(Fore(16, ColTx), "467.73750");
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(BatchEditDialogTest, RefusedInputsWriteNothing)
{
    struct Case { const char* name; std::function<void()> set; QString message; };
    // Each case leaves its inputs in the dialog for the next case. Messages are cleared after
    // set() runs, so only OK's message is counted.
    const Case cases[] = {
        {"From after To",
         [this] {
             Type(dialog->eReceive, "462.5");
             Type(dialog->eSend, "462.5");
             dialog->rOne->click();
             dialog->seFrom->setValue(5);
             dialog->seTo->setValue(3);
         },
         theLanguage().FChBigT},
        {"start beyond the model",
         [this] {
             dialog->seFrom->setValue(1);
             // Case one left rOne chosen with To at 3, and From = 1 now restores the order, so
             // only 651, above the UHF model's limit, is refused.
             Type(dialog->eSend, "651");
         },
         theLanguage().ErrRange},
        {"start not a number", [this] { Type(dialog->eReceive, "46..2", false); }, theLanguage().ErrRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        messages.Clear();

        dialog->btnOk->click();

        // Exactly one message, the expected one, for each refusal.
        EXPECT_EQ(messages.Texts(), std::vector<QString>{c.message});
        for (int channel = 1; channel <= 16; ++channel)
            EXPECT_FALSE(table().HoldsChannel(channel)) << channel;
        EXPECT_FALSE(theAll().Modified);
        EXPECT_TRUE(dialog->isVisible());
    }

    dialog->btnCancel->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(table().HoldsChannel(1));
}

TEST_F(BatchEditDialogTest, TabGoesThroughTheFormFromTopToBottom)
{
    // Starting from eReceive, 14 stops; rOne is not among them, since its group is one stop held
    // by the checked rall.
    EXPECT_EQ(TabOrder(dialog.get(), dialog->eReceive, 14),
              (QStringList{"eReceive", "eSend", "cbStep", "cbQT", "cbDQT", "cbkz", "cbfsgl", "chsmtj", "chpppy",
                           "chfm", "rall", "rasc", "btnOk", "btnCancel"}));
    // A radio group is one stop: the button last chosen.
    QTest::mouseClick(dialog->rOne, Qt::LeftButton);
    // Choosing rOne enables seFrom and seTo, so they join the chain right after it.
    EXPECT_EQ(TabOrder(dialog.get(), dialog->chfm, 6),
              (QStringList{"chfm", "rOne", "seFrom", "seTo", "rasc", "btnOk"}));
}

} // namespace
