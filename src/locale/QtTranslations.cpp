#include "locale/QtTranslations.h"

#include "locale/IniFile.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

namespace {

// The one translator of Qt's texts; the application owns it, so it never outlives it.
QPointer<QTranslator>& installedTranslator()
{
    static QPointer<QTranslator> translator;
    return translator;
}

} // namespace

std::optional<QLocale> LanguageQtLocale(const QString& appPath, const QString& languageName)
{
    const TIniFile file(appPath + languageName + QStringLiteral(".Ini"));
    const QString name = file.ReadString(QStringLiteral("Language"), QStringLiteral("QtLocale"), {});
    // QLocale takes any text and gives the C locale for one it cannot read.
    const QLocale locale(name);
    if (name.isEmpty() || locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return std::nullopt;
    return locale;
}

bool UseQtTranslations(const QString& appPath, const QString& languageName, const QString& translationsFolder)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    delete installedTranslator();  // takes itself out of the application
    const std::optional<QLocale> locale = LanguageQtLocale(appPath, languageName);
    if (!locale)
        return false;
    // qt_<locale>.qm gathers the translations of every Qt module (qtbase_<locale>.qm and others).
    auto* translator = new QTranslator(application);
    if (!translator->load(*locale, QStringLiteral("qt"), QStringLiteral("_"), translationsFolder)
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    installedTranslator() = translator;
    return true;
}
