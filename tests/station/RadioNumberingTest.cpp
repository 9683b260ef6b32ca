// The running number in a message line: padding, the run's width as the limit, and the templates
// a station refuses before it starts.
#include "station/RadioNumbering.h"

#include <gtest/gtest.h>

TEST(RadioNumberingTest, TheRunBecomesTheZeroPaddedNumberUntilItNoLongerFits)
{
    // The "###" run is three wide, so numbers are padded to three digits. The second argument
    // becomes the numbering's line and the third is the first number.
    const TNumberingParse parse = ParseRadioNumbering("UNIT ### A", 2, 7);
    ASSERT_TRUE(parse.Numbering);
    const TRadioNumbering& numbering = *parse.Numbering;
    EXPECT_EQ(numbering.Line, 2);
    EXPECT_EQ(numbering.LineFor(7), "UNIT 007 A");
    EXPECT_EQ(numbering.LineFor(999), "UNIT 999 A");
    // 1000 needs four digits, more than the run's three, so no line is made. A negative number
    // never gets a line either.
    EXPECT_EQ(numbering.LineFor(1000), std::nullopt);
    EXPECT_EQ(numbering.LineFor(-1), std::nullopt);
    // A run of one with first number 0 still writes 9 as a single digit.
    EXPECT_EQ(ParseRadioNumbering("#", 1, 0).Numbering->LineFor(9), "9");
}

TEST(RadioNumberingTest, TemplatesThatCannotBeWrittenAreRefusedAtStart)
{
    struct TCase {
        const char* Pattern;
        int First;
        TNumberingFault Fault;
    };
    // Each of these fails at parse time: no numbering comes back, only the fault.
    const TCase cases[] = {
        {"UNIT", 1, TNumberingFault::NoNumberRun},
        {"", 1, TNumberingFault::NoNumberRun},
        {"## ##", 1, TNumberingFault::TwoNumberRuns},
        {"UNIT-###", 1, TNumberingFault::NotMessageText},
        {"FAHRZEUG \xC3\x9C ##", 1, TNumberingFault::NotMessageText},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ ######", 1, TNumberingFault::TooLong},
        {"UNIT ###", 1000, TNumberingFault::StartDoesNotFit},
        {"UNIT ###", -1, TNumberingFault::StartDoesNotFit},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Pattern);
        const TNumberingParse parse = ParseRadioNumbering(QString::fromUtf8(c.Pattern), 1, c.First);
        EXPECT_FALSE(parse.Numbering);
        EXPECT_EQ(int(parse.Fault), int(c.Fault));
    }
    // 26 letters, a space and a run of five make 32 characters and are accepted. The same text
    // with a run of six, 33 characters, is TooLong in the cases above.
    EXPECT_TRUE(ParseRadioNumbering("ABCDEFGHIJKLMNOPQRSTUVWXYZ #####", 1, 1).Numbering) << "32 fit";
}
