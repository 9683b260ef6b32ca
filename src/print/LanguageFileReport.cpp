/*
 * Assembles a codeplug printout without any window. The message table and the file texts of one
 * language are loaded from the same folder and name, then the header, function rows and channel
 * rows follow in that order. TFileFunctionForm answers the function form's questions from the
 * file's texts and the codeplug's TFun rather than from live widgets.
 */
#include "print/LanguageFileReport.h"

#include "codeplug/Codeplug.h"
#include "codeplug/ModelCatalog.h"
#include "locale/LanguageFile.h"
#include "messages/MessageTable.h"
#include "print/CodeplugTexts.h"

namespace {

// The function settings dialog as it would show TFun after translating itself.
class TFileFunctionForm final : public TFunctionForm {
public:
    TFileFunctionForm(const TFunctionSettingsTexts& texts, const TFun& fun) : m_texts(texts), m_fun(fun) {}

    QString Title() const override { return m_texts.Title(); }
    QString Caption(const char* component) const override { return m_texts.Caption(component); }
    QString Text(const char* component) const override { return m_texts.ControlText(component, m_fun); }
    bool Ticked(const char* component) const override { return FunctionTicked(component, m_fun); }

private:
    const TFunctionSettingsTexts m_texts;
    // Held by reference: the form lives only as a temporary inside the AppendFunctionRows call,
    // while the codeplug outlives it.
    const TFun& m_fun;
};

} // namespace

TPrintData LanguageFileReport(const TCodeplug& codeplug, const QString& title, const QString& folder,
                              const QString& languageName)
{
    TLanguage language;
    LoadLanguage(language, folder, languageName);
    const TCodeplugTexts texts = CodeplugTextsIn(folder, languageName);

    TPrintData data;
    const QString modelName = codeplug.Model ? codeplug.Model->Name : QString();
    SetPrintHeader(data, {title, texts.ModelCaption, modelName, {}, {}, texts.BandCaption, codeplug.Band});
    AppendFunctionRows(data, TFileFunctionForm(texts.Functions(), codeplug.Fun), language);
    AppendChannelRows(data, codeplug.Channels, texts.Channels, language);
    return data;
}
