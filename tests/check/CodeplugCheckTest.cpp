/*
 * Tests CheckCodeplug and ConfirmCheckedWrite directly, without a window. Each case starts from
 * CleanCodeplug, applies one change and compares the whole vector of findings, so an extra or
 * missing finding fails just as a wrong one does. The English and Chinese sentences come from the
 * language files under AppPath, loaded over BuiltInCompareTexts. Further tests fix the order of
 * findings and their language. They also fix, through ScriptedMsgBox, how a write is refused on
 * errors and asked about once on warnings.
 */
#include "check/CheckBeforeWrite.h"
#include "check/CodeplugCheck.h"

#include "check/CheckedCodeplugs.h"
#include "codeplug/ModelCatalog.h"
#include "locale/LanguageFile.h"
#include "print/PrintFixtures.h"
#include "support/ScriptedMsgBox.h"

#include <gtest/gtest.h>
#include <functional>

// Lets gtest print a finding in a failure message as the level number, the channel, the place in
// brackets and the sentence.
void PrintTo(const TCheckFinding& f, std::ostream* out)
{
    *out << int(f.Level) << " " << f.Channel << " [" << f.Place.toStdString() << "] " << f.Sentence.toStdString();
}

namespace {

using TFindings = std::vector<TCheckFinding>;

class CodeplugCheckTest : public PrintFixture {
protected:
    // The check's words as the English language file has them.
    TCompareTexts English() const
    {
        // The built-in texts come first, then the English file's messages over them, so the
        // sentences match what the program shows in English.
        TCompareTexts texts = BuiltInCompareTexts();
        LoadLanguage(texts.Messages, AppPath(), "English");
        return texts;
    }
};

// One fault: a change to the clean codeplug and the single finding it must give. Rules defaults to
// empty; {true} is passed only where a rule must be on for the fault to count.
struct TCase {
    const char* What;
    std::function<void(TCodeplug&)> Change;
    TCheckFinding Expected;
    TCheckRules Rules = {};
};

// Short names for the levels in the case tables.
const auto Error = TCheckLevel::Error;
const auto Warning = TCheckLevel::Warning;
const auto Note = TCheckLevel::Note;

TEST_F(CodeplugCheckTest, ACleanCodeplugHasNoFinding)
{
    // The rule {true} is on here, the same one the narrowband case sets, and the clean codeplug
    // must still pass.
    EXPECT_EQ(CheckCodeplug(CleanCodeplug(), English(), {true}), TFindings{});
}

TEST_F(CodeplugCheckTest, EachFaultIsOneFindingWithItsLevelPlaceAndSentence)
{
    // 700 and 250 MHz lie outside the model's 300 to 650 MHz, so they are errors. 440 and 480 lie
    // inside the model's range but outside 450 - 470 MHz, so they only warn. A setting or message
    // line reports channel 0 and names itself as the place. 462.123456 has a sixth decimal, finer
    // than the five decimals the other sentences show.
    const std::vector<TCase> cases{
        {"rx above the model", OnChannel(1, [](TChannel& ch) { ch.Rx = 700; }),
         {Error, 1, "Channel 1", "RX Frequency 700.00000 MHz is outside the model's limits, 300 to 650 MHz."}},
        {"tx below the model", OnChannel(1, [](TChannel& ch) { ch.Tx = 250; }),
         {Error, 1, "Channel 1", "TX Frequency 250.00000 MHz is outside the model's limits, 300 to 650 MHz."}},
        {"rx finer than 10 Hz", OnChannel(1, [](TChannel& ch) { ch.Rx = 462.123456; }),
         {Error, 1, "Channel 1", "RX Frequency is 462.123456, a value no radio holds."}},
        {"tone no radio holds", OnChannel(2, [](TChannel& ch) { ch.Encode = "D0X3N"; }),
         {Error, 2, "Channel 2", "QT/DQT Enc is D0X3N, a value no radio holds."}},
        {"flag no radio holds", OnChannel(1, [](TChannel& ch) { ch.Power = 2; }),
         {Error, 1, "Channel 1", "TX Power is 2, a value no radio holds."}},
        {"setting no radio holds", [](TCodeplug& c) { c.Fun.Squelch = 12; },
         {Error, 0, "Squelch level", "Squelch level is 12, a value no radio holds."}},
        {"message line too long", [](TCodeplug& c) { c.Message.Line2 = QString(33, 'A'); },
         {Error, 0, "Message line 2", "Message line 2 is \"" + QString(33, 'A') + "\", a value no radio holds."}},
        {"rx outside the band", OnChannel(1, [](TChannel& ch) { ch.Rx = 440; }),
         {Warning, 1, "Channel 1", "RX Frequency 440.00000 MHz is outside the band 450 - 470MHz."}},
        {"tx outside the band", OnChannel(1, [](TChannel& ch) { ch.Tx = 480; }),
         {Warning, 1, "Channel 1", "TX Frequency 480.00000 MHz is outside the band 450 - 470MHz."}},
        {"two channels identical", [](TCodeplug& c) { c.Channels[2] = c.Channels[1]; },
         {Warning, 3, "Channel 3", "The same as channel 2."}},
        {"wide where narrowband only", OnChannel(2, [](TChannel& ch) { ch.Bandwidth = 0; }),
         {Warning, 2, "Channel 2", "Wide, while the settings allow narrowband (12.5 kHz) channels only."}, {true}},
        {"decode without encode", OnChannel(1, [](TChannel& ch) { ch.Encode.clear(); }),
         {Warning, 1, "Channel 1", "A decode tone (67.0) but no encode tone."}},
        {"encode without decode", OnChannel(2, [](TChannel& ch) { ch.Decode.clear(); }),
         {Warning, 2, "Channel 2", "An encode tone (D023N) but no decode tone."}},
        {"dcs outside the standard list", OnChannel(2, [](TChannel& ch) { ch.Decode = "D777I"; }),
         {Warning, 2, "Channel 2", "QT/DQT Dec D777I is not a standard DCS code."}},
        {"tx on another channel's rx, other tone",
         [](TCodeplug& c) { c.Channels[2] = TChannel{467.5625, 467.5625, "100.0", "100.0", 1, 1, 0, 1, 1}; },
         {Warning, 1, "Channel 1",
          "Transmits on 467.56250 MHz, where channel 3 receives, with another tone (sends 67.0, channel 3 expects 100.0)."}},
        {"empty between programmed", [](TCodeplug& c) { c.Channels[3] = TChannel{451.0, 451.0, "", "", 1, 1, 0, 1, 1}; },
         {Note, 3, "Channel 3", "Empty between programmed channels."}},
    };
    const TCompareTexts texts = English();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // A fresh clean codeplug for each case, so no change carries into the next.
        TCodeplug codeplug = CleanCodeplug();
        c.Change(codeplug);
        // In the talk-around case, channel 1 sends 67.0 on 467.5625 MHz, where channel 3 now
        // listens for 100.0, so the warning lands on channel 1, the sender. The identical-channels
        // case reports the later channel, 3.
        EXPECT_EQ(CheckCodeplug(codeplug, texts, c.Rules), TFindings{c.Expected});
    }
}

