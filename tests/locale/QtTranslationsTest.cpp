/*
 * Checks LanguageQtLocale, which reads the QtLocale key of a language file's [Language] section.
 * Also checks UseQtTranslations, which loads Qt's own translations for that locale so standard
 * texts such as the Cancel button follow the language. TearDown switches to "None", which has no
 * file, so later tests see Qt's English texts again.
 */
#include "locale/QtTranslations.h"

#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class QtTranslationsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    void TearDown() override { UseQtTranslations(AppPath(), QStringLiteral("None")); }
    QString AppPath() const { return folder.path() + '/'; }

    // The text of the standard Cancel button as Qt shows it now.
    static QString StandardCancel() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

    QTemporaryDir folder;
};

TEST_F(QtTranslationsTest, LanguageFileNamesItsQtLocale)
{
    const struct {
        const char* File;  // Test.Ini; nullptr for no file
        const char* Locale; // "" for none
    } cases[] = {
        {"[Language]\nQtLocale=zh_CN\n", "zh_CN"},
        {"[language]\r\nqtlocale = de\r\n", "de_DE"},
        {"[Language]\nConfirmation=Question\n", ""},
        {"[Language]\nQtLocale=\n", ""},
        {"[Language]\nQtLocale=Chinese\n", ""},
        {"[Language]\nQtLocale=zz_ZZ\n", ""},
        {"[Language]\nQtLocale=C\n", ""},
        {"[fMainFrm]\nQtLocale=zh_CN\n", ""},
        {nullptr, ""},
    };
    for (const auto& c : cases) {
        // Removed first, so a file left by the previous case cannot answer for the case that
        // writes none.
        QFile::remove(AppPath() + "Test.Ini");
        if (c.File)
            WriteTestFile(AppPath() + "Test.Ini", c.File);
        const std::optional<QLocale> locale = LanguageQtLocale(AppPath(), QStringLiteral("Test"));
        // The value "de" comes back as de_DE, the full name QLocale gives it. These all give no
        // locale: an empty value, a value naming no locale, "C", and the key placed in another
        // section. The section and key match whatever their case.
        EXPECT_EQ(locale ? locale->name() : QString(), QString::fromLatin1(c.Locale)) << (c.File ? c.File : "no file");
    }
}

// Switching among languages with and without Qt translations, and with translations that are not
// installed, always leaves Qt's texts in the language of the file last used, or English.
TEST_F(QtTranslationsTest, QtTextsFollowTheLanguageFile)
{
    // This is Qt's installed translations folder. Without its Chinese file the test cannot tell
    // translated texts from English ones.
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(qtFolder + "/qt_zh_CN.qm"))
        GTEST_SKIP() << "Qt's Chinese translations (Debian package qt6-translations-l10n) are not installed";
    // An empty folder, so asking for Chinese there finds no translation and must fall back to
    // English.
    QTemporaryDir noTranslations;
    WriteTestFile(AppPath() + "Chinese.Ini", "[Language]\nQtLocale=zh_CN\n");
    WriteTestFile(AppPath() + "English.Ini", "[Language]\nConfirmation=Confirmation\n");
    WriteTestFile(AppPath() + "Bad.Ini", "[Language]\nQtLocale=not a locale\n");
    const struct {
        const char* Language;
        QString Folder;
        bool Translated;
        const char* Cancel;
    } steps[] = {
        {"Chinese", qtFolder, true, "取消"},
        {"English", qtFolder, false, "Cancel"},
        {"Chinese", qtFolder, true, "取消"},
        {"Chinese", qtFolder, true, "取消"},  // again: still one translator
        {"Bad", qtFolder, false, "Cancel"},
        {"Chinese", qtFolder, true, "取消"},
        {"Missing", qtFolder, false, "Cancel"},
        {"Chinese", qtFolder, true, "取消"},
        {"Chinese", noTranslations.path(), false, "Cancel"},
    };
    for (const auto& step : steps) {
        // Each step checks both the result and the visible Cancel text. So a switch that finds no
        // translation must also remove the translator installed by the step before it.
        EXPECT_EQ(UseQtTranslations(AppPath(), QString::fromLatin1(step.Language), step.Folder), step.Translated)
            << step.Language;
        EXPECT_EQ(StandardCancel(), QString::fromUtf8(step.Cancel)) << step.Language;
    }
}

} // namespace
