#pragma once
// Qt's own texts (standard buttons, file and print dialogs, the print preview) in the language in
// force. A language file names the Qt locale it stands for in section [Language], key QtLocale
// (for example zh_CN), so any language works the same way; without it Qt's texts stay English,
// the language Qt is written in.

#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <optional>

// The locale the key QtLocale of <appPath><languageName>.Ini names; nothing when the file or key
// is missing or the value names no language.
std::optional<QLocale> LanguageQtLocale(const QString& appPath, const QString& languageName);

// Puts Qt's translations for that language file (qt_<locale>.qm of translationsFolder) in place
// of those in use before; without a Qt locale, or without translations for it, Qt's texts return
// to English. True when Qt's texts are now translated. Needs the application object.
bool UseQtTranslations(const QString& appPath, const QString& languageName,
                       const QString& translationsFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
