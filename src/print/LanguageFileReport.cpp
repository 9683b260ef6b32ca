#include "print/LanguageFileReport.h"

#include "print/MainWindowTexts.h"
#include "channels/ChannelTable.h"
#include "channels/LanguageChannelTexts.h"
#include "codeplug/Codeplug.h"
#include "locale/FormTexts.h"
#include "messages/MessageTable.h"
#include "settings/FunctionSettingsTexts.h"
#include "codeplug/ModelCatalog.h"
#include "locale/LanguageFile.h"

#include <optional>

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

} // namespace

TPrintData LanguageFileReport(const TCodeplug& codeplug, const QString& title, const QString& folder,
                              const QString& languageName, int languageIndex)
{
    TLanguage language;
    LoadLanguage(language, folder, languageName);
    QString modelCaption = QString::fromLatin1(ModelLabelCaption);
    QString bandCaption = QString::fromLatin1(BandLabelCaption);
    std::optional<TFormTexts> functionFile;
    TFunctionSettingsTexts functionTexts;
    TChannelTexts channelTexts = TChannelTexts::BuiltIn();
    if (languageIndex > 0) {
        const TFormTexts mainWindow(folder, languageName, QString::fromLatin1(MainWindowFormName));
        modelCaption = mainWindow.Caption(QString::fromLatin1(ModelLabelName), modelCaption);
        bandCaption = mainWindow.Caption(QString::fromLatin1(BandLabelName), bandCaption);
        functionFile.emplace(folder, languageName, QString::fromLatin1(FunctionSettingsFormName));
        functionTexts = TFunctionSettingsTexts(*functionFile);
        channelTexts = ChannelTextsOfLanguage(folder, languageName);
    }

    TPrintData data;
    const QString modelName = codeplug.Model ? codeplug.Model->Name : QString();
    SetPrintHeader(data, {title, modelCaption, modelName, {}, {}, bandCaption, codeplug.Band});
    AppendFunctionRows(data, TFileFunctionForm(functionTexts, codeplug.Fun), language);
    AppendChannelRows(data, codeplug.Channels, channelTexts, language);
    return data;
}
