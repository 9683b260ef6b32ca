/*
 * Checks how a typed test frequency is taken for the current model and band: the text that comes
 * back, the messages shown and their caption. It also checks how line-break marks in message text
 * become newlines.
 */
#include "settings/TestFrequencyEntry.h"

#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"
#include "messages/MessageTable.h"
#include "support/FreshState.h"
#include "support/ShownMessages.h"

namespace {

// Each test starts from fresh state with the model whose code is "6641" and its band set, so every
// limit in the cases below comes from that model and band.
class TestFrequencyEntryTest : public FreshStateTest {
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        SetCurrentModel(theAll(), *theMacList().FindByCode("6641"));  // 300 to 650 MHz
        ASSERT_TRUE(SetBand(theAll(), "400 - 470MHz"));
    }
    ScriptedMsgBox messages;
};

TEST_F(TestFrequencyEntryTest, EntriesPassTheLimitRuleAndGetFiveDecimals)
{
    struct Case {
        const char* Entered;
        std::optional<QString> Taken;
        std::vector<QString> Messages;
    };
    const TLanguage& language = theLanguage();
    // "700" is above the model's top of 650, so FreqReplaced names the entry, the limit and the
    // band top 470.00000 that replaces it. "480" lies inside the model but outside the band, so it
    // is kept and OutRange is shown. Blank or all-space text gives an empty result with no
    // message. Text that does not parse gives no value at all.
    const Case cases[] = {
        {"700", "470.00000", {language.FreqReplaced.arg("700", "650", "470.00000")}},
        {"250", "400.00000", {language.FreqReplaced.arg("250", "300", "400.00000")}},
        {"480", "480.00000", {language.OutRange}},
        {"446.5", "446.50000", {}},
        {"462.5626", "462.56260", {}},  // not moved onto the raster
        {"470", "470.00000", {}},
        {"", "", {}},
        {"  ", "", {}},
        {".", std::nullopt, {language.ErrRange}},
        {"4.4.4", std::nullopt, {language.ErrRange}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Entered);
        // Messages are cleared for each case, so the checks below see only the messages this entry
        // raised.
        messages.Clear();
        EXPECT_EQ(TestFrequencyEntryText(theAll(), QString::fromLatin1(c.Entered)), c.Taken);
        EXPECT_EQ(messages.Texts(), c.Messages);
        for (const TShownMessage& shown : messages.Shown())
            EXPECT_EQ(shown.Caption, language.Caution);
    }
}

TEST_F(TestFrequencyEntryTest, LineBreakMarksBecomeLineBreaks)
{
    EXPECT_EQ(WithLineBreaks("Test Frequency mismatch.#10#13Execute read"), "Test Frequency mismatch.\nExecute read");
    // "#13#10" after "a" and the lone "#10" after "b" each become one newline, as "#10#13" does
    // above, giving "a\nb\nc".
    EXPECT_EQ(WithLineBreaks("a#13#10b#10c"), "a\nb\nc");
}

} // namespace
