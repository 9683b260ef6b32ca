/*
 * Tests TChannelEditor, the logic behind the channel edit dialog, directly against the fixture's
 * channel table, without widgets. LoadChannel picks a channel and copies its row into Form().
 * SetRx, SetTx, SetTone and SetItem each write one field back into the row, and the frequency
 * setters return whether the text was taken. After a change, ExpectFormMirrorsRow compares the
 * form with what the table reads back. ScriptedMsgBox records warnings and Modified on theAll()
 * records writes.
 */
#include "channels/ChannelEditor.h"

#include "channels/ChannelTable.h"
#include "codeplug/CodeplugState.h"
#include "codeplug/GlobalState.h"
#include "messages/MessageTable.h"
#include "support/ChannelRows.h"
#include "support/StoredChannel.h"
#include "support/ScriptedMsgBox.h"

#include <QSignalSpy>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

// An empty row shows only its channel number; every other front and back cell is empty.
const TRowTexts EmptyRow3{{"3", "", "", "", "", "", "", "", "", ""}, {"", "", "", "", "", "", "", "", "", ""}};

class ChannelEditorTest : public StoredChannelTest {
protected:
    void SetUp() override
    {
        StoredChannelTest::SetUp();
        // The editor is given the table and theAll(), so its writes show in the table's texts and
        // in theAll().Modified.
        editor = std::make_unique<TChannelEditor>(table(), theAll());
    }

    // The form shows exactly what the row holds.
    void ExpectFormMirrorsRow()
    {
        TChannel read;
        // Only a TChannelRead::Channel result counts as a held channel; field values are compared
        // only then.
        const bool holds = table().ReadChannel(editor->Channel(), read) == TChannelRead::Channel;
        EXPECT_EQ(editor->Form().HoldsChannel, holds);
        if (holds) {
            EXPECT_EQ(editor->Form().Values, read);
        }
    }

    ScriptedMsgBox messages;
    // Made once the fresh state exists.
    std::unique_ptr<TChannelEditor> editor;
};

