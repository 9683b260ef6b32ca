/*
 * Checks the settings state a start with no settings file leaves behind. It checks that
 * DataModuleCreate reads SysInfo.Ini and the chosen language's file from the program folder it is
 * given, and that SaveSettingsAtShutdown writes the settings back there. It also checks how
 * CodeplugArgument picks a file to open from the command line.
 */
#include "app/Startup.h"
#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"
#include "messages/MessageTable.h"
#include "support/FreshState.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using StartupTest = FreshStateTest;

TEST_F(StartupTest, FreshStartWithoutSettingsFile)
{
    // These are the values in effect when no SysInfo.Ini is read: language index 0 goes with the
    // name "Chinese", and the message table is filled with that language's texts.
    const TALL& all = theAll();
    EXPECT_EQ(all.AppPath, AppPath());
    EXPECT_EQ(all.AppTitle, "K-640");
    EXPECT_EQ(all.ComPort, "Com1");
    EXPECT_EQ(all.LanguageIndex, 0);
    EXPECT_EQ(all.LanguageName, "Chinese");
    EXPECT_EQ(all.HelpName, "QX");
    EXPECT_EQ(all.PicIndex, 1);
    EXPECT_FALSE(all.Modified);
    EXPECT_FALSE(all.TestOnline);
    EXPECT_EQ(all.CurModel, nullptr);
    EXPECT_EQ(theMacList().Count(), 2);
    EXPECT_EQ(theFrqList().Count(), 14);
    EXPECT_EQ(theFun(), TFun{});
    EXPECT_EQ(theLanguage().ComError, QString::fromUtf8("检查所有连接及通信端口设置！"));
}

// This is a plain TEST rather than the fresh-state fixture, so DataModuleCreate runs on a
// temporary folder of its own. "Language" lists names split by "|", and DefaultLanguage=1 picks
// the second name, so English.Ini must sit in the same folder.
TEST(Startup, SettingsAndMessagesComeFromTheProgramFolderAndGoBackAtShutdown)
{
    QTemporaryDir folder;
    const QString appPath = folder.path() + '/';
    WriteTestFile(appPath + "SysInfo.Ini",
                  "[SysInfo]\nCom=com4\nDefaultLanguage=1\nPicID=6\nHelp=Manual\nLanguage=Chinese|English\n");
    WriteTestFile(appPath + "English.Ini", "[Language]\nComError=Check the cable.\n");
    // Squelch is set away from its default, so the check after DataModuleCreate shows that the
    // function settings are reset, not kept.
    TFun changed;
    changed.Squelch = 1;
    theFun() = changed;

    DataModuleCreate(appPath);
    TALL& all = theAll();
    EXPECT_EQ(all.ComPort, "com4");
    EXPECT_EQ(all.LanguageIndex, 1);
    EXPECT_EQ(all.LanguageName, "English");
    EXPECT_EQ(all.HelpName, "Manual");
    // PicID=6 in the file becomes PicIndex 7, and the saved file again holds PicID=6, so the value
    // in memory is one more than the stored one.
    EXPECT_EQ(all.PicIndex, 7);
    EXPECT_EQ(theLanguage().ComError, "Check the cable.");
    // English.Ini has no ReadOk key, so that message keeps the text it had before the language
    // file was read.
    EXPECT_EQ(theLanguage().ReadOk, QString::fromUtf8("读取完成！"));
    EXPECT_EQ(theFun(), TFun{});  // whatever the previous state held

    // Only the port is changed; the saved file must carry it as typed ("COM9"), while Help and
    // PicID keep the values that were read.
    all.ComPort = "COM9";
    ASSERT_TRUE(SaveSettingsAtShutdown());
    const QByteArray saved = ReadTestFile(appPath + "SysInfo.Ini");
    EXPECT_TRUE(saved.contains("Com=COM9"));
    EXPECT_TRUE(saved.contains("PicID=6"));
    EXPECT_TRUE(saved.contains("Help=Manual"));
}

// The cases give these results: no argument gives an empty name; one path, even with spaces or
// non-ASCII letters, comes back unchanged; an option such as --help is not a file; and two paths
// give no file rather than the first one.
TEST(Startup, OnlyASingleNonOptionArgumentIsAFileToOpen)
{
    const struct {
        QStringList arguments;
        QString file;
    } cases[] = {
        {{"k640"}, ""},
        {{"k640", "fleet.dat"}, "fleet.dat"},
        {{"k640", "/home/u/车队 A.dat"}, "/home/u/车队 A.dat"},
        {{"k640", "--help"}, ""},
        {{"k640", "a.dat", "b.dat"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodeplugArgument(c.arguments), c.file) << qPrintable(c.arguments.join(' '));
}
