#include "channels/Tones.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(NormalizeTone, MakesNumbersACtcssValueBetween30And290)
{
    // Each case pairs an input with its expected result, and nullopt marks text that must be
    // refused. The input is streamed into the failure message so the failing case is named.
    struct Case { const char* in; std::optional<QString> expected; };
    const Case cases[] = {
        {"67", "67.0"}, {"67.0", "67.0"}, {"100.0", "100.0"}, {"123.4", "123.4"},
        {"5", "30.0"}, {"0", "30.0"}, {"29.9", "30.0"}, {"30", "30.0"},
        {"290", "290.0"}, {"290.04", "290.0"}, {"300", "290.0"}, {"99999", "290.0"},
        // One decimal, a half rounded up as written, not as the binary value happens to fall.
        {"67.05", "67.1"}, {"67.04", "67.0"}, {"88.45", "88.5"}, {"67.", "67.0"},
        // The whole text must be a number, or it names no tone.
        {"1.2.3", std::nullopt}, {"67a", std::nullopt}, {"67,5", std::nullopt}, {"6-7", std::nullopt},
        {"1e2", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeTone(c.in), c.expected) << c.in;
}

TEST(NormalizeTone, KeepsTheDecimalPointInAnyLocale)
{
    // A German locale writes a comma as its decimal point, so this catches reading or formatting
    // that follows the default locale. The default is set back to the C locale afterwards so later
    // tests are not affected.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(NormalizeTone("123.4"), "123.4");
    QLocale::setDefault(QLocale::c());
}

TEST(NormalizeTone, ReadsEveryFormOfADcsCodeAndNothingElse)
{
    struct Case { const char* in; std::optional<QString> expected; };
    const Case cases[] = {
        {"D023N", "D023N"}, {"D754I", "D754I"}, {"D777N", "D777N"}, {"D777I", "D777I"},
        {"D245I", "D245I"}, {"D351I", "D351I"}, {"D000N", "D000N"},
        // Either case, and the code's leading zeros may be left out.
        {"D023n", "D023N"}, {"d023i", "D023I"}, {"d23n", "D023N"}, {"D23N", "D023N"},
        {"d7i", "D007I"},
        // The codes a radio may hold with an 8 or 9 are codes too, so they keep their digits.
        {"D099N", "D099N"}, {"D28N", "D028N"},
        // Text that names no code.
        {"D0234N", std::nullopt}, {"D023", std::nullopt}, {"DN", std::nullopt}, {"D023X", std::nullopt},
        {"D0A3N", std::nullopt}, {"None", std::nullopt}, {"-67", std::nullopt}, {".5", std::nullopt},
        {" D023N", std::nullopt}, {"ND023", std::nullopt}, {"D023N\n", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeTone(c.in), c.expected) << c.in;
}

TEST(NormalizeTone, AcceptsEveryListedToneUnchanged)
{
    const QStringList& list = ToneList();
    // Starts at 1 because entry 0 is None, which NormalizeTone refuses, as the DCS test above
    // shows.
    for (qsizetype i = 1; i < list.size(); ++i)
        EXPECT_EQ(NormalizeTone(list[i]), list[i]);
}

TEST(ToneList, HoldsNoneThenCtcssThenNormalThenInvertedCodes)
{
    const QStringList& list = ToneList();
    // 205 = 1 None + 39 CTCSS tones (1-39) + 83 normal codes (40-122) + 82 inverted codes
    // (123-204). ASSERT stops the test here, so the indexed reads below never go out of range.
    ASSERT_EQ(list.size(), 205);
    struct Case { int index; const char* text; };
    const Case cases[] = {
        {0, "None"},
        {1, "67.0"}, {13, "100.0"}, {33, "203.5"}, {34, "210.7"}, {37, "233.6"}, {39, "250.3"},
        {40, "D023N"}, {74, "D245N"}, {86, "D351N"}, {122, "D754N"},
        {123, "D023I"}, {156, "D244I"}, {157, "D145I"}, {158, "D251I"},
        {168, "D346I"}, {169, "D364I"}, {204, "D754I"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list[c.index], c.text) << c.index;

    for (const char* absent : {"D245I", "D351I", "D145N", "206.5", "229.1", "254.1"})
        EXPECT_FALSE(list.contains(absent)) << absent;
    QStringList unique = list;
    // removeDuplicates returns how many entries it dropped, so 0 means every entry is distinct.
    EXPECT_EQ(unique.removeDuplicates(), 0);
}

TEST(ToneList, InvertedCodesFollowTheNormalOrder)
{
    const QStringList& list = ToneList();
    QStringList normal;
    QStringList inverted;
    for (const QString& text : list) {
        // The D check is needed because None also ends with N. CTCSS tones end in a digit and fall
        // through both branches.
        if (text.endsWith('N') && text.startsWith('D'))
            normal << text.chopped(1);
        else if (text.endsWith('I'))
            inverted << text.chopped(1);
    }
    // The inverted codes put D145 where the normal codes have D245, and they have no D351. After
    // these two edits both stem lists must match in content and in order, with 82 entries each.
    normal.replace(normal.indexOf("D245"), "D145");
    normal.removeOne("D351");
    EXPECT_EQ(inverted, normal);
}

TEST(ToneTable, HoldsCtcssEntriesDcsEntriesAndTheEmptyGaps)
{
    const QStringList& table = ToneTable();
    // 133 rows: 42 CTCSS rows (0-41), empty rows 42-44, 85 DCS rows (45-129) and empty rows
    // 130-132.
    ASSERT_EQ(table.size(), 133);
    struct Case { int index; const char* text; };
    const Case cases[] = {
        {0, "01-67.0-XZ"}, {9, "0A-91.5-ZZ"}, {12, "0D-100.0-1Z"}, {32, "21-203.5-M1"},
        {33, "22-206.5-8Z"}, {37, "26-229.1-9Z"}, {40, "29-250.3-M7"}, {41, "2A-254.1-0Z"},
        {45, "1-D023"}, {107, "63-D516"}, {108, "64-D525"}, {109, "65-D532"},
        {117, "73-D632"}, {118, "74-D645"}, {119, "75-D654"}, {129, "85-D754"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table[c.index], c.text) << c.index;
    for (int empty : {42, 43, 44, 130, 131, 132})
        EXPECT_TRUE(table[empty].isEmpty()) << empty;
}

TEST(ToneTable, SharesItsTonesAndCodesWithTheToneList)
{
    const QStringList& list = ToneList();
    const QStringList& table = ToneTable();
    QStringList tableTones;
    for (int i = 0; i < 42; ++i)
        tableTones << table[i].section('-', 1, 1);
    for (const char* pickerOnly : {"206.5", "229.1", "254.1"})
        tableTones.removeOne(pickerOnly);
    // 42 table tones minus the three that only the table holds leave 39, which must equal list
    // entries 1 to 39 in the same order.
    EXPECT_EQ(tableTones, list.mid(1, 39));

    QStringList tableCodes;
    for (int i = 45; i < 130; ++i)
        tableCodes << table[i].section('-', 1, 1) + 'N';
    tableCodes.removeOne("D525N");
    tableCodes.removeOne("D645N");
    EXPECT_EQ(tableCodes, list.mid(40, 83));
}
