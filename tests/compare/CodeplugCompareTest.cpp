/*
 * Tests CompareCodeplugs, which lists the differences between two codeplugs as channel, field name
 * and texts before and after, and DifferenceLine, which turns one difference into a line. Channel
 * 0 holds the settings, message, band and model differences, and channels count from 1 while
 * Channels is indexed from 0. Each single change is checked in both directions, the order of the
 * results is checked, and field names come from the English built-in texts or from a loaded
 * Chinese language folder.
 */
#include "compare/CodeplugCompare.h"

#include "locale/FileLocations.h"
#include "locale/LanguageFile.h"
#include "print/PrintFixtures.h"

#include <gtest/gtest.h>
#include <functional>

// Lets gtest print a difference readably when an equality check fails.
void PrintTo(const TCodeplugDifference& d, std::ostream* out)
{
    *out << d.Channel << " [" << d.Field.toStdString() << "] [" << d.Before.toStdString() << "] -> ["
         << d.After.toStdString() << "]";
}

namespace {

using TDifferences = std::vector<TCodeplugDifference>;

class CodeplugCompareTest : public PrintFixture {
protected:
    // The UHF model's codeplug with channels 2 and 4 programmed and settings at their defaults.
    TCodeplug Base() const
    {
        // Channels[1] and Channels[3] appear as channels 2 and 4 in the differences below.
        TCodeplug codeplug = EmptyCodeplug(*theMacList().FindByCode("6641"), "450 - 470MHz");
        codeplug.Channels[1] = TChannel{462.5625, 467.5625, "", "D023N", 1, 0, 1, 0, 1};
        codeplug.Channels[3] = TChannel{450.0, 450.0, "67.0", "", 0, 1, 0, 1, 0};
        return codeplug;
    }
    TCompareTexts English() const { return BuiltInCompareTexts(); }
};

// One row of the change table: a label for failure output, a change applied to a fresh Base(), and
// the single difference it must produce.
struct TChange {
    const char* What;
    std::function<void(TCodeplug&)> Change;
    TCodeplugDifference Expected;
};

TEST_F(CodeplugCompareTest, EqualCodeplugsHaveNoDifferenceWhateverTheirSavingTime)
{
    TCodeplug saved = Base();
    saved.Stamp = "2026-12-13 10:00";
    // The stamps differ but no difference is expected, so the saving time is left out of the
    // comparison.
    EXPECT_EQ(CompareCodeplugs(Base(), saved, English()), TDifferences{});
}

TEST_F(CodeplugCompareTest, EachChangeIsOneDifferenceNamedAsTheProgramShowsIt)
{
    // Applies a channel change to channel 2, which is stored at index 1.
    const auto channel2 = [](const std::function<void(TChannel&)>& change) {
        return [change](TCodeplug& c) { change(*c.Channels[1]); };
    };
    // Builds a change that sets one settings field through a member pointer.
    const auto fun = [](int TFun::*member, int value) { return [=](TCodeplug& c) { c.Fun.*member = value; }; };
    // Frequencies show with five decimals, a TX of -1 shows as empty text and an empty tone shows
    // as None. Programming or emptying a whole channel gives one difference with an empty field
    // name and all its values joined by " / ".
    const std::vector<TChange> changes{
        {"rx", channel2([](TChannel& ch) { ch.Rx = 462.575; }), {2, "RX Frequency", "462.56250", "462.57500"}},
        {"tx", channel2([](TChannel& ch) { ch.Tx = 467.6; }), {2, "TX Frequency", "467.56250", "467.60000"}},
        {"no tx", channel2([](TChannel& ch) { ch.Tx = -1; }), {2, "TX Frequency", "467.56250", ""}},
        {"decode", channel2([](TChannel& ch) { ch.Decode = "D754I"; }), {2, "QT/DQT Dec", "None", "D754I"}},
        {"encode", channel2([](TChannel& ch) { ch.Encode = ""; }), {2, "QT/DQT Enc", "D023N", "None"}},
        {"power", channel2([](TChannel& ch) { ch.Power = 0; }), {2, "TX Power", "High", "Low"}},
        {"bandwidth", channel2([](TChannel& ch) { ch.Bandwidth = 1; }), {2, "W/N", "Wide", "Narrow"}},
        {"scan add", channel2([](TChannel& ch) { ch.ScanAdd = 0; }), {2, "Scan Add", "No", "Yes"}},
        {"beat shift", channel2([](TChannel& ch) { ch.BeatShift = 1; }), {2, "Beat Shift", "Yes", "No"}},
        {"busy lockout", channel2([](TChannel& ch) { ch.BusyLockout = 0; }), {2, "Busy Lockout", "No", "Yes"}},
        {"programmed", [](TCodeplug& c) { c.Channels[6] = TChannel{146.52, 146.52, "", "", 1, 0, 0, 0, 0}; },
         {7, "", "empty", "146.52000 / 146.52000 / None / None / High / Wide / Yes / Yes / Yes"}},
        {"emptied", [](TCodeplug& c) { c.Channels[3].reset(); },
         {4, "", "450.00000 / 450.00000 / 67.0 / None / Low / Narrow / Yes / No / Yes", "empty"}},
        {"battery save", fun(&TFun::BattSave, 0), {0, "Battery Save", "On", "Off"}},
        {"beep", fun(&TFun::BeepTone, 0), {0, "Clew Voice", "On", "Off"}},
        {"high vol", fun(&TFun::VolHighInhibit, 0), {0, "High Vol Inhibit Tx", "On", "Off"}},
        {"low vol", fun(&TFun::VolLowInhibit, 0), {0, "Low Vol Inhibit Tx", "On", "Off"}},
        {"squelch", fun(&TFun::Squelch, 3), {0, "Squelch level", "5", "3"}},
        {"side key", fun(&TFun::SideKey, 2), {0, "Side Key", "Monmome", "H/L Power"}},
        {"time-out", fun(&TFun::TxTimeout, 0), {0, "TX Time Out", "180", "Off"}},
        {"scan", fun(&TFun::Scan, 1), {0, "Scan", "Off", "On"}},
        {"voice", fun(&TFun::Voice, 0), {0, "Voice", "On", "Off"}},
        {"voice language", fun(&TFun::VoiceLang, 0), {0, "Voice Annunciation", "Chinese", "English"}},
        {"alarm", fun(&TFun::InceptAlarm, 1), {0, "Incept Alarm", "Off", "On"}},
        {"vox", fun(&TFun::VoxFun, 1), {0, "VOX Function", "Off", "On"}},
        {"vox level", fun(&TFun::VoxLevel, 0), {0, "VOX Gain Level", "5", "1"}},
        {"vox inhibit", fun(&TFun::VoxInhibit, 1), {0, "VOX Inhibit OnReceive", "Off", "On"}},
        {"fm, which the printout leaves out", fun(&TFun::FM, 0), {0, "FM", "Turn on", "Interdict"}},
        {"message 1", [](TCodeplug& c) { c.Message.Line1 = "FLEET"; }, {0, "Message line 1", "\"\"", "\"FLEET\""}},
        {"message 2", [](TCodeplug& c) { c.Message.Line2 = "UNIT 7"; }, {0, "Message line 2", "\"\"", "\"UNIT 7\""}},
        {"band", [](TCodeplug& c) { c.Band = "400 - 420MHz"; }, {0, "Frequency", "450 - 470MHz", "400 - 420MHz"}},
    };
    // Each change is applied to a fresh Base(), so exactly one difference is expected.
    for (const TChange& change : changes) {
        TCodeplug after = Base();
        change.Change(after);
        EXPECT_EQ(CompareCodeplugs(Base(), after, English()), TDifferences{change.Expected}) << change.What;
        // And back: the same difference the other way round.
        const TCodeplugDifference& e = change.Expected;
        // Swapping the arguments must swap Before and After and change nothing else.
        EXPECT_EQ(CompareCodeplugs(after, Base(), English()), (TDifferences{{e.Channel, e.Field, e.After, e.Before}}))
            << change.What;
    }
}

// A different model shows as the two model names. When only ModelCode names another model, the
// name gains that code in brackets.
TEST_F(CodeplugCompareTest, ModelIsNamedWithTheBandRowCodeOnlyWhenThatNamesAnotherModel)
{
    const TMacType& vhf = *theMacList().FindByCode("5641");
    TCodeplug other = Base();
    other.Model = &vhf;
    other.ModelCode = vhf.Code;
    EXPECT_EQ(CompareCodeplugs(Base(), other, English()),
              (TDifferences{{0, "Model", Base().Model->Name, vhf.Name}}));

    TCodeplug foreignBandRow = Base();
    foreignBandRow.ModelCode = vhf.Code;
    EXPECT_EQ(CompareCodeplugs(Base(), foreignBandRow, English()),
              (TDifferences{{0, "Model", Base().Model->Name, Base().Model->Name + " (" + vhf.Code + ")"}}));
}

// The band, settings and message differences come first, then channels by number and, within a
// channel, fields in their fixed order. This holds whatever order the changes below are made in.
TEST_F(CodeplugCompareTest, DifferencesComeInTheOrderOfTheCodeplug)
{
    TCodeplug after = Base();
    after.Channels[3]->Power = 1;
    after.Channels[1]->Rx = 462.6;
    after.Channels[1]->Encode = "";
    after.Message.Line2 = "X";
    after.Fun.Squelch = 1;
    after.Band = "400 - 420MHz";
    TDifferences expected{{0, "Frequency", "450 - 470MHz", "400 - 420MHz"},
                          {0, "Squelch level", "5", "1"},
                          {0, "Message line 2", "\"\"", "\"X\""},
                          {2, "RX Frequency", "462.56250", "462.60000"},
                          {2, "QT/DQT Enc", "D023N", "None"},
                          {4, "TX Power", "Low", "High"}};
    EXPECT_EQ(CompareCodeplugs(Base(), after, English()), expected);
}

TEST_F(CodeplugCompareTest, LinesNameChannelFieldAndBothValues)
{
    const TCompareTexts texts = English();
    EXPECT_EQ(DifferenceLine({3, "RX Frequency", "462.56250", "462.57500"}, texts),
              "Channel 3 RX Frequency: 462.56250 → 462.57500");
    // An empty field name drops the field and its space, giving "Channel 7:".
    EXPECT_EQ(DifferenceLine({7, "", "empty", "146.52000 / …"}, texts), "Channel 7: empty → 146.52000 / …");
    // Channel 0 gets no "Channel" prefix, only the field name.
    EXPECT_EQ(DifferenceLine({0, "Squelch level", "5", "3"}, texts), "Squelch level: 5 → 3");
    EXPECT_EQ(DifferenceLine({0, "Message line 2", "\"\"", "\"UNIT 7\""}, texts),
              "Message line 2: \"\" → \"UNIT 7\"");
}

TEST_F(CodeplugCompareTest, ChineseNamesAreTheWordsTheChineseProgramShows)
{
    // Switches to Chinese and loads its language file, so that the language and the compare texts
    // both use the Chinese words.
    UseLanguage("Chinese", 1);
    LoadLanguage(theLanguage(), LanguageFolder(theAll(), "Chinese"), "Chinese");
    const TCompareTexts chinese = CompareTextsIn(LanguageFolder(theAll(), "Chinese"), "Chinese");
    TCodeplug after = Base();
    after.Fun.VoxFun = 1;
    after.Fun.TxTimeout = 0;
    after.Message.Line1 = "车队";
    after.Channels[1]->Power = 0;
    // A TX of -1 gives an empty TX text, which shows as nothing between two slashes in the
    // expected line.
    after.Channels[4] = TChannel{450.1, -1, "", "", 0, 0, 0, 0, 0};
    const TDifferences differences = CompareCodeplugs(Base(), after, chinese);
    const TDifferences expected{{0, "发射限时（秒）", "180", "关闭"},
                                {0, "声控功能", "已关闭", "已启动"},
                                {0, "开机信息第 1 行", "\"\"", "\"车队\""},
                                {2, "发射功率", "高", "低"},
                                {5, "", "空", "450.10000 /  / 无 / 无 / 低 / 宽带 / 是 / 是 / 是"}};
    EXPECT_EQ(differences, expected);
    // DifferenceLine uses the Chinese word for "Channel" taken from the given texts.
    EXPECT_EQ(DifferenceLine(differences[3], chinese), "信道 2 发射功率: 高 → 低");
}

} // namespace
