// A history that goes while steps are left on it, as when the program closes with unsaved changes.
#include "codeplug/EditHistory.h"

#include "support/FreshState.h"

class EditHistoryLifetimeTest : public FreshStateTest {};

TEST_F(EditHistoryLifetimeTest, GoingWithStepsLeftNeitherSignalsNorTouchesTheModifiedFlag)
{
    ASSERT_NO_FATAL_FAILURE(UseModel("K-640(UHF)", "450 - 470MHz"));
    auto history = std::make_unique<TEditHistory>();
    {
        TEditStep step;
        theFun().Squelch = theFun().Squelch == 9 ? 1 : 9;
    }
    ASSERT_EQ(history->Stack().count(), 1);
    ASSERT_TRUE(theAll().Modified);

    int changes = 0;
    QObject::connect(history.get(), &TEditHistory::Changed, [&changes] { ++changes; });
    history.reset();

    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(theAll().Modified);
    EXPECT_EQ(TEditHistory::Active(), nullptr);
}
