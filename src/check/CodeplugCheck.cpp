/*
 * Runs every check of a codeplug through one TChecker per call. The function settings and the two
 * message lines are checked first, then each channel slot in number order, with the findings
 * collected in one vector. A filled slot is checked for its frequencies, tones, flags and its
 * relations to the other channels. An empty slot becomes a note only when programmed channels lie
 * on both sides of it. The findings are then stable-sorted by level, which keeps the order of
 * discovery within each level.
 */
#include "check/CodeplugCheck.h"

#include "channels/Frequency.h"
#include "channels/Tones.h"
#include "codeplug/ModelCatalog.h"
#include "codeplug/StoredValues.h"
#include "settings/FunctionSettingsTexts.h"

#include <QSet>
#include <algorithm>
#include <optional>

namespace {

// Column indexes of the channel texts' titles.
enum TTitle { TitleRx = 1, TitleTx = 2, TitleDecode = 3, TitleEncode = 4, TitleBandwidth = 6 };

// Frequencies are compared as the memory holds them, in units of 10 Hz.
qint64 Units(double mhz)
{
    // Rounding to whole 10 Hz units lets two frequencies that differ only by floating error
    // compare equal; for example, 146.52 MHz becomes 14652000 units.
    return qRound64(mhz * 100000.0);
}

bool IsDcs(const QString& tone)
{
    // Any five-character tone starting with D is taken as DCS. CTCSS texts such as "100.0" never
    // start with D.
    return tone.size() == 5 && tone.startsWith(QLatin1Char('D'));
}

// The three octal digits of the codes the tone list offers: the standard DCS codes.
const QSet<QString>& StandardDcsCodes()
{
    static const QSet<QString> codes = [] {
        QSet<QString> found;
        for (const QString& tone : ToneList())
            if (IsDcs(tone))
                found.insert(tone.mid(1, 3));
        return found;
    }();
    return codes;
}

// The TFun member a control of the function settings dialog shows.
int TFun::*MemberOf(const char* control)
{
    // Check-box controls are searched first, then lists. A name found in neither falls back to
    // VoxLevel.
    for (const TFunctionCheck& check : FunctionChecks())
        if (qstrcmp(check.Component, control) == 0)
            return check.Member;
    for (const TFunctionList& list : FunctionLists())
        if (qstrcmp(list.Component, control) == 0)
            return list.Member;
    return &TFun::VoxLevel;  // the one spin edit
}

class TChecker {
public:
    TChecker(const TCodeplug& codeplug, const TCompareTexts& texts, TCheckRules rules)
        : m_codeplug(codeplug), m_texts(texts), m_words(texts.Messages), m_rules(rules),
          m_band(ParseBand(codeplug.Band))
    {
    }

    std::vector<TCheckFinding> Run()
    {
        checkSettings();
        checkMessage();
        // Slots are visited by their 1-based number. An empty slot is reported only when it is a
        // gap between programmed channels.
        for (int number = 1; number <= m_codeplug.ChannelCount(); ++number)
            if (const std::optional<TChannel>& channel = m_codeplug.Channels[size_t(number - 1)])
                checkChannel(number, *channel);
            else if (betweenProgrammed(number))
                add(TCheckLevel::Note, number, m_words.CheckEmpty);
        // stable_sort keeps settings and message lines ahead of channels within each level, and
        // keeps the channels in number order, as they were added.
        std::stable_sort(m_findings.begin(), m_findings.end(),
                         [](const TCheckFinding& a, const TCheckFinding& b) { return a.Level < b.Level; });
        return m_findings;
    }

private:
    void add(TCheckLevel level, int channel, const QString& sentence)
    {
        m_findings.push_back({level, channel, ChannelName(channel, m_texts), sentence});
    }

    QString title(TTitle column) const { return m_texts.Names.Channels.Titles.value(column); }
    QString toneText(const QString& tone) const { return tone.isEmpty() ? m_texts.Names.Channels.None : tone; }

