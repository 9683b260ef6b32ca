/*
 * Builds the channel table's texts for one language by starting from the built-in set and
 * replacing each title, the None text and each list item with the language file's entry, keeping
 * the built-in text where the file has none. The all-languages list starts with the built-in set.
 * Each language's set is added only when it differs from every set already gathered.
 */
#include "channels/LanguageChannelTexts.h"

#include "channels/ChannelWindowNames.h"
#include "codeplug/CodeplugState.h"
#include "locale/FileLocations.h"
#include "locale/FormTexts.h"
#include "locale/SysInfo.h"

#include <algorithm>

TChannelTexts ChannelTextsOfLanguage(const QString& folder, const QString& languageName)
{
    const TFormTexts file(folder, languageName, QString::fromLatin1(ChannelWindowName));
    // The hidden title list, the first item of the tone list (the None text) and the items of
    // the three lists.
    TChannelTexts texts = TChannelTexts::BuiltIn();
    // Each text is looked up by its list name and its position, with the built-in text as the
    // default.
    for (int c = 0; c < texts.Titles.size(); ++c)
        texts.Titles[c] = file.Item(QString::fromLatin1(ColumnTitlesName), c, texts.Titles[c]);
    texts.None = file.Item(QString::fromLatin1(DecodeToneListName), 0, texts.None);
    const auto translate = [&file](const char* list, QStringList& items) {
        for (int i = 0; i < items.size(); ++i)
            items[i] = file.Item(QString::fromLatin1(list), i, items[i]);
    };
    translate(PowerListName, texts.Power);
    translate(BandwidthListName, texts.Bandwidth);
    translate(YesNoListName, texts.YesNo);
    return texts;
}

std::vector<TChannelTexts> ChannelTextsOfEveryLanguage(const TALL& all)
{
    std::vector<TChannelTexts> every{TChannelTexts::BuiltIn()};
    QStringList displayNames;
    QStringList fileNames;
    GetLanguageList(all, displayNames, fileNames);
    for (const QString& name : fileNames) {
        const TChannelTexts texts = ChannelTextsOfLanguage(LanguageFolder(all, name), name);
        // A language whose texts equal a set already gathered, the built-in one included, adds
        // nothing.
        if (std::find(every.begin(), every.end(), texts) == every.end())
            every.push_back(texts);
    }
    return every;
}
