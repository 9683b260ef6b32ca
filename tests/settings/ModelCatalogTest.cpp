/*
 * Tests the model catalog (TMacList) and the band list (TFrqList) as FillInitial builds them, plus
 * ParseBand, which splits a band text into its two edges. The catalog holds two models, UHF then
 * VHF, each with a code, frequency limits and the names of the bands it offers. The band list maps
 * each band text to a numeric code and back, and uses fixed fallbacks for unknown texts and codes.
 * One test checks that every band named by a model can be found in the band list.
 */
#include "codeplug/ModelCatalog.h"

#include <gtest/gtest.h>

namespace {

// Each call builds a fresh catalog, so no test sees another's changes.
TMacList initialCatalog()
{
    TMacList list;
    list.FillInitial();
    return list;
}

TFrqList initialBands()
{
    TFrqList list;
    list.FillInitial();
    return list;
}

} // namespace

TEST(ModelCatalog, InitialEntriesInOrder)
{
    const TMacList list = initialCatalog();
    ASSERT_EQ(list.Count(), 2);
    const TMacType* uhf = list.Items(0);
    ASSERT_NE(uhf, nullptr);
    EXPECT_EQ(uhf->Name, "K-640(UHF)");
    EXPECT_EQ(uhf->Code, "6641");
    EXPECT_EQ(uhf->ChannelCount, 16);
    EXPECT_EQ(uhf->MinFreq, 300.0);
    EXPECT_EQ(uhf->MaxFreq, 650.0);
    EXPECT_EQ(uhf->GapRows, 39);
    EXPECT_EQ(uhf->Bands.size(), 9);
    EXPECT_EQ(uhf->DefaultBand, "450 - 470MHz");
    const TMacType* vhf = list.Items(1);
    ASSERT_NE(vhf, nullptr);
    EXPECT_EQ(vhf->Name, "K-640(VHF)");
    EXPECT_EQ(vhf->Code, "5641");
    EXPECT_EQ(vhf->MinFreq, 67.0);
    EXPECT_EQ(vhf->MaxFreq, 300.0);
    EXPECT_EQ(vhf->Bands, (QStringList{"136 - 150MHz", "136 - 174MHz", "150 - 174MHz", "216 - 223MHz"}));
    EXPECT_EQ(vhf->DefaultBand, "150 - 174MHz");
    // Items returns nullptr for indexes past either end, -1 included, rather than failing.
    EXPECT_EQ(list.Items(2), nullptr);
    EXPECT_EQ(list.Items(-1), nullptr);
}

// Lookups by code and by name match the whole string exactly. A trailing space, a change of case
// or an empty text finds nothing.
TEST(ModelCatalog, LookupsAreExactAndCaseSensitive)
{
    const TMacList list = initialCatalog();
    struct Case { const char* text; bool byCode; const char* expectedName; };
    const Case cases[] = {
        {"6641", true, "K-640(UHF)"},
        {"5641", true, "K-640(VHF)"},
        {"6651", true, nullptr},
        {"6641 ", true, nullptr},
        {"", true, nullptr},
        {"K-640(VHF)", false, "K-640(VHF)"},
        {"k-640(vhf)", false, nullptr},
        {"K-640(VHF) ", false, nullptr},
    };
    for (const Case& c : cases) {
        const TMacType* found = c.byCode ? list.FindByCode(c.text) : list.FindByName(c.text);
        if (c.expectedName) {
            ASSERT_NE(found, nullptr) << c.text;
            EXPECT_EQ(found->Name, c.expectedName) << c.text;
        } else {
            EXPECT_EQ(found, nullptr) << c.text;
        }
    }
}

TEST(ModelCatalog, FillNamesReplacesTheList)
{
    QStringList names{"stale"};
    // FillNames drops whatever the list held, here "stale", before adding the names in catalog
    // order.
    initialCatalog().FillNames(names);
    EXPECT_EQ(names, (QStringList{"K-640(UHF)", "K-640(VHF)"}));
}

TEST(ModelCatalog, EveryCatalogBandIsInTheBandList)
{
    const TMacList models = initialCatalog();
    const TFrqList bands = initialBands();
    for (int m = 0; m < models.Count(); ++m)
        for (const QString& band : models.Items(m)->Bands) {
            // 253 is what CodeOf returns for a text that is not in the list, so every model band
            // must get another code. TextOf must then give back the same text.
            EXPECT_NE(bands.CodeOf(band), 253) << band.toStdString();
            EXPECT_EQ(bands.TextOf(bands.CodeOf(band)), band);
        }
}

TEST(BandList, CodesAndTextsWithTheirFallback)
{
    const TFrqList bands = initialBands();
    ASSERT_EQ(bands.Count(), 14);
    // Codes depend on the exact text: adding a space inside "470 MHz" gives the unknown-text
    // result 253.
    EXPECT_EQ(bands.CodeOf("450 - 470MHz"), 244);
    EXPECT_EQ(bands.CodeOf("400 - 470MHz"), 247);
    EXPECT_EQ(bands.CodeOf("450 - 470 MHz"), 253);
    EXPECT_EQ(bands.CodeOf(""), 253);
    EXPECT_EQ(bands.TextOf(240), "150 - 174MHz");
    EXPECT_EQ(bands.TextOf(246), "470 - 650MHz");
    // Codes without an entry, 0 and 255 here, come back as the text " 27 -  72MHz".
    EXPECT_EQ(bands.TextOf(0), " 27 -  72MHz");
    EXPECT_EQ(bands.TextOf(255), " 27 -  72MHz");
}

// A band text reads lower edge, dash, upper edge, "MHz". Spaces around the dash are optional. On
// failure the error text quotes the input, so the empty case only needs contains("") to hold.
TEST(ParseBand, EdgesAndErrors)
{
    struct Case { const char* text; bool ok; double lower; double upper; };
    const Case cases[] = {
        {" 27 -  72MHz", true, 27, 72},
        {"450 - 470MHz", true, 450, 470},
        {"136 - 174MHz", true, 136, 174},
        {"450-470MHz", true, 450, 470},
        {"450 - 470", false, 0, 0},       // no unit
        {"450 470MHz", false, 0, 0},      // no dash
        {" - 470MHz", false, 0, 0},       // no lower edge
        {"450 - MHz", false, 0, 0},       // no upper edge
        {"abc - 470MHz", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        QString error;
        const auto edges = ParseBand(c.text, &error);
        ASSERT_EQ(edges.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(edges->Lower, c.lower) << c.text;
            EXPECT_EQ(edges->Upper, c.upper) << c.text;
        } else {
            EXPECT_TRUE(error.contains(c.text)) << c.text;
        }
    }
}