TEST_F(ChannelEditorTest, RxIntoAnEmptyChannelMakesItWithTheFormsValues)
{
    editor->LoadChannel(3);
    EXPECT_FALSE(editor->Form().HoldsChannel);

    // 462.5626 is stored as 462.56250 and copied to TX, and the channel is made from the form's
    // defaults.
    EXPECT_TRUE(editor->SetRx("462.5626"));

    const TRowTexts expected{{"3", "462.56250", "462.56250", "None", "None", "High", "Wide", "No", "No", "No"},
                             {"1", "", "", "", "", "1", "0", "1", "1", "1"}};
    EXPECT_EQ(RowTexts(table(), 3), expected);
    // Rows are 0-based and Col constants 1-based: row 2, column ColTx - 1 is channel 3's TX cell,
    // which becomes editable once the channel exists.
    EXPECT_TRUE(table().flags(table().index(2, ColTx - 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(editor->Form().HoldsChannel);
    EXPECT_TRUE(theAll().Modified);
    EXPECT_TRUE(messages.Shown().empty());
    ExpectFormMirrorsRow();
}

TEST_F(ChannelEditorTest, NewChannelTakesThePowerOfTheChannelShownLast)
{
    // Loading empty channel 3 after channel 1 keeps power 0 (Low) in the form but resets bandwidth
    // and the tones.
    editor->LoadChannel(1);  // low power
    editor->LoadChannel(3);
    EXPECT_EQ(editor->Form().Values.Power, 0);
    EXPECT_EQ(editor->Form().Values.Bandwidth, 0);
    EXPECT_EQ(editor->Form().Values.Decode, "");

    editor->SetRx("455");

    EXPECT_EQ(Fore(3, ColPower), "Low");
    EXPECT_EQ(Fore(3, ColBandwidth), "Wide");
    EXPECT_EQ(Fore(3, ColScanAdd), "No");
}

TEST_F(ChannelEditorTest, NewRxKeepsAnExistingTxAndFillsAMissingOne)
{
    editor->LoadChannel(1);
    EXPECT_TRUE(editor->SetRx("462.5625"));
    EXPECT_EQ(Fore(1, ColRx), "462.56250");
    EXPECT_EQ(Fore(1, ColTx), "465.01250");
    EXPECT_EQ(Fore(1, ColDecode), "67.0");

    // With TX cleared, the next RX is copied into TX: 455 gives TX 455.00000.
    EXPECT_TRUE(editor->SetTx(""));
    EXPECT_TRUE(editor->SetRx("455"));
    EXPECT_EQ(Fore(1, ColTx), "455.00000");
    ExpectFormMirrorsRow();
}

TEST_F(ChannelEditorTest, ClearingTxDropsTheEncodeToneAndLeavesTheTxCellEmpty)
{
    editor->LoadChannel(1);

    // A blank string counts as empty; the form then holds Tx as -1.0, meaning no TX.
    EXPECT_TRUE(editor->SetTx(" "));

    EXPECT_EQ(Fore(1, ColTx), "");
    EXPECT_EQ(Fore(1, ColEncode), "None");
    EXPECT_EQ(Fore(1, ColDecode), "67.0");
    EXPECT_EQ(editor->Form().Values.Tx, -1.0);
    EXPECT_TRUE(table().HoldsChannel(1));
    ExpectFormMirrorsRow();
}

TEST_F(ChannelEditorTest, ClearingRxEmptiesTheRowAndResetsTheForm)
{
    table().StoreChannel(3, Stored);
    editor->LoadChannel(3);

    EXPECT_TRUE(editor->SetRx(""));

    EXPECT_EQ(RowTexts(table(), 3), EmptyRow3);
    EXPECT_FALSE(table().flags(table().index(2, ColTx - 1)) & Qt::ItemIsEditable);
    // The reset form keeps the stored power and sets the three flags to 1, the item for No.
    TChannelForm reset;
    reset.Values.Power = Stored.Power;
    reset.Values.ScanAdd = reset.Values.BeatShift = reset.Values.BusyLockout = 1;
    EXPECT_EQ(editor->Form(), reset);

    // Without a channel nothing below RX writes anything.
    theAll().Modified = false;
    // With no channel, SetTx refuses and SetTone and SetItem change nothing, so Modified stays
    // false.
    EXPECT_FALSE(editor->SetTx("455"));
    editor->SetTone(ColDecode, "67.0");
    editor->SetItem(ColScanAdd, 0);
    EXPECT_EQ(RowTexts(table(), 3), EmptyRow3);
    EXPECT_FALSE(theAll().Modified);
}

TEST_F(ChannelEditorTest, TypedFrequenciesAreCheckedSnappedOrRefused)
{
    struct Case { bool rx; const char* typed; const char* stored; QString message; bool taken; };
    // Worked cases: 462.563 is stored as 462.56000; 700 over the 650 limit becomes 470.00000; 480
    // is stored but warned with OutRange; TX 250 under 300 becomes 450.00000; 462.5549 becomes
    // 462.55000; non-numbers are refused with ErrRange.
    const Case cases[] = {
        {true, "462.563", "462.56000", {}, true},
        {true, "700", "470.00000", theLanguage().FreqReplaced.arg("700", "650", "470.00000"), true},
        {true, "480", "480.00000", theLanguage().OutRange, true},
        {false, "250", "450.00000", theLanguage().FreqReplaced.arg("250", "300", "450.00000"), true},
        {false, "462.5549", "462.55000", {}, true},
        // Not a number: reported, and the row and the form keep what they had.
        {true, "1.2.3", "460.01250", theLanguage().ErrRange, false},
        {false, ".", "465.01250", theLanguage().ErrRange, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Channel 1 is stored and loaded again for each case, so no case sees what the one before
        // wrote.
        table().StoreChannel(1, Stored);
        editor->LoadChannel(1);
        messages.Clear();
        const TChannelForm before = editor->Form();

        const bool taken = c.rx ? editor->SetRx(c.typed) : editor->SetTx(c.typed);

        EXPECT_EQ(Fore(1, c.rx ? ColRx : ColTx), c.stored);
        const std::vector<QString> expected = c.message.isEmpty() ? std::vector<QString>{}
                                                                  : std::vector<QString>{c.message};
        EXPECT_EQ(messages.Texts(), expected);
        EXPECT_EQ(taken, c.taken);
        if (!c.taken) {
            EXPECT_EQ(editor->Form(), before);
        }
        ExpectFormMirrorsRow();
    }
}

TEST_F(ChannelEditorTest, TonesAndListsLandInTheirCells)
{
    editor->LoadChannel(1);

    editor->SetTone(ColEncode, "D777N");
    editor->SetTone(ColDecode, "");
    editor->SetItem(ColScanAdd, FlagItem(false));
    editor->SetItem(ColPower, 1);

    EXPECT_EQ(Fore(1, ColEncode), "D777N");
    EXPECT_EQ(Fore(1, ColDecode), "None");
    EXPECT_EQ(Fore(1, ColScanAdd), "No");
    EXPECT_EQ(Back(1, ColScanAdd), "1");
    EXPECT_EQ(Fore(1, ColPower), "High");
    EXPECT_EQ(Back(1, ColPower), "1");
    EXPECT_EQ(Fore(1, ColBeatShift), "Yes");
    // The flag items are inverted: FlagItem(true) is 0 and FlagItem(false) is 1, which is why the
    // back cell for No holds "1".
    EXPECT_EQ(FlagItem(true), 0);
    ExpectFormMirrorsRow();
}

TEST_F(ChannelEditorTest, LoadingShowsWhatTheGridHoldsNowAndWritesNothing)
{
    editor->LoadChannel(1);
    editor->SetTone(ColDecode, "100.0");
    // Channel 1 is changed straight in the grid, so reloading must take the grid's new RX and
    // bandwidth along with the decode tone the editor set.
    table().SetForeText(1, ColRx, "455");
    table().ComBoxSetData(1, ColBandwidth, 0, "Wide");
    theAll().Modified = false;
    QSignalSpy changes(&table(), &QAbstractItemModel::dataChanged);

    editor->LoadChannel(2);
    EXPECT_FALSE(editor->Form().HoldsChannel);
    editor->LoadChannel(1);

    EXPECT_EQ(editor->Form().Values.Rx, 455.0);
    EXPECT_EQ(editor->Form().Values.Bandwidth, 0);
    EXPECT_EQ(editor->Form().Values.Decode, "100.0");
    ExpectFormMirrorsRow();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(theAll().Modified);
}

TEST_F(ChannelEditorTest, ChannelNumberIsHeldToTheTable)
{
    // Out-of-range numbers are clamped: 0 gives 1 and 99 gives 16, the model's channel count.
    editor->LoadChannel(0);
    EXPECT_EQ(editor->Channel(), 1);
    editor->LoadChannel(99);
    EXPECT_EQ(editor->Channel(), 16);
}

TEST_F(ChannelEditorTest, EveryChangeNotifiesItsRowOnce)
{
    // The changes run in this order on channel 1, so each acts on what the previous one left; RX
    // emptied comes last, as it removes the channel.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"RX", [this] { editor->SetRx("455"); }},
        {"TX", [this] { editor->SetTx("456"); }},
        {"TX emptied", [this] { editor->SetTx(""); }},
        {"tone", [this] { editor->SetTone(ColDecode, "67.0"); }},
        {"list", [this] { editor->SetItem(ColBandwidth, 0); }},
        {"RX emptied", [this] { editor->SetRx(""); }},
    };
    editor->LoadChannel(1);
    for (const auto& [name, change] : changes) {
        QSignalSpy spy(&table(), &QAbstractItemModel::dataChanged);
        change();
        ASSERT_EQ(spy.count(), 1) << name;
        // The one notification names index (0, 0), the first cell of channel 1's row.
        EXPECT_EQ(spy[0][0].toModelIndex(), table().index(0, 0)) << name;
    }
}

} // namespace
