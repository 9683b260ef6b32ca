/*
 * Checks the SysInfo.Ini settings code. SplitBars splits bar-separated lists, and LoadSysInfo
 * fills a TALL from the [SysInfo] section, using defaults for missing or unreadable values.
 * SaveSysInfo rewrites only its own keys, and GetLanguageList is checked as well. The fixture
 * points all at a fresh temporary folder, and UseSettings replaces or removes the file before each
 * case.
 */
#include "locale/SysInfo.h"

#include "codeplug/CodeplugState.h"
#include "locale/IniTestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SysInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // SettingsPath appends the file name directly, so the folder needs its trailing slash.
        all.SettingsFolder = folder.path() + '/';
    }
    QString SettingsPath() const { return all.SettingsFolder + QStringLiteral("SysInfo.Ini"); }
    void WriteSettings(const QByteArray& bytes) { WriteTestFile(SettingsPath(), bytes); }
    // Empty bytes: no settings file.
    void UseSettings(const QByteArray& bytes)
    {
        // Removed first, so empty bytes mean no file at all instead of an empty one.
        QFile::remove(SettingsPath());
        if (!bytes.isEmpty())
            WriteSettings(bytes);
    }

    QTemporaryDir folder;
    TALL all;
};

TEST(SplitBarsTest, FollowsTheBarRule)
{
    struct TCase {
        const char* Value;
        QStringList Pieces;
    };
    // Only an empty final piece is dropped. "|" splits into "" and "" and keeps the first, and an
    // empty value gives no pieces.
    const TCase cases[] = {
        {"", {}},
        {"Chinese", {"Chinese"}},
        {"Chinese|English", {"Chinese", "English"}},
        {"Chinese||English", {"Chinese", "", "English"}},
        {"Chinese|English|", {"Chinese", "English"}},
        {"|English", {"", "English"}},
        {"|", {""}},
        {"||", {"", ""}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SplitBars(c.Value), c.Pieces) << c.Value;
}

TEST_F(SysInfoTest, LoadTakesDefaultsAndTheFilesValues)
{
    struct TCase {
        const char* Name;
        QByteArray File; // empty: no file
        QString ComPort;
        int LanguageIndex;
        QString LanguageName;
        QString HelpName;
        int PicIndex;
    };
    // The defaults are Com1, index 0 of Chinese|English, help QX and picture 1. PicIndex is one
    // more than PicID, so PicID=7 loads as 8. The index is kept as read even when it is negative
    // or past the list, and LanguageName is then empty, as it is on an empty piece. The largest
    // int PicID gives the default 1.
    const TCase cases[] = {
        {"no file", "", "Com1", 0, "Chinese", "QX", 1},
        {"all keys", "[SysInfo]\r\nCom=COM3\r\nDefaultLanguage=1\r\nHelp=Manual\r\nPicID=7\r\n", "COM3", 1,
         "English", "Manual", 8},
        {"own list, first", "[sysinfo]\nLanguage=English|Chinese\nDefaultLanguage=0\n", "Com1", 0, "English", "QX", 1},
        {"own list, second", "[SysInfo]\nLanguage=English|Chinese\nDefaultLanguage=1\n", "Com1", 1, "Chinese", "QX", 1},
        {"index not a number", "[SysInfo]\nDefaultLanguage=abc\n", "Com1", 0, "Chinese", "QX", 1},
        {"index past the list", "[SysInfo]\nDefaultLanguage=2\n", "Com1", 2, "", "QX", 1},
        {"negative index", "[SysInfo]\nDefaultLanguage=-1\n", "Com1", -1, "", "QX", 1},
        {"empty piece", "[SysInfo]\nLanguage=Chinese||English\nDefaultLanguage=1\n", "Com1", 1, "", "QX", 1},
        {"after empty piece", "[SysInfo]\nLanguage=Chinese||English\nDefaultLanguage=2\n", "Com1", 2, "English", "QX", 1},
        {"trailing bar", "[SysInfo]\nLanguage=Chinese|English|\nDefaultLanguage=2\n", "Com1", 2, "", "QX", 1},
        {"empty list", "[SysInfo]\nLanguage=\n", "Com1", 0, "", "QX", 1},
        {"picture not a number", "[SysInfo]\nPicID=x\n", "Com1", 0, "Chinese", "QX", 1},
        {"largest picture number", "[SysInfo]\nPicID=2147483647\n", "Com1", 0, "Chinese", "QX", 1},
        {"other section", "[Other]\nCom=COM9\n", "Com1", 0, "Chinese", "QX", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // all is reused across cases, so LoadSysInfo must set each field even when its key is
        // absent. For example, "all keys" sets COM3 and the next case expects Com1 again.
        UseSettings(c.File);
        LoadSysInfo(all);
        EXPECT_EQ(all.ComPort, c.ComPort);
        EXPECT_EQ(all.LanguageIndex, c.LanguageIndex);
        EXPECT_EQ(all.LanguageName, c.LanguageName);
        EXPECT_EQ(all.HelpName, c.HelpName);
        EXPECT_EQ(all.PicIndex, c.PicIndex);
    }
}

// Appended in this order after the other keys when the file lacks them.
const QByteArray DefaultWriteOptions =
    "BackupBeforeWrite=1\nShowChangesBeforeWrite=0\nVerifyAfterWrite=1\nNarrowbandOnly=0\n";

TEST_F(SysInfoTest, SaveWithoutFileCreatesItWithItsKeys)
{
    LoadSysInfo(all);
    QString error;

    ASSERT_TRUE(SaveSysInfo(all, &error)) << error.toStdString();

    // PicIndex 1 is saved as PicID=0. Help and Language are not written when the file has none,
    // and a new file uses LF line ends.
    EXPECT_EQ(ReadTestFile(SettingsPath()), "[SysInfo]\nCom=Com1\nDefaultLanguage=0\nPicID=0\n" + DefaultWriteOptions);
}

TEST_F(SysInfoTest, TheWriteOptionsAreRememberedAcrossARestart)
{
    struct TCase {
        bool Backup, ShowChanges, Verify, Narrowband;
    };
    for (const TCase& c : {TCase{true, false, true, true}, TCase{false, true, false, false},
                           TCase{true, true, true, true}, TCase{false, false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.Backup) + std::to_string(c.ShowChanges) + std::to_string(c.Verify)
                     + std::to_string(c.Narrowband));
        // Rewritten on each pass, so options saved by the previous case cannot leak into this one.
        UseSettings("[SysInfo]\nCom=COM3\n");
        LoadSysInfo(all);
        all.BackupBeforeWrite = c.Backup;
        all.ShowChangesBeforeWrite = c.ShowChanges;
        all.VerifyAfterWrite = c.Verify;
        all.NarrowbandOnly = c.Narrowband;
        ASSERT_TRUE(SaveSysInfo(all));

        // A fresh TALL that shares only the folder, so the options can come only from the file.
        TALL restarted;
        restarted.SettingsFolder = all.SettingsFolder;
        LoadSysInfo(restarted);
        EXPECT_EQ(restarted.BackupBeforeWrite, c.Backup);
        EXPECT_EQ(restarted.ShowChangesBeforeWrite, c.ShowChanges);
        EXPECT_EQ(restarted.VerifyAfterWrite, c.Verify);
        EXPECT_EQ(restarted.NarrowbandOnly, c.Narrowband);
    }
}

TEST_F(SysInfoTest, AWriteOptionThatIsNoNumberKeepsItsDefault)
{
    UseSettings("[SysInfo]\nBackupBeforeWrite=no\nShowChangesBeforeWrite=\nVerifyAfterWrite=x1\nNarrowbandOnly=yes\n");
    // Each field starts at the opposite of its default, so the check shows that the default is
    // set, not that the old value is kept.
    all.BackupBeforeWrite = false;
    all.ShowChangesBeforeWrite = true;
    all.VerifyAfterWrite = false;
    all.NarrowbandOnly = true;
    LoadSysInfo(all);
    EXPECT_TRUE(all.BackupBeforeWrite);
    EXPECT_FALSE(all.ShowChangesBeforeWrite);
    EXPECT_TRUE(all.VerifyAfterWrite);
    EXPECT_FALSE(all.NarrowbandOnly);
}

TEST_F(SysInfoTest, SaveChangesOnlyItsOwnKeys)
{
    const QString before = QStringLiteral("; settings\r\n"
                                          "[SysInfo]\r\n"
                                          "Com=Com1\r\n"
                                          "DefaultLanguage=abc\r\n"
                                          "Help=QX\r\n"
                                          "PicID=7\r\n"
                                          "Language=Chinese|English\r\n"
                                          "Chinese=中文|英文\r\n"
                                          "English=Chinese|English\r\n"
                                          "\r\n"
                                          "[Ports]\r\n"
                                          "COM9=/dev/pts/4\r\n");
    // Written in GBK with CRLF ends, a comment line, another section and Chinese values, all of
    // which the save must keep byte for byte.
    WriteSettings(Gbk(before));
    LoadSysInfo(all);
    all.ComPort = QStringLiteral("COM4");

    ASSERT_TRUE(SaveSysInfo(all));

    QString after = before;
    // Com changes in place. The unreadable DefaultLanguage, loaded as 0, is written as 0, while
    // Help, PicID=7 and the language keys stay. The write options go at the end of [SysInfo],
    // before its blank line, with the file's CRLF ends.
    after.replace("Com=Com1", "Com=COM4").replace("DefaultLanguage=abc", "DefaultLanguage=0");
    after.replace("\r\n\r\n[Ports]", "\r\nBackupBeforeWrite=1\r\nShowChangesBeforeWrite=0\r\nVerifyAfterWrite=1\r\nNarrowbandOnly=0\r\n\r\n[Ports]");
    EXPECT_EQ(ReadTestFile(SettingsPath()), Gbk(after));
}

TEST_F(SysInfoTest, SaveWritesTheNewLanguageAndPictureBackAsRead)
{
    WriteSettings("[SysInfo]\nPicID=x\n");
    LoadSysInfo(all);
    // PicID=x, loaded as picture 1, is written back in place as PicID=0, and the keys the file
    // lacked follow it.
    all.LanguageIndex = 1;

    ASSERT_TRUE(SaveSysInfo(all));

    EXPECT_EQ(ReadTestFile(SettingsPath()), "[SysInfo]\nPicID=0\nCom=Com1\nDefaultLanguage=1\n" + DefaultWriteOptions);
}

TEST_F(SysInfoTest, SaveFailureNamesTheFile)
{
    // This folder does not exist, so the file cannot be created.
    all.SettingsFolder = folder.filePath(QStringLiteral("gone")) + '/';
    QString error;

    EXPECT_FALSE(SaveSysInfo(all, &error));

    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(SettingsPath()))) << error.toStdString();
}

