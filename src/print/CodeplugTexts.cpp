/*
 * Builds the captions a codeplug is shown in: design captions come from compile-time constants,
 * and CodeplugTextsIn overlays the language file's main-window captions, each design caption
 * serving as the fallback when the file lacks that label.
 */
#include "print/CodeplugTexts.h"

#include "channels/LanguageChannelTexts.h"
#include "print/MainWindowTexts.h"

TCodeplugTexts DesignCodeplugTexts()
{
    TCodeplugTexts texts;
    texts.ModelCaption = QString::fromLatin1(ModelLabelCaption);
    texts.BandCaption = QString::fromLatin1(BandLabelCaption);
    return texts;
}

TCodeplugTexts CodeplugTextsIn(const QString& folder, const QString& languageName)
{
    TCodeplugTexts texts = DesignCodeplugTexts();
    const TFormTexts mainWindow(folder, languageName, QString::fromLatin1(MainWindowFormName));
    texts.ModelCaption = mainWindow.Caption(QString::fromLatin1(ModelLabelName), texts.ModelCaption);
    texts.BandCaption = mainWindow.Caption(QString::fromLatin1(BandLabelName), texts.BandCaption);
    // Kept as a reader, not resolved here: Functions() builds the dialog texts from it on demand.
    texts.FunctionFile = std::make_shared<const TFormTexts>(folder, languageName,
                                                            QString::fromLatin1(FunctionSettingsFormName));
    texts.Channels = ChannelTextsOfLanguage(folder, languageName);
    return texts;
}