TEST_F(CodeplugCheckTest, WhatIsNoMistakeIsNotReported)
{
    // Each change here must give no finding at all.
    const std::vector<std::pair<const char*, std::function<void(TCodeplug&)>>> cases{
        {"wide while narrowband is not asked for", OnChannel(2, [](TChannel& ch) { ch.Bandwidth = 0; })},
        // A receive-only channel sends nothing, so its decode tone alone is right.
        {"receive only with a decode tone", OnChannel(1, [](TChannel& ch) {
             // In this case a Tx of -1 stands for receive only, with no encode tone.
             ch.Tx = -1;
             ch.Encode.clear();
         })},
        {"frequencies on the band's edges", OnChannel(1, [](TChannel& ch) {
             // Both edges of the band count as inside it.
             ch.Rx = 450;
             ch.Tx = 470;
         })},
        {"inverted standard code", OnChannel(2, [](TChannel& ch) { ch.Decode = ch.Encode = "D754I"; })},
        // Talk-around: sending the tone the other channel expects.
        {"tx on another channel's rx with its tone",
         [](TCodeplug& c) { c.Channels[2] = TChannel{467.5625, 462.5625, "67.0", "67.0", 1, 1, 0, 1, 1}; }},
        // A channel with an open squelch hears every tone.
        {"tx on another channel's rx that expects no tone",
         [](TCodeplug& c) { c.Channels[2] = TChannel{467.5625, 467.5625, "", "", 1, 1, 0, 1, 1}; }},
        {"empty channels after the last programmed one", [](TCodeplug& c) { c.Channels[15].reset(); }},
    };
    const TCompareTexts texts = English();
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        TCodeplug codeplug = CleanCodeplug();
        change(codeplug);
        // Rules are empty here, so the wide case passes only because narrowband is not asked for.
        EXPECT_EQ(CheckCodeplug(codeplug, texts, {}), TFindings{});
    }
}

