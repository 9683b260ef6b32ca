/*
 * These tests drive a TToneBox, an editable combo box for tones, with Qt test events for keys, the
 * wheel, a double-click and F2. A ScriptedMsgBox records messages and a QSignalSpy counts
 * toneEntered. The box is shown and focused before each test. TakeTone turns typed text into a
 * tone by the tone rule; for text that names no tone, it restores the tone held and shows one
 * error. The tone picker dialog is answered by handlers registered with WhenDialogShows before the
 * event that opens it. A plain QComboBox passed to KeepStill is checked for the same wheel
 * behaviour.
 */
#include "channels/ToneBox.h"

#include "locale/ListGuard.h"
#include "channels/ToneOptionDialog.h"
#include "messages/MessageTable.h"
#include "support/FreshState.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMsgBox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

class ToneBoxTest : public FreshStateTest {
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        box.show();
        // The box must be exposed and focused, because the wheel only steps a focused box and key
        // clicks go to its line edit.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        box.setFocus();
    }

    void Wheel(QWidget* target)
    {
        // An angle delta of -120 is one notch down, which steps the same way as Down.
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }

    ScriptedMsgBox messages;
    TToneBox box;
    QSignalSpy entered{&box, &TToneBox::toneEntered};
};

TEST_F(ToneBoxTest, TypedTextReachesTheToneRuleAsTyped)
{
    EXPECT_EQ(box.count(), 205);
    EXPECT_EQ(box.NoneText(), "None");
    EXPECT_EQ(box.completer(), nullptr);
    struct Case { const char* keys; const char* shown; const char* tone; };
    // Characters that cannot be in a tone are dropped while typing, so "D0x2,3 n" shows "D023n".
    // TakeTone then gives the codec's form "D023N", and "5" becomes "30.0". Empty text gives ""
    // and the box shows NoneText.
    const Case cases[] = {
        {"88", "88", "88.0"},            // no completion to "88.5"
        {"D0x2,3 n", "D023n", "D023N"},  // only a tone's characters; the codec's capital letter
        {"d23n", "d23n", "D023N"},
        {"5", "5", "30.0"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        box.lineEdit()->selectAll();
        // Selecting everything and deleting it gives each case an empty edit to type into.
        QTest::keyClick(box.lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(box.lineEdit(), c.keys);
        EXPECT_EQ(box.currentText(), c.shown);
        // Cleared after typing, so only the Return press is counted.
        entered.clear();

        QTest::keyClick(box.lineEdit(), Qt::Key_Return);

        EXPECT_EQ(entered.count(), 1);
        EXPECT_TRUE(box.TakeTone());
        EXPECT_EQ(box.Tone(), c.tone);
        EXPECT_EQ(box.currentText(), *c.tone ? QString(c.tone) : box.NoneText());
    }
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(ToneBoxTest, TextThatNamesNoToneGivesWayToTheToneHeld)
{
    box.ShowTone("D754I");
    box.lineEdit()->selectAll();
    QTest::keyClicks(box.lineEdit(), "1.2.3");

    // "1.2.3" names no tone, so TakeTone fails, puts back the held D754I, and shows a single
    // ErrTone message carrying the typed text.
    EXPECT_FALSE(box.TakeTone());

    EXPECT_EQ(box.Tone(), "D754I");
    EXPECT_EQ(box.currentText(), "D754I");
    EXPECT_EQ(messages.Texts(), std::vector<QString>{theLanguage().ErrTone.arg("1.2.3")});

    // The text of the tone held is taken as it is, even where the rule would move it.
    messages.Clear();
    box.ShowTone("12.3");
    EXPECT_TRUE(box.TakeTone());
    EXPECT_EQ(box.Tone(), "12.3");
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(ToneBoxTest, ArrowsStepFromTheToneShownAndTheWheelOnlyWithTheFocus)
{
    box.ShowTone("67.0");
    QTest::keyClick(box.lineEdit(), Qt::Key_Down);
    // Down from 67.0 moves to the next list item, 69.3. Two Ups move back past 67.0 to "None" at
    // the top.
    EXPECT_EQ(box.currentText(), "69.3");
    QTest::keyClick(box.lineEdit(), Qt::Key_Up);
    QTest::keyClick(box.lineEdit(), Qt::Key_Up);
    EXPECT_EQ(box.currentText(), "None");
    // Each arrow step emits toneEntered once.
    EXPECT_EQ(entered.count(), 3);

    // The wheel over a box the user is not on changes nothing; over the focused one it steps.
    box.clearFocus();
    ASSERT_FALSE(box.hasFocus());
    // Sent both to the box and to its line edit, so that neither path steps the box without focus.
    for (QWidget* target : {static_cast<QWidget*>(&box), static_cast<QWidget*>(box.lineEdit())})
        Wheel(target);
    EXPECT_EQ(box.currentText(), "None");
    box.setFocus();
    Wheel(&box);
    // One notch down from "None" gives the first tone, 67.0.
    EXPECT_EQ(box.currentText(), "67.0");

    // The same for a fixed list kept still, which also picks an item by its first letter.
    QComboBox fixed;
    fixed.addItems({"Low", "High"});
    // On a QComboBox with KeepStill, the wheel without focus keeps index 0, while H, Up and End
    // still pick items.
    KeepStill(&fixed);
    fixed.show();
    Wheel(&fixed);
    EXPECT_EQ(fixed.currentIndex(), 0);
    fixed.setFocus();
    QTest::keyClick(&fixed, Qt::Key_H);
    EXPECT_EQ(fixed.currentIndex(), 1);
    QTest::keyClick(&fixed, Qt::Key_Up);
    EXPECT_EQ(fixed.currentIndex(), 0);
    QTest::keyClick(&fixed, Qt::Key_End);
    EXPECT_EQ(fixed.currentIndex(), 1);
}

TEST_F(ToneBoxTest, F2OpensTheTonePickerAsTheToolTipSays)
{
    EXPECT_EQ(box.toolTip(), theLanguage().TonePickerHint);
    EXPECT_TRUE(box.toolTip().contains("F2"));
    // Registered before the key press that opens the modal picker; the handler picks D645I from
    // the DCS-I table.
    WhenDialogShows<TfToneOption>([](TfToneOption* picker) {
        const QList<QTableWidgetItem*> found = picker->gvDcsI->findItems("D645I", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        picker->PickTone(picker->gvDcsI, found[0]->row(), found[0]->column());
    });

    QTest::keyClick(box.lineEdit(), Qt::Key_F2);

    EXPECT_EQ(box.currentText(), "D645I");
    EXPECT_EQ(entered.count(), 1);
}

TEST_F(ToneBoxTest, DoubleClickPicksFromTheTonePicker)
{
    WhenDialogShows<TfToneOption>([](TfToneOption* picker) {
        const QList<QTableWidgetItem*> found = picker->gvCtcss->findItems("229.1", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        picker->PickTone(picker->gvCtcss, found[0]->row(), found[0]->column());
    });

    QTest::mouseDClick(box.lineEdit(), Qt::LeftButton);

    EXPECT_EQ(box.currentText(), "229.1");
    EXPECT_EQ(entered.count(), 1);

    // Closing the picker without a tone changes nothing.
    WhenDialogShows<TfToneOption>([](TfToneOption* picker) { picker->reject(); });
    QTest::mouseDClick(box.lineEdit(), Qt::LeftButton);
    EXPECT_EQ(box.currentText(), "229.1");
    EXPECT_EQ(entered.count(), 1);
}

} // namespace
