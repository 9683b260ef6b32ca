#include "print/LanguageFileReport.h"

#include "print/MainWindowTexts.h"
#include "channels/ChannelTable.h"
#include "channels/ChannelWindowNames.h"
#include "codeplug/Codeplug.h"
#include "locale/FormTexts.h"
#include "messages/MessageTable.h"
#include "settings/FunctionSettingsTexts.h"
#include "codeplug/ModelCatalog.h"
#include "locale/LanguageFile.h"


namespace {

constexpr char VoxLevelControl[] = "seVoxLevel";

// The function settings dialog as it would show TFun after translating itself.
class TFileFunctionForm final : public TFunctionForm {
public:
    TFileFunctionForm(const TFunctionSettingsTexts& texts, const TFun& fun) : m_texts(texts), m_fun(fun) {}

    QString Title() const override { return m_texts.Title(); }
    QString Caption(const char* component) const override { return m_texts.Caption(component); }
    QString Text(const char* component) const override
    {
        if (qstrcmp(component, VoxLevelControl) == 0)
            return QString::number(m_fun.VoxLevel + 1);
        return m_texts.ListText(component, m_fun.*FunctionList(component).Member);
    }
    bool Ticked(const char* component) const override
    {
        for (const TFunctionCheck& check : FunctionChecks())
            if (qstrcmp(check.Component, component) == 0)
                return m_fun.*check.Member == 1;
        return false;
    }

private:
    const TFunctionSettingsTexts& m_texts;
    const TFun& m_fun;
};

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

TPrintData LanguageFileReport(const TCodeplug& codeplug, const QString& title, const QString& folder,
                              const QString& languageName)
{
    TLanguage language;
    LoadLanguage(language, folder, languageName);
    const TFormTexts mainWindow(folder, languageName, QString::fromLatin1(MainWindowFormName));
    const QString modelCaption = mainWindow.Caption(QString::fromLatin1(ModelLabelName), QString::fromLatin1(ModelLabelCaption));
    const QString bandCaption = mainWindow.Caption(QString::fromLatin1(BandLabelName), QString::fromLatin1(BandLabelCaption));
    const TFormTexts functionFile(folder, languageName, QString::fromLatin1(FunctionSettingsFormName));
    const TFunctionSettingsTexts functionTexts(functionFile);
    const TChannelTexts channelTexts = ChannelTextsIn(TFormTexts(folder, languageName, QString::fromLatin1(ChannelWindowName)));

    TPrintData data;
    const QString modelName = codeplug.Model ? codeplug.Model->Name : QString();
    SetPrintHeader(data, {title, modelCaption, modelName, {}, {}, bandCaption, codeplug.Band});
    AppendFunctionRows(data, TFileFunctionForm(functionTexts, codeplug.Fun), language);
    AppendChannelRows(data, codeplug.Channels, channelTexts, language);
    return data;
}
