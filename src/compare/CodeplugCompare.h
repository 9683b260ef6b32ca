#pragma once
// What differs between two codeplugs, named the way the program shows a codeplug: a channel's
// column title and the texts of its cells, a function setting's caption and the text its control
// shows, a message line, the model and the band. Two codeplugs without differences are what a
// radio holds the same; the time a file was saved is no difference.

#include "codeplug/Codeplug.h"
#include "messages/MessageTable.h"
#include "print/CodeplugTexts.h"

#include <QString>
#include <vector>

struct TCodeplugDifference {
    int Channel = 0;  // 1-based channel number; 0 for the model, band, settings and message
    // A column title, a setting's caption, "Message line 2", the model or band word; empty when a
    // whole channel is emptied or programmed.
    QString Field;
    QString Before;  // the value in the first codeplug as the program shows it
    QString After;   // the same in the second

    bool operator==(const TCodeplugDifference&) const = default;
};

// The words of a comparison in one language.
struct TCompareTexts {
    TCodeplugTexts Names;
    TLanguage Messages;  // Channel, Open/Close, ModelType, Frequency and the Compare... texts
};

// The design texts with the messages of the language in force, as the command-line companion
// speaks.
TCompareTexts BuiltInCompareTexts();
// The texts of the language file <languageName>.Ini in folder with the messages of the language
// in force: what the program's windows show.
TCompareTexts CompareTextsIn(const QString& folder, const QString& languageName);

// The differences from before to after, in this order: model, band, settings in the printed order
// (FM last), message lines, then the channels by number and their columns left to right.
std::vector<TCodeplugDifference> CompareCodeplugs(const TCodeplug& before, const TCodeplug& after,
                                                  const TCompareTexts& texts);

// One line for a difference: "Channel 3 RX Frequency: 462.56250 → 462.57500",
// "Channel 7: empty → 146.52000 / …", "Squelch level: 5 → 3", "Message line 2: "" → "UNIT 7"".
QString DifferenceLine(const TCodeplugDifference& difference, const TCompareTexts& texts);
// "Channel 3": how a difference names its channel.
QString ChannelName(int channel, const TCompareTexts& texts);