TEST_F(SysInfoTest, LanguageListGivesFileAndDisplayNames)
{
    struct TCase {
        const char* Name;
        QByteArray File; // empty: no file
        QString LanguageName;
        QStringList DisplayNames;
        QStringList FileNames;
    };
    // Display names come from the [SysInfo] key named after LanguageName, or else from the
    // built-in 中文|English. File names come from the Language list with empty pieces included, so
    // the two lists may differ in length.
    const TCase cases[] = {
        {"no file", "", "Chinese", {"中文", "English"}, {"Chinese", "English"}},
        {"names of the language in force", "[SysInfo]\nChinese=中文|英文\nEnglish=Chinese|English\n", "English",
         {"Chinese", "English"}, {"Chinese", "English"}},
        {"two bars", "[SysInfo]\nLanguage=Chinese||English\n", "Chinese", {"中文", "English"},
         {"Chinese", "", "English"}},
        {"no display names for the language in force", "[SysInfo]\nLanguage=Chinese|English|German\n", "German",
         {"中文", "English"}, {"Chinese", "English", "German"}},
        {"empty language name", "[SysInfo]\nChinese=甲|乙\n", "", {"中文", "English"}, {"Chinese", "English"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        UseSettings(c.File);
        all.LanguageName = c.LanguageName;
        // Both lists start with an entry, and GetLanguageList must append after it.
        QStringList displayNames{"kept"};
        QStringList fileNames{"kept"};

        GetLanguageList(all, displayNames, fileNames);

        EXPECT_EQ(displayNames, QStringList{"kept"} + c.DisplayNames);
        EXPECT_EQ(fileNames, QStringList{"kept"} + c.FileNames);
    }
}

} // namespace
