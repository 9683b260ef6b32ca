/*
 * These tests cover SetColumnValue, which sets one column's value on the selected rows of the
 * channel table and reports a refusal, the rows changed, the rows kept, the rows outside the
 * model's limits, and whether a Tx left the band. The fixture stores three channels in a fresh
 * document and clears Modified. The cases of the first test then run in sequence on one table, so
 * each case depends on what the previous one left. Further tests cover refusals that leave
 * everything as it was, a Tx outside the band, one undo step per set, and OffsetText, which turns
 * a typed Tx into an offset.
 */
#include "channels/SetColumnValue.h"

#include "channels/ChannelTable.h"
#include "codeplug/CodeplugState.h"
#include "codeplug/EditHistory.h"
#include "codeplug/GlobalState.h"
#include "document/Document.h"
#include "support/FreshState.h"

#include <gtest/gtest.h>

namespace {

class SetColumnValueTest : public FreshDocumentTest {
protected:
    void SetUp() override
    {
        FreshDocumentTest::SetUp();
        // 1 and 4 transmit, 2 is empty, 3 only receives.
        table().StoreChannel(1, {462.5625, 467.5625, "", "D023N", 1, 0, 0, 1, 1});
        // Channel 3 has Tx -1.0, which makes it receive only.
        table().StoreChannel(3, {460.00625, -1.0, "67.0", "", 0, 1, 0, 1, 0});
        table().StoreChannel(4, {451.0, 451.0, "", "", 0, 0, 1, 1, 1});
        // Cleared so that each test sees only the Modified flag set by the call it makes.
        theAll().Modified = false;
    }
    static TChannelTable& table() { return theChannels(); }
    // Reads the shown Fore texts of channels 1 to 4; the empty channel 2 gives "".
    static QStringList Column(int column)
    {
        QStringList texts;
        for (int channel = 1; channel <= 4; ++channel)
            texts.append(table().Cell(channel, column).Fore);
        return texts;
    }
};

TEST_F(SetColumnValueTest, EveryColumnTakesItsValueOnTheSelectedProgrammedChannels)
{
    struct Case {
        const char* Name;
        TColumnValue Value;
        QList<int> Selected;
        QStringList After;  // the column's texts, channels 1 to 4
        QList<int> Changed;
        QList<int> Kept;
    };
    // A Tx value is an offset from each row's Rx. For "+5", channel 3 gets 460.00625 + 5 =
    // 465.00625, while channel 1 already sits at 467.5625 and does not change. "0.0012" gives
    // 451.0012, which snaps to 451.00000, and "0.0011" then lands on the same value, so nothing
    // changes. Channel 3 is Kept only while it has no Tx, and once the "+5" case gives it one, it
    // accepts the encode. The empty channel 2 is never in Changed or Kept.
    const Case cases[] = {
        {"encode needs a TX", {ColEncode, "d754i", 0}, {1, 3, 4}, {"D754I", "", "None", "D754I"}, {1, 4}, {3}},
        {"TX at +5 MHz", {ColTx, "+5", 0}, {1, 2, 3, 4}, {"467.56250", "", "465.00625", "456.00000"}, {3, 4}, {}},
        {"TX with a comma, below", {ColTx, "-0,6", 0}, {1, 4}, {"461.96250", "", "465.00625", "450.40000"}, {1, 4}, {}},
        {"TX on the raster", {ColTx, "0.0012", 0}, {4}, {"461.96250", "", "465.00625", "451.00000"}, {4}, {}},
        {"TX the same", {ColTx, "0.0011", 0}, {4}, {"461.96250", "", "465.00625", "451.00000"}, {}, {}},
        {"decode tone normalised", {ColDecode, " 67 ", 0}, {1, 3, 4}, {"67.0", "", "67.0", "67.0"}, {1, 4}, {}},
        {"decode none", {ColDecode, "", 0}, {3}, {"67.0", "", "None", "67.0"}, {3}, {}},
        {"encode once it transmits", {ColEncode, "", 0}, {3}, {"D754I", "", "None", "D754I"}, {}, {}},
        {"power", {ColPower, "", 1}, {3, 4}, {"High", "", "High", "High"}, {3, 4}, {}},
        {"bandwidth", {ColBandwidth, "", 1}, {1, 2, 4}, {"Narrow", "", "Narrow", "Narrow"}, {1, 4}, {}},
        {"scan add", {ColScanAdd, "", 1}, {1}, {"No", "", "Yes", "No"}, {1}, {}},
        {"beat shift", {ColBeatShift, "", 0}, {1, 3}, {"Yes", "", "Yes", "No"}, {1, 3}, {}},
        {"busy lockout", {ColBusyLockout, "", 0}, {4}, {"No", "", "Yes", "Yes"}, {4}, {}},
    };
    // Each case starts from the table the one before left: the rows of a real session.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        theAll().Modified = false;
        const TSetValueOutcome outcome = SetColumnValue(table(), theAll(), c.Selected, c.Value);
        EXPECT_EQ(outcome.Refusal, TSetRefusal::None);
        EXPECT_EQ(Column(c.Value.Column), c.After);
        EXPECT_EQ(outcome.Changed, c.Changed);
        EXPECT_EQ(outcome.Kept, c.Kept);
        // Modified is set only when at least one row changed.
        EXPECT_EQ(theAll().Modified, !c.Changed.isEmpty());
        EXPECT_FALSE(table().HoldsChannel(2));
    }
}

