#include "print/CodeplugTexts.h"

#include "channels/ChannelWindowNames.h"
#include "print/MainWindowTexts.h"

namespace {

// The channel window's texts in the language: its hidden title list, the first item of the tone
// list (the None text) and the items of the three lists.
TChannelTexts ChannelTextsIn(const TFormTexts& file)
{
    TChannelTexts texts = TChannelTexts::BuiltIn();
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

} // namespace

TCodeplugTexts CodeplugTextsIn(const QString& folder, const QString& languageName)
{
    TCodeplugTexts texts;
    texts.ModelCaption = QString::fromLatin1(ModelLabelCaption);
    texts.BandCaption = QString::fromLatin1(BandLabelCaption);
    const TFormTexts mainWindow(folder, languageName, QString::fromLatin1(MainWindowFormName));
    texts.ModelCaption = mainWindow.Caption(QString::fromLatin1(ModelLabelName), texts.ModelCaption);
    texts.BandCaption = mainWindow.Caption(QString::fromLatin1(BandLabelName), texts.BandCaption);
    texts.FunctionFile = std::make_shared<const TFormTexts>(folder, languageName,
                                                            QString::fromLatin1(FunctionSettingsFormName));
    texts.Channels = ChannelTextsIn(TFormTexts(folder, languageName, QString::fromLatin1(ChannelWindowName)));
    return texts;
}
