/*
 * Checks LoadLanguage, which fills a TLanguage with the built-in messages and then overrides them
 * from the [Language] section of <name>.Ini in the program folder. SetUp fills builtIn through
 * SetBuiltInMessages. Each test loads a language and compares every member with builtIn through
 * ExpectBuiltInExcept, naming only the members the file should replace. The cases are no file,
 * overriding keys, a GBK file, switching back to a language without a file, and oversized files
 * that are refused with the IniTooLarge message.
 */
#include "messages/MessageTable.h"

#include "codeplug/CodeplugState.h"
#include "codeplug/GlobalState.h"
#include "locale/IniTestFiles.h"
#include "locale/LanguageFile.h"
#include "locale/SysInfo.h"
#include "support/ScriptedMsgBox.h"

#include <QDir>

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class MessageTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // builtIn is the reference for all tests, so each member of a loaded TLanguage is checked,
        // not only the ones a test names.
        SetBuiltInMessages(builtIn);
    }
    // Ends in a slash because callers append bare file names, as in AppPath() + "English.Ini".
    QString AppPath() const { return folder.path() + '/'; }

    // Every member but the named ones holds its built-in text.
    void ExpectBuiltInExcept(const TLanguage& language, std::initializer_list<QString TLanguage::*> replaced)
    {
        for (const TMessageKey& key : MessageKeys) {
            // Members are matched by pointer-to-member, and key.Key in the failure message names
            // the one that differs.
            if (std::find(replaced.begin(), replaced.end(), key.Member) == replaced.end()) {
                EXPECT_EQ(language.*key.Member, builtIn.*key.Member) << key.Key;
            }
        }
    }

    QTemporaryDir folder;
    TLanguage builtIn;
};

TEST_F(MessageTableTest, WithoutLanguageFileEveryMessageIsTheBuiltInChinese)
{
    TLanguage language;

    LoadLanguage(language, AppPath(), QStringLiteral("English"));

    EXPECT_EQ(language.Confirmation, QStringLiteral("提示"));
    EXPECT_EQ(language.ReadOk, QStringLiteral("读取完成！"));
    EXPECT_EQ(language.LPortError, QStringLiteral("无法打开端口！"));
    ExpectBuiltInExcept(language, {});
}

TEST_F(MessageTableTest, LanguageFileOverridesItsKeys)
{
    // Confirmation under [fMainFrm] must be ignored because only [Language] counts. The key
    // "readok = " must still set ReadOk, so keys match whatever their case and blanks around the
    // value are dropped. The file mixes LF and CRLF line ends.
    WriteTestFile(AppPath() + "English.Ini", "[fMainFrm]\nConfirmation=not this section\n"
                                          "[Language]\r\nConfirmation=Prompt\r\nreadok = Read complete!\r\n");
    TLanguage language;

    LoadLanguage(language, AppPath(), QStringLiteral("English"));

    EXPECT_EQ(language.Confirmation, QStringLiteral("Prompt"));
    EXPECT_EQ(language.ReadOk, QStringLiteral("Read complete!"));
    ExpectBuiltInExcept(language, {&TLanguage::Confirmation, &TLanguage::ReadOk});
}

TEST_F(MessageTableTest, ReadsGbkLanguageFile)
{
    WriteTestFile(AppPath() + "Chinese.Ini", Gbk(QStringLiteral("[Language]\r\nComError=请检查连接！\r\n")));
    TLanguage language;

    LoadLanguage(language, AppPath(), QStringLiteral("Chinese"));

    EXPECT_EQ(language.ComError, QStringLiteral("请检查连接！"));
    ExpectBuiltInExcept(language, {&TLanguage::ComError});
}

TEST_F(MessageTableTest, SwitchToLanguageWithoutFileBringsBackTheBuiltInTexts)
{
    WriteTestFile(AppPath() + "English.Ini", "[Language]\nCaution=Caution\n");
    TLanguage language;
    LoadLanguage(language, AppPath(), QStringLiteral("English"));
    ASSERT_EQ(language.Caution, QStringLiteral("Caution"));

    LoadLanguage(language, AppPath(), QString()); // index outside the list: file ".Ini"

    // The second load must reset Caution too, so LoadLanguage starts again from the built-in texts
    // instead of layering over what the TLanguage already held.
    ExpectBuiltInExcept(language, {});
}

TEST_F(MessageTableTest, OversizedLanguageAndSettingsFilesAreRefusedWithAMessage)
{
    // A 32 MB language file once took 370 MB of memory; anything above 1 MiB is no such file.
    const QByteArray oversized = "[Language]\nCaution=Careful\n[SysInfo]\nCom=COM7\n"
                                 + QByteArray(1 << 20, ';');
    WriteTestFile(AppPath() + "English.Ini", oversized);
    WriteTestFile(AppPath() + "SysInfo.Ini", oversized);
    // Records each MsgBox call until the end of the test instead of showing it.
    ScriptedMsgBox messages;

    TLanguage language;
    LoadLanguage(language, AppPath(), QStringLiteral("English"));
    ExpectBuiltInExcept(language, {});

    // The settings code reports through the global language, which must hold the same built-in
    // IniTooLarge text as builtIn.
    SetBuiltInMessages(theLanguage());
    TALL all;
    all.SettingsFolder = AppPath();
    LoadSysInfo(all);
    EXPECT_EQ(all.ComPort, QStringLiteral("Com1"));
    QString error;
    EXPECT_FALSE(SaveSysInfo(all, &error));
    // The refused save leaves the oversized file byte for byte as it was.
    EXPECT_EQ(ReadTestFile(AppPath() + "SysInfo.Ini"), oversized);

    const std::vector<QString> expected{
        builtIn.IniTooLarge.arg(QDir::toNativeSeparators(AppPath() + "English.Ini")),
        builtIn.IniTooLarge.arg(QDir::toNativeSeparators(AppPath() + "SysInfo.Ini")),
    };
    // Exactly two messages, with the language file first. The load and the refused save together
    // show only one message for SysInfo.Ini.
    EXPECT_EQ(messages.Texts(), expected);
}

} // namespace
