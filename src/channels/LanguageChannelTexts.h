#pragma once
// The channel table's texts as a language file words them: the channel window's section of the
// file, read the way the window translates itself. The printout of a program without windows
// reads them so, and a paste takes rows copied in any language the program offers.

#include "channels/ChannelTable.h"

#include <QString>
#include <vector>

struct TALL;

// The texts of the file <languageName>.Ini in folder; the built-in ones where it has none.
TChannelTexts ChannelTextsOfLanguage(const QString& folder, const QString& languageName);

// The built-in texts, then those of every language of the language list, each from the folder
// that holds its file, without repeats.
std::vector<TChannelTexts> ChannelTextsOfEveryLanguage(const TALL& all);
