// A verify's differing rows named as the program shows a codeplug: one row of the written
// codeplug read back otherwise at a time.
#include "radio/VerifyDifferences.h"

#include "locale/LanguageFile.h"
#include "messages/MessageTable.h"
#include "radio/WriteTransfer.h"
#include "support/FreshState.h"

#include <gtest/gtest.h>

namespace {

class VerifyDifferencesTest : public FreshStateTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first, so that the language is loaded into the fresh state
        // rather than being reset afterwards.
        FreshStateTest::SetUp();
        LoadLanguage(theLanguage(), QStringLiteral(K640_RESOURCES_DIR "/"), QStringLiteral("English"));
    }

    static TCodeplug Written()
    {
        // The written codeplug is an empty codeplug for model 6641 in the 450–470 MHz band.
        // Channels[2] is filled in and shown as Channel 3; the codeplug also has two message lines
        // and squelch level 7.
        TCodeplug codeplug = EmptyCodeplug(*theMacList().FindByCode("6641"), "450 - 470MHz");
        codeplug.Channels[2] = TChannel{460.05, 460.1, "", "D023N", 1, 0, 0, 1, 1};
        codeplug.Message = {"FLEET", "DEPOT"};
        codeplug.Fun.Squelch = 7;
        return codeplug;
    }
};

TEST_F(VerifyDifferencesTest, EachRowIsNamedByWhatItHolds)
{
    const TCodeplug written = Written();
    const std::vector<TWriteRow> rows = *BuildWriteRows(written, theFrqList());
    // Returns rows.size() when no row has the address, and the ASSERT_LT below catches that case.
    const auto indexOf = [&rows](std::uint16_t address) {
        return size_t(std::find_if(rows.begin(), rows.end(), [address](const TWriteRow& row) { return row.Address == address; })
                      - rows.begin());
    };
    // Gives a channel's row exactly as the writer would encode it, so that a case can differ in
    // one field only.
    const auto encoded = [](const TChannel& channel) {
        TRow row;
        TBWriteRead::EncodeChannel(row, channel);
        return row;
    };
    TRow blank;
    TBWriteRead::BlankRow(blank);
    TFun squelch3 = written.Fun;
    squelch3.Squelch = 3;
    TRow settings;
    TBWriteRead::EncodeSettings1(settings, squelch3);
    TRow message;
    TBWriteRead::EncodeMessage(message, "DEPOX");
    // Changing the first byte of a blank row stops it from decoding as a channel, which gives the
    // generic "other bytes" line for Channel 3.
    TRow garbage = blank;
    garbage[0] = 'x';
    // Row 0x0000 holds nothing with a name, so a change to its byte 7 is reported as a raw row
    // address.
    TRow firstRow = blank;
    firstRow[7] = 0x00;
    struct Case {
        const char* Name;
        std::uint16_t Address;
        TRow ReadBack;
        QStringList Lines;
    };
    // From these cases, channel n sits at address n × 0x10, so 0x0030 is Channel 3 and 0x0050 is
    // Channel 5. Frequencies are shown with five decimals, and an empty channel is shown as
    // "empty".
    const Case cases[] = {
        {"a field of a channel", 0x0030, encoded({460.0625, 460.1, "", "D023N", 1, 0, 0, 1, 1}),
         {"Channel 3 RX Frequency: 460.05000 → 460.06250"}},
        {"a channel emptied", 0x0030, blank, {"Channel 3: 460.05000 / 460.10000 / None / D023N / High / Wide / Yes / No / No → empty"}},
        {"a channel programmed", 0x0050, encoded({451.0, 451.0, "", "", 0, 0, 0, 0, 0}),
         {"Channel 5: empty → 451.00000 / 451.00000 / None / None / Low / Wide / Yes / Yes / Yes"}},
        {"a channel row that is no channel", 0x0030, garbage, {"Channel 3: the radio holds other bytes than were written"}},
        {"a message part", 0x03A0, message, {"Message line 2: \"DEPOT\" → \"DEPOX\""}},
        {"a setting", 0x03C0, settings, {"Squelch level: 7 → 3"}},
        {"the first row", 0x0000, firstRow, {"Row 0x0000: the radio holds other bytes than were written"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const size_t index = indexOf(c.Address);
        ASSERT_LT(index, rows.size());
        std::vector<TRow> readBack;
        // The read-back starts as an exact copy of every written row, so only the replaced row can
        // differ, and its index is the only one passed as differing.
        for (const TWriteRow& row : rows)
            readBack.push_back(row.Row);
        readBack[index] = c.ReadBack;
        const std::vector<TRowDifference> named = NameRowDifferences(written, theFrqList(), readBack, {index},
                                                                     BuiltInCompareTexts());
        // Each index passed in yields exactly one named difference.
        ASSERT_EQ(named.size(), 1u);
        EXPECT_EQ(named[0].Place.Address, c.Address);
        EXPECT_EQ(RowDifferenceLines(named, BuiltInCompareTexts()), c.Lines);
    }
}

} // namespace