    void checkSettings()
    {
        const TFunctionSettingsTexts functions = m_texts.Names.Functions();
        for (const TFunctionRow& row : FunctionRows()) {
            int TFun::*member = MemberOf(row.Control);
            const int value = m_codeplug.Fun.*member;
            const auto field = std::find_if(FunFields.begin(), FunFields.end(),
                                            [member](const TFunField& f) { return f.Member == member; });
            // A member with no FunFields entry is not range-checked at all.
            if (field != FunFields.end() && !field->InRange(value)) {
                const QString caption = functions.Caption(row.Caption);
                m_findings.push_back({TCheckLevel::Error, 0, caption,
                                      m_words.CheckNotHeld.arg(caption, QString::number(value))});
            }
        }
    }

    void checkMessage()
    {
        const QString lines[] = {m_codeplug.Message.Line1, m_codeplug.Message.Line2};
        for (int n = 0; n < 2; ++n)
            if (!HoldsMessageLine(lines[n])) {
                const QString place = m_words.CompareMessageLine.arg(n + 1);
                m_findings.push_back({TCheckLevel::Error, 0, place,
                                      m_words.CheckNotHeld.arg(place, QLatin1Char('"') + lines[n] + QLatin1Char('"'))});
            }
    }

    void checkChannel(int number, const TChannel& channel)
    {
        checkFrequency(number, TitleRx, channel.Rx);
        // A negative Tx marks a receive-only channel. Its Tx frequency is then not checked, and
        // neither is its tone pairing.
        const bool transmits = channel.Tx >= 0.0;
        if (transmits)
            checkFrequency(number, TitleTx, channel.Tx);
        checkTone(number, TitleDecode, channel.Decode);
        checkTone(number, TitleEncode, channel.Encode);
        // The five 0/1 flags follow the titles from column 5 on, so flag n is named by title 5 +
        // n; Bandwidth is the second, at TitleBandwidth 6.
        const int flags[] = {channel.Power, channel.Bandwidth, channel.ScanAdd, channel.BeatShift, channel.BusyLockout};
        for (int n = 0; n < 5; ++n)
            if (flags[n] != 0 && flags[n] != 1)
                add(TCheckLevel::Error, number, m_words.CheckNotHeld.arg(title(TTitle(5 + n)), QString::number(flags[n])));

        // A Bandwidth of 0 counts as a wide channel here.
        if (m_rules.NarrowbandOnly && channel.Bandwidth == 0)
            add(TCheckLevel::Warning, number, m_words.CheckWide);
        // A receive-only channel sends no tone, so its decode tone alone is no mistake.
        if (transmits && !channel.Decode.isEmpty() && channel.Encode.isEmpty())
            add(TCheckLevel::Warning, number, m_words.CheckDecodeOnly.arg(channel.Decode));
        if (transmits && channel.Decode.isEmpty() && !channel.Encode.isEmpty())
            add(TCheckLevel::Warning, number, m_words.CheckEncodeOnly.arg(channel.Encode));
        checkOthers(number, channel);
    }

    void checkFrequency(int number, TTitle column, double mhz)
    {
        const QString text = FrequencyText(mhz);
        // The model's limits are checked first and end the check. A value outside them gets one
        // error, not also a not-held error or a band warning.
        if (const TMacType* model = m_codeplug.Model; model && (mhz > model->MaxFreq || mhz < model->MinFreq)) {
            add(TCheckLevel::Error, number,
                m_words.CheckModelLimits.arg(title(column), text, ShortFrequencyText(model->MinFreq),
                                             ShortFrequencyText(model->MaxFreq)));
            return;
        }
        if (!HoldsFrequency(mhz)) {
            add(TCheckLevel::Error, number, m_words.CheckNotHeld.arg(title(column), QString::number(mhz, 'g', 12)));
            return;
        }
        // Band edges only produce a warning, and only when the codeplug's band text could be
        // parsed.
        if (m_band && (mhz > m_band->Upper || mhz < m_band->Lower))
            add(TCheckLevel::Warning, number, m_words.CheckBand.arg(title(column), text, m_codeplug.Band));
    }

