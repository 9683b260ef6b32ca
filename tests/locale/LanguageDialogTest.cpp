/*
 * Checks the language dialog and the parsing of the language list in SysInfo.Ini. The file names
 * come from the Language key; the display names come from a key named after the language in force,
 * or default to two built-in names. The combo box shows display names, and a hidden list holds the
 * file names at the same indexes. OK changes the language in theAll() only when another language
 * with a file name is chosen. A fixture helper rewrites SysInfo.Ini in the program folder with the
 * given keys under [SysInfo].
 */
#include "locale/LanguageDialog.h"
#include "locale/ProgramFolderTest.h"
#include "locale/SysInfo.h"
#include "locale/WidgetTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

class LanguageDialogTest : public ProgramFolderTest {
protected:
    void WriteSysInfo(const QString& keys)
    {
        WriteProgramFile(QStringLiteral("SysInfo.Ini"), QStringLiteral("[SysInfo]\n") + keys);
    }
};

TEST_F(LanguageDialogTest, TwoBarsInARowGiveAnEmptyFileName)
{
    WriteSysInfo(QStringLiteral("Language=Chinese||English\n"));
    QStringList displayNames{QStringLiteral("kept")};
    QStringList fileNames;

    GetLanguageList(theAll(), displayNames, fileNames);

    // The empty part between the two bars is kept, so the file names keep their positions and
    // index 2 is still English.
    EXPECT_EQ(fileNames, QStringList({"Chinese", "", "English"}));
    // Display names are appended after what the list already held. With no display-name key, only
    // the two default names are added.
    EXPECT_EQ(displayNames, QStringList({"kept", "中文", "English"}));
}

TEST_F(LanguageDialogTest, ListsDisplayNamesOfTheLanguageInForceAndSelectsIt)
{
    WriteSysInfo(QStringLiteral("Language=Chinese|English\nChinese=中文|英文\nEnglish=Chinese|English\n"));
    // With English in force, the English= key supplies the display names.
    UseLanguage(QStringLiteral("English"), 1);
    TfSetLanguage dialog;
    dialog.show();

    EXPECT_EQ(ComboItems(dialog.cbLanguage), QStringList({"Chinese", "English"}));
    EXPECT_EQ(ListItems(dialog.Language), QStringList({"Chinese", "English"}));
    // The list of file names is there for lookup by index and is never shown.
    EXPECT_FALSE(dialog.Language->isVisible());
    EXPECT_EQ(dialog.cbLanguage->currentIndex(), 1);
}

TEST_F(LanguageDialogTest, OkSwitchesOnlyToAnotherLanguage)
{
    WriteSysInfo(QStringLiteral("Language=Chinese|English\n"));
    struct Case {
        int Chosen;
        bool Changed;
        QString Name;
        int Index;
    };
    // Choosing the language already in force is still accepted, but LanguageChanged stays false.
    const Case cases[] = {
        {0, false, "Chinese", 0},
        {1, true, "English", 1},
    };
    for (const Case& c : cases) {
        UseLanguage(QStringLiteral("Chinese"), 0);
        TfSetLanguage dialog;
        dialog.show();
        dialog.cbLanguage->setCurrentIndex(c.Chosen);
        dialog.btnOk->click();

        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.Chosen;
        EXPECT_EQ(dialog.LanguageChanged, c.Changed) << c.Chosen;
        EXPECT_EQ(theAll().LanguageName, c.Name) << c.Chosen;
        EXPECT_EQ(theAll().LanguageIndex, c.Index) << c.Chosen;
    }
}

TEST_F(LanguageDialogTest, CancelChangesNothing)
{
    WriteSysInfo(QStringLiteral("Language=Chinese|English\n"));
    UseLanguage(QStringLiteral("Chinese"), 0);
    TfSetLanguage dialog;
    dialog.show();
    dialog.cbLanguage->setCurrentIndex(1);
    dialog.btnCancel->click();

    EXPECT_FALSE(dialog.LanguageChanged);
    EXPECT_EQ(theAll().LanguageName, "Chinese");
    EXPECT_EQ(theAll().LanguageIndex, 0);
}

TEST_F(LanguageDialogTest, ThreeFileNamesWithoutDisplayNameKeyOfferTheTwoDefaults)
{
    WriteSysInfo(QStringLiteral("Language=Chinese|English|German\n"));
    UseLanguage(QStringLiteral("Chinese"), 0);
    TfSetLanguage dialog;
    dialog.show();

    EXPECT_EQ(ComboItems(dialog.cbLanguage), QStringList({"中文", "English"}));
    EXPECT_EQ(ListItems(dialog.Language), QStringList({"Chinese", "English", "German"}));
}

// With no file name to take, OK is a Cancel: the stored index lies outside the list, or the
// chosen display name has no file name beside it.
TEST_F(LanguageDialogTest, OkWithoutAFileNameChangesNothing)
{
    struct Case {
        const char* What;
        QString SysInfo;
        int StoredIndex;
        int Chosen;
    };
    // In the first case the stored index 5 is past both names, so the combo box has no current
    // item (-1). In the second, the single file name has no partner for the second display name.
    const Case cases[] = {
        {"index outside the list", "Language=Chinese|English\n", 5, -1},
        {"display name beyond the file names", "Language=Chinese\nChinese=中文|英文\n", 0, 1},
    };
    for (const Case& c : cases) {
        WriteSysInfo(c.SysInfo);
        UseLanguage(QStringLiteral("Chinese"), c.StoredIndex);
        TfSetLanguage dialog;
        dialog.show();
        if (c.Chosen >= 0)
            dialog.cbLanguage->setCurrentIndex(c.Chosen);
        EXPECT_EQ(dialog.cbLanguage->currentIndex(), c.Chosen) << c.What;
        dialog.btnOk->click();

        // With no file name found, OK ends the dialog as rejected.
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.What;
        EXPECT_FALSE(dialog.LanguageChanged) << c.What;
        EXPECT_EQ(theAll().LanguageName, "Chinese") << c.What;
        EXPECT_EQ(theAll().LanguageIndex, c.StoredIndex) << c.What;
    }
}

TEST_F(LanguageDialogTest, TranslatedBeyondTheFirstLanguageButTheDisplayNamesStay)
{
    WriteSysInfo(QStringLiteral("Language=Chinese|English\nEnglish=Chinese|English\n"));
    WriteProgramFile(QStringLiteral("English.Ini"),
                     QStringLiteral("[fSetLanguage]\nfSetLanguage.Caption=Languages\nlbName.Caption=Language:\n"
                                    "cbLanguage.0=never\n"));
    UseLanguage(QStringLiteral("English"), 1);
    TfSetLanguage dialog;
    dialog.show();

    EXPECT_EQ(dialog.windowTitle(), "Languages");
    EXPECT_EQ(dialog.lbName->text(), "Language:");
    EXPECT_EQ(ComboItems(dialog.cbLanguage), QStringList({"Chinese", "English"}));
}

} // namespace