TEST_F(CodeplugCheckTest, ErrorsComeFirstThenWarningsThenNotesEachInPlaceOrder)
{
    TCodeplug codeplug = CleanCodeplug();
    codeplug.Channels[0]->Tx = 480;                                          // warning on 1
    codeplug.Channels[5] = TChannel{700, 462.0, "", "", 1, 1, 0, 1, 1};        // error on 6
    codeplug.Fun.TxTimeout = 11;                                             // error of a setting
    const TFindings findings = CheckCodeplug(codeplug, English(), {});
    std::vector<std::pair<TCheckLevel, int>> order;
    for (const TCheckFinding& finding : findings)
        order.emplace_back(finding.Level, finding.Channel);
    // Findings are ordered by level first, then by channel ascending, with a setting's channel 0
    // first. The notes on 3, 4 and 5 come from the channels left empty between 2 and the new
    // channel 6.
    EXPECT_EQ(order, (std::vector<std::pair<TCheckLevel, int>>{
                         {Error, 0}, {Error, 6}, {Warning, 1}, {Note, 3}, {Note, 4}, {Note, 5}}));
}

TEST_F(CodeplugCheckTest, SentencesAreInTheLanguageOfTheTexts)
{
    TCodeplug codeplug = CleanCodeplug();
    // Copying channel 2 onto channel 3 gives exactly one warning, so only the language varies.
    codeplug.Channels[2] = codeplug.Channels[1];
    TCompareTexts chinese = BuiltInCompareTexts();
    LoadLanguage(chinese.Messages, AppPath(), "Chinese");
    const TFindings findings = CheckCodeplug(codeplug, chinese, {});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Sentence, "与信道 2 完全相同。");
    // FindingLine joins the level word, place and sentence with a colon and a space, all in the
    // loaded language.
    EXPECT_EQ(FindingLine(findings[0], chinese.Messages), "警告: " + findings[0].Place + ": 与信道 2 完全相同。");
}

TEST_F(CodeplugCheckTest, AWriteIsRefusedOnErrorsAndAsksOnceAboutWarnings)
{
    TCodeplug withError = CleanCodeplug();
    withError.Channels[0]->Rx = 700;
    TCodeplug withWarning = CleanCodeplug();
    withWarning.Channels[0]->Tx = 480;
    // Answers are queued for the message boxes. KindsShown lists the kind of every box actually
    // shown, in order.
    struct TWriteCase {
        const char* What;
        TCodeplug Codeplug;
        std::vector<int> Answers;
        bool Writes;
        std::vector<int> KindsShown;
    };
    // The error case queues a yes that must make no difference: the write is refused with an
    // information box, not a question. A warning asks one yes/no question that defaults to no, and
    // the answer decides.
    const std::vector<TWriteCase> cases{
        {"clean", CleanCodeplug(), {}, true, {}},
        {"error, nothing to answer", withError, {MsgResultYes}, false, {MsgInformation}},
        {"warning answered yes", withWarning, {MsgResultYes}, true, {MsgYesNoDefaultNo}},
        {"warning answered no", withWarning, {MsgResultNo}, false, {MsgYesNoDefaultNo}},
    };
    const TCompareTexts texts = English();
    for (const TWriteCase& c : cases) {
        SCOPED_TRACE(c.What);
        // A new ScriptedMsgBox for each case starts with no answers and no shown messages.
        ScriptedMsgBox box;
        for (int answer : c.Answers)
            box.Answer({answer});
        EXPECT_EQ(ConfirmCheckedWrite(c.Codeplug, texts, {}), c.Writes);
        std::vector<int> kinds;
        for (const TShownMessage& shown : box.Shown())
            kinds.push_back(shown.Kind);
        EXPECT_EQ(kinds, c.KindsShown);
        // The message names what was found.
        if (!box.Shown().empty()) {
            // Channel 1 is where each faulty case's change was made.
            EXPECT_TRUE(box.Shown()[0].Text.contains("Channel 1: ")) << qPrintable(box.Shown()[0].Text);
        }
    }
}

} // namespace