    void checkTone(int number, TTitle column, const QString& tone)
    {
        if (tone.isEmpty())
            return;
        // A tone the memory cannot hold is an error. A held DCS code outside the standard set is
        // only a warning.
        if (!HoldsTone(tone))
            add(TCheckLevel::Error, number, m_words.CheckNotHeld.arg(title(column), tone));
        else if (IsDcs(tone) && !StandardDcsCodes().contains(tone.mid(1, 3)))
            add(TCheckLevel::Warning, number, m_words.CheckDcs.arg(title(column), tone));
    }

    // What a channel has to do with the other channels: the first one it repeats, and the first
    // one that receives on its TX frequency but expects another tone than it sends. A channel
    // that expects no tone hears every one.
    void checkOthers(int number, const TChannel& channel)
    {
        // Only earlier channels are compared, so of two equal channels only the later one gets the
        // warning, and it names the first copy.
        for (int other = 1; other < number; ++other)
            if (m_codeplug.Channels[size_t(other - 1)] == channel) {
                add(TCheckLevel::Warning, number, m_words.CheckSameChannel.arg(other));
                break;
            }
        if (channel.Tx < 0.0)
            return;
        for (int other = 1; other <= m_codeplug.ChannelCount(); ++other) {
            const std::optional<TChannel>& listener = m_codeplug.Channels[size_t(other - 1)];
            // A listener is skipped when it is this channel's own slot, an exact copy, tuned
            // elsewhere, open to any tone, or expecting exactly the tone sent. For example, TX
            // 146.520 with encode 100.0, against a listener on RX 146.520 decoding 103.5, gives a
            // warning.
            if (other == number || !listener || *listener == channel || Units(listener->Rx) != Units(channel.Tx)
                || listener->Decode.isEmpty() || listener->Decode == channel.Encode)
                continue;
            add(TCheckLevel::Warning, number,
                m_words.CheckTxOnRx.arg(FrequencyText(channel.Tx)).arg(other).arg(toneText(channel.Encode),
                                                                                  toneText(listener->Decode)));
            // Only the first such listener is named.
            break;
        }
    }

    // True for an empty slot with programmed channels on both sides; for example, true for slot 3
    // when slots 1 and 5 hold channels, false for every slot after the last programmed one.
    bool betweenProgrammed(int number) const
    {
        const auto& channels = m_codeplug.Channels;
        const auto at = channels.begin() + (number - 1);
        const auto programmed = [](const std::optional<TChannel>& c) { return c.has_value(); };
        return std::any_of(channels.begin(), at, programmed) && std::any_of(at + 1, channels.end(), programmed);
    }

    const TCodeplug& m_codeplug;
    const TCompareTexts& m_texts;
    const TLanguage& m_words;
    const TCheckRules m_rules;
    const std::optional<TBandEdges> m_band;
    std::vector<TCheckFinding> m_findings;
};

} // namespace

std::vector<TCheckFinding> CheckCodeplug(const TCodeplug& codeplug, const TCompareTexts& texts, TCheckRules rules)
{
    return TChecker(codeplug, texts, rules).Run();
}

int CountOf(const std::vector<TCheckFinding>& findings, TCheckLevel level)
{
    return int(std::count_if(findings.begin(), findings.end(),
                             [level](const TCheckFinding& finding) { return finding.Level == level; }));
}

QString LevelWord(TCheckLevel level, const TLanguage& words)
{
    switch (level) {
    case TCheckLevel::Error: return words.CheckError;
    case TCheckLevel::Warning: return words.CheckWarning;
    case TCheckLevel::Note: break;
    }
    return words.CheckNote;
}

QString FindingLine(const TCheckFinding& finding, const TLanguage& words)
{
    return QStringLiteral("%1: %2: %3").arg(LevelWord(finding.Level, words), finding.Place, finding.Sentence);
}
