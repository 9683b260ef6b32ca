#pragma once
// The whole codeplug checked before it goes into radios, as licensed fleets need it: what a
// radio cannot take (an error, which stops a write), what is likely a mistake (a warning, which a
// write asks about once) and what is only worth knowing (a note). The grid checks each value as it
// is typed; this looks at the values together.

#include "codeplug/Codeplug.h"
#include "compare/CodeplugCompare.h"

#include <QString>
#include <vector>

enum class TCheckLevel { Error, Warning, Note };

struct TCheckFinding {
    TCheckLevel Level = TCheckLevel::Note;
    int Channel = 0;  // 1-based; 0 for a setting or a message line
    QString Place;    // "Channel 3", a setting's caption, "Message line 1"
    QString Sentence;

    bool operator==(const TCheckFinding&) const = default;
};

// What the user's settings ask of a codeplug beyond what the radio can take.
struct TCheckRules {
    // Since 2013 many licensed services allow only 12.5 kHz channels: a wide one is then a warning.
    bool NarrowbandOnly = false;
};

// Every finding, errors first, then warnings, then notes; within a level settings and message
// lines first, then the channels by number. Worded in texts (the channel, column and setting
// names and the message table's sentences).
std::vector<TCheckFinding> CheckCodeplug(const TCodeplug& codeplug, const TCompareTexts& texts, TCheckRules rules);

// The count of findings of a level.
int CountOf(const std::vector<TCheckFinding>& findings, TCheckLevel level);
// The level in words of the message table: "Error", "Warning", "Note".
QString LevelWord(TCheckLevel level, const TLanguage& words);
// "Error: Channel 3: RX Frequency 700.00000 MHz is outside the model's limits, 300 to 650 MHz."
QString FindingLine(const TCheckFinding& finding, const TLanguage& words);
