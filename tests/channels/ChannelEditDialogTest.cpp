/*
 * Drives the channel edit dialog TfBInfoEdit the way a user would, and checks both its widgets and
 * the grid row it edits. Each test calls Open, which builds the dialog on the fixture's table,
 * sets StartChannel and waits until the window is exposed. Input arrives as real key clicks, wheel
 * events and clicks, so focus, Tab and the way text is entered are tested along with the values.
 * ScriptedMsgBox records every message box, so a test can require that no warning appeared. The
 * stored channel 1 from StoredChannelTest reads back as RX 460.01250, TX 465.01250, decode 67.0,
 * encode D023N, low power, scan add on.
 */
#include "channels/ChannelEditDialog.h"

#include "channels/ChannelTable.h"
#include "channels/FrequencyField.h"
#include "channels/ToneBox.h"
#include "codeplug/CodeplugState.h"
#include "codeplug/GlobalState.h"
#include "messages/MessageTable.h"
#include "support/ChannelRows.h"
#include "support/FocusChain.h"
#include "support/StoredChannel.h"
#include "support/ScriptedMsgBox.h"
#include "support/Typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ChannelEditDialogTest : public StoredChannelTest {
protected:
    // Asserts inside a helper only leave the helper, so callers wrap Open in
    // ASSERT_NO_FATAL_FAILURE to stop the test when the window never appears.
    void Open(int channel)
    {
        dialog = std::make_unique<TfBInfoEdit>(table());
        dialog->StartChannel = channel;
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    // The tone-box overload hands typing to the box's line edit, so combo boxes and frequency
    // fields are both typed into through the same Type helper.
    static void Enter(QLineEdit* field, const QString& keys) { Type(field, keys); }
    static void Enter(TToneBox* box, const QString& keys) { Enter(box->lineEdit(), keys); }

    ScriptedMsgBox messages;
    // Declared after messages, so the dialog is destroyed first and anything it shows while
    // closing is still recorded.
    std::unique_ptr<TfBInfoEdit> dialog;
};

