/*
 * Checks the INI reader and writer. Lookups are expected to ignore case and surrounding blanks,
 * and to strip matching quotes. Values are cut to 2047 bytes without splitting a character, in
 * both GBK and UTF-8 files. A write is expected to change one key in place, keep the file's
 * encoding, line breaks and byte-order mark, and merge with changes made on disk since the object
 * was built. Files over 1 MiB, special files, line breaks in values, missing or read-only folders
 * and a full disk must all fail, keep the file unchanged and name it in the error. Each test works
 * in its own temporary folder.
 */
#include "locale/IniFile.h"

#include "locale/IniTestFiles.h"
#include "support/FileSizeLimit.h"
#include "support/NonRegularFiles.h"

#include <QDir>
#include <QFileDevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString PathOf(const QString& name) const { return folder.filePath(name); }
    // Writes the bytes to t.ini and reads them back with a fresh TIniFile, so every case starts
    // from its own file. The "<default>" default marks a key that was not found.
    QString Read(const QByteArray& bytes, const QString& section, const QString& key,
                 const QString& defaultValue = QStringLiteral("<default>"))
    {
        WriteTestFile(PathOf("t.ini"), bytes);
        return TIniFile(PathOf("t.ini")).ReadString(section, key, defaultValue);
    }

    QTemporaryDir folder;
};

// Keys are chosen so that each line tests one rule. "Name" and "name" are one key; "[ general ]"
// repeats the section name with blanks around it; comment, blank-key and no-equals lines must not
// produce values.
const QByteArray Sample =
    "; Name=from a comment\n"
    "[General]\n"
    "Name = Alice  \n"
    "name=second of the same key\n"
    "Double=\"  padded  \"\n"
    "Single='x'\n"
    "Mismatched=\"x'\n"
    "Lone=\"\n"
    "Empty=\n"
    "Inline=a ; not a comment\n"
    ";Hidden=yes\n"
    "\tIndented\t=\tyes\n"
    "NoEquals\n"
    "Formula=a=b\n"
    "[ general ]\n"
    "Later=in a second section of the same name\n"
    "[Other]\n"
    "Key=other\n";

struct TLookupCase {
    const char* Section;
    const char* Key;
    const char* Expected;
};

// Each row names the section and key looked up and the text expected back, or "<default>" where
// the key must count as missing.
const TLookupCase LookupCases[] = {
    {"General", "Name", "Alice"},             // blanks around key and value removed
    {"GENERAL", "nAmE", "Alice"},             // case-insensitive, first matching key
    {"General", "Double", "  padded  "},      // matching quotes removed, inside kept
    {"General", "Single", "x"},
    {"General", "Mismatched", "\"x'"},        // quotes that do not match stay
    {"General", "Lone", "\""},
    {"General", "Empty", ""},                 // present but empty is not missing
    {"General", "Inline", "a ; not a comment"},
    {"General", "Hidden", "<default>"},       // comment line
    {"General", "Indented", "yes"},           // tabs count as blanks
    {"General", "NoEquals", "<default>"},
    {"General", "Formula", "a=b"},            // split at the first '='
    {"General", "Later", "<default>"},        // only the first matching section counts
    {"Other", "Key", "other"},
    {"Other", "Name", "<default>"},           // keys belong to their own section
    {"Missing", "Name", "<default>"},
};

TEST_F(IniFileTest, LooksUpKeysWithLfAndCrLf)
{
    // The same table must pass with CRLF line breaks, so a trailing '\r' must never end up in a
    // section name, key or value.
    for (const QByteArray& bytes : {Sample, WithCrLf(Sample)}) {
        for (const TLookupCase& c : LookupCases) {
            SCOPED_TRACE(std::string(c.Section) + "/" + c.Key + (bytes.contains('\r') ? " CRLF" : " LF"));
            EXPECT_EQ(Read(bytes, c.Section, c.Key).toStdString(), c.Expected);
        }
    }
}

TEST_F(IniFileTest, MissingFileGivesTheDefault)
{
    EXPECT_EQ(TIniFile(PathOf("none.ini")).ReadString("General", "Name", "fallback"), "fallback");
}