TEST_F(SetColumnValueTest, AValueThatCannotBeSetChangesNothing)
{
    // Channel 1's Tx becomes the model maximum plus 1 MHz. Channel 3 lands 1.55625 MHz below the
    // maximum and channel 4 10.5625 MHz below, so only channel 1 is outside, yet the whole set is
    // refused.
    const double beyond = theAll().ModelMaxFreq - 462.5625 + 1.0;  // channel 1 leaves the limits
    struct Case {
        const char* Name;
        TColumnValue Value;
        TSetRefusal Refusal;
        QList<int> Outside;
    };
    const Case cases[] = {
        {"RX", {ColRx, "462.5", 0}, TSetRefusal::NoColumn, {}},
        {"Channel No.", {ColChannel, "1", 0}, TSetRefusal::NoColumn, {}},
        {"no such item", {ColPower, "", 2}, TSetRefusal::NoColumn, {}},
        {"no tone", {ColDecode, "68.1x", 0}, TSetRefusal::NotATone, {}},
        {"offset in words", {ColTx, "five", 0}, TSetRefusal::NotAnOffset, {}},
        {"offset not finite", {ColTx, "inf", 0}, TSetRefusal::NotAnOffset, {}},
        {"TX beyond the limits", {ColTx, QString::number(beyond, 'f', 4), 0}, TSetRefusal::OutsideLimits, {1}},
    };
    // Taken once; every refusal must leave all rows equal to it.
    const std::vector<TRowCells> before = table().Rows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSetValueOutcome outcome = SetColumnValue(table(), theAll(), {1, 3, 4}, c.Value);
        EXPECT_EQ(outcome.Refusal, c.Refusal);
        EXPECT_EQ(outcome.Outside, c.Outside);
        EXPECT_TRUE(outcome.Changed.isEmpty());
        EXPECT_EQ(table().Rows(), before);
        EXPECT_FALSE(theAll().Modified);
    }
}

TEST_F(SetColumnValueTest, ATxOutsideTheBandIsSetAndSaid)
{
    ASSERT_GT(theAll().ModelMaxFreq, theAll().BandMaxFreq);
    // Halfway between the band's top and the model's top: inside the model but outside the band,
    // so the value is set and flagged.
    const double offset = (theAll().BandMaxFreq + theAll().ModelMaxFreq) / 2 - 462.5625;
    const TSetValueOutcome outcome =
        SetColumnValue(table(), theAll(), {1}, {ColTx, QString::number(offset, 'f', 5), 0});
    EXPECT_EQ(outcome.Refusal, TSetRefusal::None);
    EXPECT_TRUE(outcome.OutsideBand);
    EXPECT_EQ(outcome.Changed, QList<int>{1});
}

TEST_F(SetColumnValueTest, ASetIsOneUndoStep)
{
    const std::vector<TRowCells> before = table().Rows();
    {
        // The set runs inside the scope of one TEditStep, so the single Undo below must restore
        // all three rows together.
        TEditStep step(&document->History());
        SetColumnValue(table(), theAll(), {1, 3, 4}, {ColPower, "", 0});
    }
    EXPECT_EQ(Column(ColPower), (QStringList{"Low", "", "Low", "Low"}));
    document->History().Undo();
    EXPECT_EQ(table().Rows(), before);
    document->History().Redo();
    EXPECT_EQ(Column(ColPower), (QStringList{"Low", "", "Low", "Low"}));
}

TEST(OffsetTextTest, ATypedTxBecomesItsOffsetFromTheRx)
{
    // 467.5625 - 462.5625 gives five decimals, a lower Tx gives a minus sign, and text that is not
    // a number gives an empty text.
    EXPECT_EQ(OffsetText(462.5625, "467.5625"), "5.00000");
    EXPECT_EQ(OffsetText(462.5625, "462.0"), "-0.56250");
    EXPECT_EQ(OffsetText(462.5625, "abc"), "");
}

} // namespace
