/*
 * Fills a TLanguage from a language INI file key by key, falling back to each key's built-in
 * default, and warns when the file was refused for its size.
 */
#include "locale/LanguageFile.h"

#include "locale/IniFile.h"
#include "messages/MsgBox.h"

#include <QDir>

void ReportTooLargeFile(const TIniFile& file, const TLanguage& language)
{
    if (file.TooLarge())
        MsgBox(language.Caution, language.IniTooLarge.arg(QDir::toNativeSeparators(file.Path())),
               MsgInformation);
}

void LoadLanguage(TLanguage& language, const QString& appPath, const QString& languageName)
{
    const TIniFile file(appPath + languageName + QStringLiteral(".Ini"));
    for (const TMessageKey& key : MessageKeys)
        language.*key.Member = file.ReadString(QStringLiteral("Language"), QString::fromLatin1(key.Key),
                                               QString::fromUtf8(key.Default));
    // The warning uses the texts just loaded into language.
    ReportTooLargeFile(file, language);
}