TEST_F(IniFileTest, ValuesAreCutAfter2047BytesWithoutSplittingACharacter)
{
    const QString zhong = QStringLiteral("中"); // 3 bytes in UTF-8, 2 in GBK
    struct TCutCase {
        const char* Name;
        QByteArray File;
        QString Expected;
    };
    // Worked limits: "utf-8 fits" is 2044 + 3 = 2047 bytes, so only 'x' is dropped. "utf-8 at the
    // boundary" is 2046 + 3 = 2049 bytes, and a cut at 2047 would leave one byte of the character,
    // so the whole character goes. "gbk all wide" is 1100 × 2 = 2200 bytes; 1023 characters fill
    // 2046 bytes and a 1024th would need byte 2048. With quotes, the 2049 bytes become 2047 once
    // the quotes are removed, so nothing is cut.
    const TCutCase cases[] = {
        {"ascii", "[S]\nK=" + QByteArray(3000, 'a') + "\n", QString(2047, 'a')},
        {"exactly 2047", "[S]\nK=" + QByteArray(2047, 'b') + "\n", QString(2047, 'b')},
        {"quotes removed first", "[S]\nK=\"" + QByteArray(2047, 'c') + "\"\n", QString(2047, 'c')},
        {"utf-8 fits", "[S]\nK=" + QByteArray(2044, 'a') + zhong.toUtf8() + "x\n", QString(2044, 'a') + zhong},
        {"utf-8 at the boundary", "[S]\nK=" + QByteArray(2046, 'a') + zhong.toUtf8() + "\n", QString(2046, 'a')},
        {"gbk fits", "[S]\nK=" + QByteArray(2045, 'a') + Gbk(zhong) + "x\n", QString(2045, 'a') + zhong},
        {"gbk at the boundary", "[S]\nK=" + QByteArray(2046, 'a') + Gbk(zhong) + "\n", QString(2046, 'a')},
        {"gbk all wide", "[S]\nK=" + Gbk(QString(1100, zhong[0])) + "\n", QString(1023, zhong[0])},
    };
    for (const TCutCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Read(c.File, "S", "K"), c.Expected);
    }
}

TEST_F(IniFileTest, ReadsGbkAndUtf8Files)
{
    // "乚" is 0x81 0x5D in GBK: its second byte is ']' and must not end the section name.
    const QString section = QStringLiteral("设置乚");
    const QString text = QStringLiteral("[%1]\n名称=频率 [MHz]\n").arg(section);

    // The same text read as GBK, as UTF-8 and as UTF-8 with a byte-order mark must give the same
    // value.
    EXPECT_EQ(Read(Gbk(text), section, QStringLiteral("名称")), QStringLiteral("频率 [MHz]"));
    EXPECT_EQ(Read(text.toUtf8(), section, QStringLiteral("名称")), QStringLiteral("频率 [MHz]"));
    EXPECT_EQ(Read("\xEF\xBB\xBF" + text.toUtf8(), section, QStringLiteral("名称")), QStringLiteral("频率 [MHz]"));
}

struct TWriteCase {
    const char* Name;
    QByteArray Before; // empty: no file
    const char* Section;
    const char* Key;
    const char* Value;
    QByteArray After;
};

