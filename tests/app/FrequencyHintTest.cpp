// While a frequency is typed into the grid, the status bar says what the model and band take.
#include "app/MainWindow.h"

#include "channels/Frequency.h"
#include "codeplug/GlobalState.h"
#include "messages/MessageTable.h"
#include "support/FreshState.h"
#include "support/ScriptedMsgBox.h"
#include "support/Typing.h"

#include <QStatusBar>
#include <QTest>

TEST(FrequencyHint, NamesTheModelItsLimitsAndTheBand)
{
    // The limits go in as 300.0 and 650.0 but show as "300" and "650", with no trailing decimals,
    // beside the model name and the band text.
    TALL all;
    all.ModelName = "K-640(UHF)";
    all.ModelMinFreq = 300.0;
    all.ModelMaxFreq = 650.0;
    all.BandText = "450 - 470MHz";
    EXPECT_EQ(FrequencyRangeHint(all), theLanguage().FreqRange.arg("K-640(UHF)", "300", "650", "450 - 470MHz"));
}

class FrequencyHintTest : public FreshStateTest {
protected:
    ScriptedMsgBox messages;
};

TEST_F(FrequencyHintTest, TheStatusBarShowsTheRangeWhileAFrequencyCellIsEdited)
{
    TfMainFrm window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QStatusBar* bar = window.statusBar();
    // The hint is built from the same global state the window uses, so the test names no model of
    // its own.
    const QString hint = FrequencyRangeHint(theAll());

    for (int column : {ColRx, ColTx}) {
        SCOPED_TRACE(column);
        // Only the TX pass types an RX into channel 1 first, since the loop runs RX before TX.
        if (column == ColTx)
            TypeIntoGridCell(*window.ChannelWindow(), 1, ColRx, "462.5625");  // TX opens on a channel
        QLineEdit* editor = OpenGridCellEditor(*window.ChannelWindow(), 1, column);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(bar->currentMessage(), hint);
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the next edit finds its own
        // Escape closes the editor, and its hint goes with it, leaving the status bar empty.
        EXPECT_EQ(bar->currentMessage(), QString());
    }
}
