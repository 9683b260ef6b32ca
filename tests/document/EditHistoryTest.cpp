// The undo history without any window: steps, undo and redo, and the modified mark that follows
// the clean state through them.
#include "codeplug/EditHistory.h"
#include "channels/ChannelTable.h"
#include "codeplug/ModelCatalog.h"

#include "document/Document.h"
#include "support/FreshState.h"

namespace {

class DocumentHistoryTest : public FreshDocumentTest {
protected:
    // One step that sets the squelch level.
    static void SetSquelch(TEditHistory& history, int level)
    {
        TEditStep step(history);
        theFun().Squelch = level;
    }
};

} // namespace

TEST_F(DocumentHistoryTest, ModifiedFollowsTheCleanStateThroughUndoRedoAndNewSteps)
{
    TEditHistory history(*document);
    history.Clear();
    SetSquelch(history, 1);
    SetSquelch(history, 2);
    ASSERT_EQ(history.StepCount(), 2);
    EXPECT_TRUE(document->Modified());

    history.MarkClean();  // saved with squelch 2
    EXPECT_FALSE(document->Modified());
    history.Undo();
    EXPECT_EQ(theFun().Squelch, 1);
    EXPECT_TRUE(document->Modified());
    history.Redo();
    EXPECT_EQ(theFun().Squelch, 2);
    EXPECT_FALSE(document->Modified()) << "back at the saved codeplug";

    // A new step after an undo drops the saved state from the history: no undo or redo reaches it.
    history.Undo();
    SetSquelch(history, 7);
    EXPECT_EQ(history.StepCount(), 2);
    EXPECT_FALSE(history.CanRedo());
    for (int i = 0; i < 2; ++i) {
        history.Undo();
        EXPECT_TRUE(document->Modified());
    }
    EXPECT_EQ(theFun().Squelch, TFun{}.Squelch);
    EXPECT_FALSE(history.CanUndo());
    history.Undo();  // nothing left: changes nothing
    EXPECT_EQ(theFun().Squelch, TFun{}.Squelch);
}

TEST_F(DocumentHistoryTest, UndoBringsBackTheWholeCodeplugAndAStepThatChangesNothingLeavesTheMark)
{
    TEditHistory history(*document);
    const TMacType* vhf = theMacList().FindByName("K-640(VHF)");
    ASSERT_NE(vhf, nullptr);
    TChannel channel;
    channel.Rx = 462.5625;
    channel.Decode = "D023N";
    theChannels().StoreChannel(4, channel);
    theEnMsg().Line1 = "UNIT 7";
    history.Clear();
    const TCodeplug before = document->Codeplug();
    {
        TEditStep step(history);
        TCodeplug other = EmptyCodeplug(*vhf, vhf->DefaultBand);
        other.Channels[0] = channel;
        other.Fun.Squelch = 2;
        document->Replace(other);
    }
    ASSERT_NE(document->Codeplug(), before);
    history.Undo();
    EXPECT_EQ(document->Codeplug(), before);
    EXPECT_EQ(theAll().ModelName, "K-640(UHF)");
    EXPECT_EQ(theChannels().ChannelCount(), before.ChannelCount());

    // Nothing changed, but the codeplug was already modified: the mark stays.
    history.Redo();
    ASSERT_TRUE(document->Modified());
    { TEditStep step(history); }
    EXPECT_TRUE(document->Modified());
    EXPECT_EQ(history.StepCount(), 1);
}

TEST_F(DocumentHistoryTest, GoingWithStepsLeftNeitherSignalsNorTouchesTheModifiedMark)
{
    auto history = std::make_unique<TEditHistory>(*document);
    SetSquelch(*history, theFun().Squelch == 9 ? 1 : 9);
    ASSERT_EQ(history->StepCount(), 1);
    ASSERT_TRUE(theAll().Modified);

    int changes = 0;
    QObject::connect(history.get(), &TEditHistory::Changed, [&changes] { ++changes; });
    history.reset();

    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(theAll().Modified);
}