// Channel 3 starts empty: only the channel number and RX are usable, and the form shows defaults
// until a first RX frequency creates the channel.
TEST_F(ChannelEditDialogTest, EmptyChannelBecomesAChannelWithTheFirstRxFrequency)
{
    ASSERT_NO_FATAL_FAILURE(Open(3));
    EXPECT_EQ(dialog->sexd->value(), 3);
    // The spin box's maximum of 16 is the channel count of the K-640(UHF) model chosen by the
    // fixture.
    EXPECT_EQ(dialog->sexd->maximum(), 16);
    EXPECT_FALSE(dialog->pMain->isEnabled());
    EXPECT_TRUE(dialog->eReceive->isEnabled());
    EXPECT_EQ(dialog->eReceive->text(), "");
    EXPECT_EQ(dialog->cbQT->currentText(), "None");
    EXPECT_EQ(dialog->cbkz->currentText(), "Wide");
    EXPECT_EQ(dialog->cbfsgl->currentText(), "High");
    EXPECT_FALSE(dialog->chsmtj->isChecked());

    Enter(dialog->eReceive, "4a62,5626");  // letters are not taken; a comma is the point

    EXPECT_EQ(dialog->eReceive->text(), "462.56250");
    EXPECT_EQ(dialog->eSend->text(), "462.56250");
    EXPECT_TRUE(dialog->pMain->isEnabled());
    // The second row holds the stored values: "1" marks a held channel, power 1 is High, bandwidth
    // 0 is Wide, and the flag columns hold 1 for No.
    const TRowTexts expected{{"3", "462.56250", "462.56250", "None", "None", "High", "Wide", "No", "No", "No"},
                             {"1", "", "", "", "", "1", "0", "1", "1", "1"}};
    EXPECT_EQ(RowTexts(table(), 3), expected);
    EXPECT_TRUE(theAll().Modified);
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(ChannelEditDialogTest, EveryChangeLandsInTheRowAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(Open(1));
    EXPECT_EQ(dialog->cbDQT->currentText(), "D023N");
    EXPECT_TRUE(dialog->chsmtj->isChecked());
    EXPECT_EQ(dialog->cbfsgl->currentText(), "Low");

    // Lowercase is accepted and the stray "x" is dropped, so "d2x4n" becomes D024N in both the
    // list and the cell.
    Enter(dialog->cbDQT, "d2x4n");
    EXPECT_EQ(Fore(1, ColEncode), "D024N");
    EXPECT_EQ(dialog->cbDQT->currentText(), "D024N");

    // setCurrentIndex does not emit activated, so the signal is emitted by hand to reach the
    // dialog's handler for the decode tone.
    dialog->cbQT->setCurrentIndex(0);
    emit dialog->cbQT->activated(0);
    EXPECT_EQ(Fore(1, ColDecode), "None");

    dialog->chsmtj->click();
    EXPECT_EQ(Fore(1, ColScanAdd), "No");
    EXPECT_EQ(Back(1, ColScanAdd), "1");

    // The bandwidth list writes on a plain index change, with no activated signal.
    dialog->cbkz->setCurrentIndex(0);
    EXPECT_EQ(Fore(1, ColBandwidth), "Wide");
    EXPECT_EQ(Back(1, ColBandwidth), "0");

    Enter(dialog->eSend, "467.5625");
    EXPECT_EQ(Fore(1, ColTx), "467.56250");
    EXPECT_EQ(QApplication::focusWidget(), dialog->cbQT);

    // A new RX keeps the TX frequency.
    Enter(dialog->eReceive, "462.6");
    EXPECT_EQ(Fore(1, ColRx), "462.60000");
    EXPECT_EQ(Fore(1, ColTx), "467.56250");

    // No TX: no encode tone either.
    Enter(dialog->cbDQT, "100");
    Enter(dialog->eSend, "");
    EXPECT_EQ(Fore(1, ColTx), "");
    EXPECT_EQ(Fore(1, ColEncode), "None");
    EXPECT_EQ(dialog->cbDQT->currentText(), "None");
    EXPECT_TRUE(dialog->pMain->isEnabled());

    // No RX: no channel.
    Enter(dialog->eReceive, "");
    EXPECT_FALSE(table().HoldsChannel(1));
    EXPECT_EQ(Back(1, ColChannel), "");
    EXPECT_FALSE(dialog->pMain->isEnabled());
    EXPECT_EQ(dialog->eSend->text(), "");
    EXPECT_EQ(dialog->cbQT->currentText(), "None");
    EXPECT_FALSE(dialog->chpppy->isChecked());
    EXPECT_EQ(dialog->cbfsgl->currentText(), "Low");  // the power stays as shown
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(ChannelEditDialogTest, FrequencyThatIsNotANumberIsReportedAndGivesWayToTheRow)
{
    ASSERT_NO_FATAL_FAILURE(Open(1));
    const TRowTexts before = RowTexts(table(), 1);

    // Neither "462..5" nor "." parses, so each gives one ErrRange message and the fields go back
    // to what row 1 holds.
    Enter(dialog->eReceive, "462..5");
    Enter(dialog->eSend, ".");

    EXPECT_EQ(messages.Texts(), (std::vector<QString>{theLanguage().ErrRange, theLanguage().ErrRange}));
    EXPECT_EQ(messages.Shown()[0].Caption, theLanguage().Caution);
    EXPECT_EQ(RowTexts(table(), 1), before);
    EXPECT_EQ(dialog->eReceive->text(), "460.01250");
    EXPECT_EQ(dialog->eSend->text(), "465.01250");

    // Beyond the model the band edge takes its place, with its warning.
    messages.Clear();
    Enter(dialog->eSend, "700");
    // 700 is past 650, so 470.00000 is stored; the message carries the typed text, 650 and the
    // replacement.
    EXPECT_EQ(messages.Texts(), std::vector<QString>{theLanguage().FreqReplaced.arg("700", "650", "470.00000")});
    EXPECT_EQ(Fore(1, ColTx), "470.00000");
}

TEST_F(ChannelEditDialogTest, AnotherChannelNumberShowsWhatTheGridHoldsAndWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Open(1));
    // On empty channel 2 the panel is disabled. Channel 1 is then changed straight in the grid,
    // and Modified and the dataChanged spy are reset so any write caused by switching back would
    // show up.
    dialog->sexd->setValue(2);
    // Meanwhile the grid changes channel 1.
    table().SetForeText(1, ColRx, "455");
    table().ComBoxSetData(1, ColEncode, 0, "D754I");
    theAll().Modified = false;
    QSignalSpy changes(&table(), &QAbstractItemModel::dataChanged);

    EXPECT_FALSE(dialog->pMain->isEnabled());
    dialog->sexd->setValue(1);

    EXPECT_EQ(dialog->eReceive->text(), "455.00000");
    EXPECT_EQ(dialog->cbDQT->currentText(), "D754I");
    EXPECT_TRUE(dialog->pMain->isEnabled());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(theAll().Modified);

    // A typed number beyond the channels is held to the nearer limit.
    struct Case { const char* typed; int shown; };
    // Cases: typing 99 clamps to 16, 0 clamps to 1, and 12 is taken as typed.
    for (const Case& c : {Case{"99", 16}, Case{"0", 1}, Case{"12", 12}}) {
        dialog->sexd->setFocus();
        dialog->sexd->selectAll();
        QTest::keyClicks(dialog->sexd, c.typed);
        QTest::keyClick(dialog->sexd, Qt::Key_Return);
        EXPECT_EQ(dialog->sexd->value(), c.shown) << c.typed;
    }
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(ChannelEditDialogTest, TypingAChannelNumberReplacesTheOneShown)
{
    ASSERT_NO_FATAL_FAILURE(Open(1));
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    ASSERT_EQ(QApplication::focusWidget(), dialog->sexd);

    // The spin box has the focus on opening, so one digit replaces the 1 shown instead of making
    // 15, and Tab commits it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

    EXPECT_EQ(dialog->sexd->value(), 5);
}

TEST_F(ChannelEditDialogTest, ClosingEntersWhatIsStillBeingTyped)
{
    ASSERT_NO_FATAL_FAILURE(Open(1));
    dialog->cbQT->lineEdit()->selectAll();
    // The keys go only into the line edit; nothing is entered yet, so the cell still holds 67.0.
    QTest::keyClicks(dialog->cbQT->lineEdit(), "88");
    EXPECT_EQ(Fore(1, ColDecode), "67.0");

    // reject enters the pending text as it stands: 88 becomes 88.0 and is not completed to a list
    // entry such as 88.5.
    dialog->reject();

    EXPECT_EQ(Fore(1, ColDecode), "88.0");  // no completion to "88.5"
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ChannelEditDialogTest, AFocusedListStepsAndPicksByLetterTheWheelOnlyWhereTheFocusIs)
{
    ASSERT_NO_FATAL_FAILURE(Open(1));
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    const auto wheel = [](QWidget* target) {
        // One downward notch: an angle delta of -120 at a point inside the widget.
        QWheelEvent turn(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &turn);
    };

    // Scrolling over the lists while the focus is in RX changes none of them.
    dialog->eReceive->setFocus();
    const TRowTexts before = RowTexts(table(), 1);
    for (QWidget* list : std::initializer_list<QWidget*>{dialog->cbQT->lineEdit(), dialog->cbDQT, dialog->cbkz, dialog->cbfsgl})
        wheel(list);
    EXPECT_EQ(RowTexts(table(), 1), before);

    // Letters typed in quick succession search together: one letter per list here.
    struct Case { QComboBox* list; Qt::Key key; int column; const char* shown; };
    // Cases run in order on channel 1, each starting from what the one before left: W picks Wide,
    // Down then moves to Narrow, H picks High, Up then moves to Low.
    const Case cases[] = {
        {dialog->cbkz, Qt::Key_W, ColBandwidth, "Wide"},     {dialog->cbfsgl, Qt::Key_H, ColPower, "High"},
        {dialog->cbkz, Qt::Key_Down, ColBandwidth, "Narrow"}, {dialog->cbfsgl, Qt::Key_Up, ColPower, "Low"},
        {dialog->cbDQT, Qt::Key_Down, ColEncode, "D025N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.list->objectName().toStdString() << " key " << c.key);
        c.list->setFocus();
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(c.list->currentText(), c.shown);
        EXPECT_EQ(Fore(1, c.column), c.shown);
    }
    // With the focus on the bandwidth list a wheel down leaves it at Narrow, and a wheel up moves
    // it back to Wide.
    dialog->cbkz->setFocus();
    wheel(dialog->cbkz);
    EXPECT_EQ(Fore(1, ColBandwidth), "Narrow");
    QWheelEvent up(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(dialog->cbkz, &up);
    EXPECT_EQ(Fore(1, ColBandwidth), "Wide");
}

TEST_F(ChannelEditDialogTest, TabGoesThroughTheFormFromTopToBottom)
{
    ASSERT_NO_FATAL_FAILURE(Open(1));
    // TabOrder is started from sexd and given a count of 12, and the list it returns ends back at
    // sexd, so the chain closes on itself.
    EXPECT_EQ(TabOrder(dialog.get(), dialog->sexd, 12),
              (QStringList{"sexd", "eReceive", "eSend", "cbQT", "cbDQT", "cbkz", "cbfsgl", "chsmtj", "chpppy",
                           "chfm", "btnClose", "sexd"}));

    // Without a channel the panel's controls are passed over.
    dialog->sexd->setValue(2);
    // On empty channel 2 only the channel number, RX and Close take the focus.
    EXPECT_EQ(TabOrder(dialog.get(), dialog->sexd, 4), (QStringList{"sexd", "eReceive", "btnClose", "sexd"}));
}

TEST_F(ChannelEditDialogTest, TabEntersWhatWasTypedBeforeTheFocusMoves)
{
    // An empty channel: TX is still disabled while its first RX frequency is being typed.
    ASSERT_NO_FATAL_FAILURE(Open(2));
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    dialog->eReceive->setFocus();
    QTest::keyClicks(dialog->eReceive, "462.5625");
    // Tab enters the RX text before the focus moves, which creates the channel and enables eSend
    // in time to receive the focus.
    QTest::keyClick(dialog->eReceive, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog->eSend);
    EXPECT_EQ(Fore(2, ColRx), "462.56250");

    // Entering TX hands the focus to the decode tone; Tab does not move it on once more.
    QTest::keyClick(dialog->eSend, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog->eSend, "467.5625");
    QTest::keyClick(dialog->eSend, Qt::Key_Tab);
    EXPECT_TRUE(dialog->cbQT->hasFocus());
    EXPECT_EQ(Fore(2, ColTx), "467.56250");

    // Backtab enters too, and goes back.
    dialog->eReceive->setFocus();
    QTest::keyClick(dialog->eReceive, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog->eReceive, "462.6");
    QTest::keyClick(dialog->eReceive, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(dialog->sexd->hasFocus());
    EXPECT_EQ(Fore(2, ColRx), "462.60000");
}

} // namespace