// Each row gives the file before a write (empty meaning no file), the key written and the exact
// bytes expected after. New keys go after the section's last non-blank line, and new sections go
// at the end using the file's line break.
const TWriteCase WriteCases[] = {
    {"replace, key spelling and other lines kept", "; top\n[A]\nkey = old  \nz=1\n", "a", "KEY", "new",
     "; top\n[A]\nkey = new\nz=1\n"},
    {"replace quoted value", "[A]\r\nk=\"old\"\r\n", "A", "k", "v", "[A]\r\nk=v\r\n"},
    {"replace first of duplicate keys", "[A]\nk=1\nK=2\n", "A", "k", "9", "[A]\nk=9\nK=2\n"},
    {"replace in first of duplicate sections", "[A]\nx=1\n[a]\nk=2\n", "A", "k", "3", "[A]\nx=1\nk=3\n[a]\nk=2\n"},
    {"add key after the section's last line", "[A]\nx=1\n\n[B]\ny=2\n", "A", "k", "v",
     "[A]\nx=1\nk=v\n\n[B]\ny=2\n"},
    {"add key to section with CRLF", "[A]\r\nx=1\r\n", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
    {"add key after last line without break", "[A]\nx=1", "A", "k", "v", "[A]\nx=1\nk=v\n"},
    {"add key to empty section", "[A]\n[B]\n", "A", "k", "v", "[A]\nk=v\n[B]\n"},
    {"add section", "[A]\r\nx=1\r\n", "B", "k", "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
    {"add section after last line without break", "[A]\nx=1", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
    {"byte-order mark kept", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "2", "\xEF\xBB\xBF[A]\nk=2\n"},
    {"create file", "", "SysInfo", "Com", "COM3", "[SysInfo]\nCom=COM3\n"},
};

TEST_F(IniFileTest, WriteChangesOnlyTheOneKey)
{
    for (const TWriteCase& c : WriteCases) {
        SCOPED_TRACE(c.Name);
        const QString path = PathOf(QStringLiteral("w.ini"));
        // The old file is removed so that a case with no Before starts with no file at all.
        QFile::remove(path);
        if (!c.Before.isEmpty())
            WriteTestFile(path, c.Before);
        TIniFile file(path);
        QString error;
        EXPECT_TRUE(file.WriteString(c.Section, c.Key, c.Value, &error)) << error.toStdString();
        EXPECT_EQ(ReadTestFile(path), c.After);
        // Reading the key back with a fresh object checks that the written line is found by the
        // reader's own rules.
        EXPECT_EQ(TIniFile(path).ReadString(c.Section, c.Key, "<default>"), c.Value);
    }
}

TEST_F(IniFileTest, GbkFileStaysGbk)
{
    const QString path = PathOf(QStringLiteral("gbk.ini"));
    // The file is GBK with CRLF breaks; the write must keep both, which is checked by comparing
    // raw bytes.
    WriteTestFile(path, Gbk(QStringLiteral("[语言]\r\n名称=中文\r\n说明=旧\r\n")));

    TIniFile file(path);
    ASSERT_TRUE(file.WriteString(QStringLiteral("语言"), QStringLiteral("说明"), QStringLiteral("新的")));
    ASSERT_TRUE(file.WriteString(QStringLiteral("语言"), QStringLiteral("备注"), QStringLiteral("加")));

    EXPECT_EQ(ReadTestFile(path), Gbk(QStringLiteral("[语言]\r\n名称=中文\r\n说明=新的\r\n备注=加\r\n")));
}

TEST_F(IniFileTest, Utf8FileCutInsideACharacterKeepsItsReadingAfterAWrite)
{
    // The last character lost its final byte: the file is not valid UTF-8 as a whole, and must
    // be judged so from the start, or the write that follows turns the reading of every text.
    const QString path = PathOf(QStringLiteral("cut.ini"));
    // Dropping the final byte leaves half a UTF-8 character at the end of the file.
    WriteTestFile(path, QStringLiteral("[Language]\n名称=中文\n[SysInfo]\nNote=文").toUtf8().chopped(1));
    const QString before = TIniFile(path).ReadString(QStringLiteral("Language"), QStringLiteral("名称"), {});

    ASSERT_TRUE(TIniFile(path).WriteString(QStringLiteral("SysInfo"), QStringLiteral("Com"), QStringLiteral("COM3")));

    const TIniFile after(path);
    EXPECT_EQ(after.ReadString(QStringLiteral("Language"), QStringLiteral("名称"), {}), before);
    EXPECT_EQ(after.ReadString(QStringLiteral("SysInfo"), QStringLiteral("Com"), {}), QStringLiteral("COM3"));
}

TEST_F(IniFileTest, FilesLargerThanOneMebibyteAreNeitherReadNorWritten)
{
    struct Case { const char* name; qsizetype padding; bool refused; };
    const QByteArray head = "[A]\nk=1\n";
    const Case cases[] = {
        {"exactly 1 MiB", (1 << 20) - head.size(), false},
        {"one byte more", (1 << 20) - head.size() + 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathOf(QStringLiteral("big.ini"));
        const QByteArray bytes = head + QByteArray(c.padding, ';');
        WriteTestFile(path, bytes);
        TIniFile file(path);
        EXPECT_EQ(file.TooLarge(), c.refused);
        EXPECT_EQ(file.ReadString("A", "k", "<default>"), c.refused ? "<default>" : "1");
        QString error;
        EXPECT_EQ(file.WriteString("A", "k", "2", &error), !c.refused);
        if (c.refused) {
            EXPECT_TRUE(error.contains("larger than 1 MiB")) << error.toStdString();
            // A refused write must leave the file's bytes untouched.
            EXPECT_EQ(ReadTestFile(path), bytes);
        }
    }
}

TEST_F(IniFileTest, WriteKeepsWhatOthersChangedSinceReading)
{
    const QString path = PathOf(QStringLiteral("w.ini"));
    WriteTestFile(path, "[A]\nk=1\n");
    TIniFile file(path);
    // The file changes on disk after the object was built; the write must start from the current
    // content, not from what the object read before.
    WriteTestFile(path, "[A]\nk=1\nadded=meanwhile\n");

    ASSERT_TRUE(file.WriteString("A", "k", "2"));

    EXPECT_EQ(ReadTestFile(path), "[A]\nk=2\nadded=meanwhile\n");
}

TEST_F(IniFileTest, LineBreakInAValueIsRefusedAndTheFileKept)
{
    const QString path = PathOf(QStringLiteral("w.ini"));
    WriteTestFile(path, "[A]\nk=1\n");
    QString error;

    // The value would add a section of its own, so the write is refused as a whole.
    EXPECT_FALSE(TIniFile(path).WriteString("A", "k", "COM1\n[Evil]\nx=1", &error));

    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_EQ(ReadTestFile(path), "[A]\nk=1\n");
}

TEST_F(IniFileTest, WriteIntoMissingFolderFailsNamingTheFile)
{
    const QString path = PathOf(QStringLiteral("no such folder/SysInfo.Ini"));
    QString error;

    EXPECT_FALSE(TIniFile(path).WriteString("SysInfo", "Com", "COM1", &error));

    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

// Permissions do not hold back a privileged user; such a run cannot show the failure.
bool PermissionsAreEnforced(const QString& readOnlyFolder)
{
    QFile probe(readOnlyFolder + QStringLiteral("/probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.remove();
    return false;
}

TEST_F(IniFileTest, WriteIntoReadOnlyFolderFailsAndKeepsTheFile)
{
    const QString path = PathOf(QStringLiteral("SysInfo.Ini"));
    const QByteArray before = "[SysInfo]\r\nCom=COM1\r\n";
    WriteTestFile(path, before);
    const QFileDevice::Permissions folderPermissions = QFile::permissions(folder.path());
    // Owner read and execute without write, so no file can be created or renamed in the folder.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool enforced = PermissionsAreEnforced(folder.path());
    QString error;
    const bool written = enforced && TIniFile(path).WriteString("SysInfo", "Com", "COM2", &error);
    // Permissions are restored before any skip or check, so the temporary folder can still be
    // deleted.
    QFile::setPermissions(folder.path(), folderPermissions);
    if (!enforced)
        GTEST_SKIP() << "running with rights that ignore file permissions";

    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_EQ(ReadTestFile(path), before);
    // No temporary or backup file may be left beside the settings file.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"SysInfo.Ini"});
}

TEST_F(IniFileTest, AWriteTheDiskRefusesFailsWithTheReasonAndKeepsTheFile)
{
    const QString path = PathOf(QStringLiteral("SysInfo.Ini"));
    const QByteArray before = "[SysInfo]\r\nCom=COM1\r\n";
    WriteTestFile(path, before);
    QString error;
    bool written = true;
    {
        // One byte short of the new content.
        const FileSizeLimit limit(before.size());
        written = TIniFile(path).WriteString("SysInfo", "Com", "COM12", &error);
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_TRUE(error.contains("File too large")) << error.toStdString();
    EXPECT_EQ(ReadTestFile(path), before);
    // Hidden files are listed too, so a leftover hidden temporary file would also fail the check.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"SysInfo.Ini"});
}

} // namespace

TEST_F(IniFileTest, ASpecialFileInThePlaceOfASettingsFileIsNeitherReadNorReplaced)
{
    // Each special file takes the settings file's place; reading must give the default, and
    // writing must fail, name the path and leave the special file as it was.
    for (const TSpecialFile& path : MakeSpecialFiles(folder.path())) {
        SCOPED_TRACE(path.Kind);
        // A FIFO would block the program's start if it were opened.
        const TIniFile file(path.Path);
        EXPECT_EQ(file.ReadString("SysInfo", "Com", "Com1"), "Com1");
        QString error;
        EXPECT_FALSE(TIniFile(path.Path).WriteString("SysInfo", "Com", "COM2", &error));
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path.Path))) << error.toStdString();
        EXPECT_TRUE(path.Unchanged());
    }
}
