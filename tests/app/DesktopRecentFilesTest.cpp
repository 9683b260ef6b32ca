// The desktop's recent-files list: our file's entry made or renewed, every other program's entry
// kept, and a list that cannot be understood left exactly as it was.
#include "app/DesktopRecentFiles.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Tells the application elements inside an entry's metadata apart from elements of the same name
// in other namespaces.
const QString BookmarkNamespace = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");

// A list as another program leaves it: two entries with groups, escapes and a comment.
const QByteArray ForeignList = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info"
>
  <bookmark href="file:///home/ann/notes%20%26%20plans.txt" added="2026-01-02T10:00:00.123456Z" modified="2026-01-03T10:00:00.123456Z" visited="2026-01-03T10:00:00.123456Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="text/plain"/>
        <bookmark:groups>
          <bookmark:group>Editor &amp; Notes</bookmark:group>
        </bookmark:groups>
        <bookmark:applications>
          <bookmark:application name="Text Editor" exec="&apos;editor %u&apos;" modified="2026-01-03T10:00:00.123456Z" count="3"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
  <!-- kept by a file chooser -->
  <bookmark href="file:///home/ann/photo.png" added="2026-02-01T08:00:00Z" modified="2026-02-01T08:00:00Z" visited="2026-02-01T08:00:00Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="image/png"/>
        <bookmark:private/>
        <bookmark:applications>
          <bookmark:application name="Viewer" exec="&apos;viewer %f&apos;" modified="2026-02-01T08:00:00Z" count="1"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
)";

// What one list entry holds, as the tests compare it.
struct TEntry {
    QString Added;
    QString Modified;
    QString MimeType;
    QMap<QString, QString> ProgramCounts; // program name → count
    QString Whole;                        // every element, attribute and text, namespaces resolved
};

// The list's entries by their href; a list that is no well-formed XML, or names a file twice,
// fails the test.
QMap<QString, TEntry> ReadEntries(const QByteArray& list)
{
    // Entries are collected as each bookmark opens, and `entry` points at the one being read until
    // its end tag.
    QMap<QString, TEntry> entries;
    QXmlStreamReader xml(list);
    TEntry* entry = nullptr;
    // Stops at the first error, so a broken list yields the entries read so far and the
    // expectation below reports the error.
    while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
        // The entry element itself has no namespace; the elements named in the bookmark namespace
        // inside its metadata do, and must not start a new entry.
        if (xml.isStartElement() && xml.name() == u"bookmark" && xml.namespaceUri().isEmpty()) {
            const QString href = xml.attributes().value(QLatin1String("href")).toString();
            EXPECT_FALSE(entries.contains(href)) << "listed twice: " << qPrintable(href);
            entry = &entries[href];
            entry->Added = xml.attributes().value(QLatin1String("added")).toString();
            entry->Modified = xml.attributes().value(QLatin1String("modified")).toString();
        }
        // Everything outside an entry (the root, comments, text between entries) is skipped.
        if (!entry)
            continue;
        if (xml.isStartElement()) {
            // The namespace URI is written instead of the prefix, so an entry rewritten with other
            // prefixes still compares equal.
            entry->Whole += QStringLiteral("<%1:%2").arg(xml.namespaceUri(), xml.name());
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                entry->Whole += QStringLiteral(" %1=\"%2\"").arg(attribute.qualifiedName(), attribute.value());
            entry->Whole += '>';
            if (xml.name() == u"mime-type")
                entry->MimeType = xml.attributes().value(QLatin1String("type")).toString();
            if (xml.namespaceUri() == BookmarkNamespace && xml.name() == u"application")
                entry->ProgramCounts[xml.attributes().value(QLatin1String("name")).toString()] = xml.attributes().value(QLatin1String("count")).toString();
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            // Text made only of whitespace is skipped, so a change of indentation does not count
            // as a change.
            entry->Whole += xml.text();
        } else if (xml.isEndElement() && xml.name() == u"bookmark" && xml.namespaceUri().isEmpty()) {
            entry = nullptr;
        }
    }
    // Prints the whole list when it is not well-formed, so a failure shows what was written.
    EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString()) << "\n" << list.constData();
    return entries;
}

// Day `day` of a fixed month at hour:30 UTC; At(13, 10) is the 13th at 10:30, which the list
// writes as ...T10:30:00.000Z, with milliseconds.
QDateTime At(int day, int hour)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, 30), Qt::UTC);
}

// The list lives in a data folder that each test creates as it needs; the codeplug's name holds a
// space and an ampersand, so both URL and XML escaping are exercised.
class DesktopRecentFiles : public ::testing::Test {
protected:
    QTemporaryDir m_folder;
    const QString m_list = m_folder.path() + "/data/recently-used.xbel";
    const QString m_codeplug = m_folder.path() + "/fleet & co.dat";
    // The percent-encoded file URL of the codeplug; ReadEntries keys entries by this href.
    const QString m_href = QUrl::fromLocalFile(m_codeplug).toString(QUrl::FullyEncoded);
};

} // namespace

TEST_F(DesktopRecentFiles, NoListYetMakesOneWithTheFileAsACodeplugOfTheProgram)
{
    struct Case {
        const char* Name;
        std::optional<QByteArray> Before; // nothing: no file, nor its folder
    };
    // An empty list and a list of blanks count as no list at all, the same as a missing file and
    // folder.
    const Case cases[] = {{"no list, no folder", std::nullopt}, {"an empty list", ""}, {"only blanks", "\n  \n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removing the folder makes every case start from scratch; the first case also has no
        // folder for the list.
        QDir(m_folder.path() + "/data").removeRecursively();
        if (c.Before) {
            QDir().mkpath(m_folder.path() + "/data");
            WriteTestFile(m_list, *c.Before);
        }

        ASSERT_EQ(AddDesktopRecentFile(m_list, m_codeplug, At(13, 10)), TRecentListOutcome::Added);

        const QMap<QString, TEntry> entries = ReadEntries(ReadTestFile(m_list));
        ASSERT_EQ(entries.keys(), QStringList{m_href});
        const TEntry& entry = entries[m_href];
        // A new entry is added and modified at the same given time, written with milliseconds.
        EXPECT_EQ(entry.Added, "2026-12-13T10:30:00.000Z");
        EXPECT_EQ(entry.Modified, "2026-12-13T10:30:00.000Z");
        // The entry records the codeplug's MIME type from the program's own constant.
        EXPECT_EQ(entry.MimeType, CodeplugMimeType);
        // First use: the program is listed once with count 1.
        EXPECT_EQ(entry.ProgramCounts, (QMap<QString, QString>{{"k640", "1"}}));
    }
}

TEST_F(DesktopRecentFiles, EveryOtherProgramsEntryIsKeptAsItWas)
{
    QDir().mkpath(m_folder.path() + "/data");
    // The other program's list as written, groups, escapes and comment included.
    WriteTestFile(m_list, ForeignList);

    ASSERT_EQ(AddDesktopRecentFile(m_list, m_codeplug, At(13, 10)), TRecentListOutcome::Added);

    const QByteArray list = ReadTestFile(m_list);
    QMap<QString, TEntry> after = ReadEntries(list);
    // take removes our entry, so what remains must be exactly the entries that were there before.
    EXPECT_EQ(after.take(m_href).ProgramCounts, (QMap<QString, QString>{{"k640", "1"}}));
    const QMap<QString, TEntry> before = ReadEntries(ForeignList);
    ASSERT_EQ(after.keys(), before.keys());
    for (const QString& href : before.keys())
        EXPECT_EQ(after[href].Whole, before[href].Whole) << qPrintable(href);
    // The comment between entries survives the rewrite too.
    EXPECT_TRUE(list.contains("<!-- kept by a file chooser -->"));
}

TEST_F(DesktopRecentFiles, TheSameFileAgainIsOneEntryWithTheNewTime)
{
    struct Case {
        const char* Name;
        QString Spelling; // how the second use names the file
        QByteArray Before;
        QMap<QString, QString> ProgramCounts;
    };
    // An entry by another program, with prefix b and no modified or visited attribute.
    const QString otherProgram = QStringLiteral(R"(<?xml version="1.0"?>
<xbel version="1.0" xmlns:b="http://www.freedesktop.org/standards/desktop-bookmarks">
  <bookmark href="%1" added="2026-11-01T09:00:00Z"><info><metadata owner="http://freedesktop.org">
    <b:applications><b:application name="Hex Editor" exec="'hex %u'" modified="2026-11-01T09:00:00Z" count="4"/></b:applications>
  </metadata></info></bookmark>
</xbel>)");
    // Our own entry twice, the same file reached through another folder, and an entry another
    // program made.
    const Case cases[] = {
        {"listed by the program", m_codeplug, {}, {{"k640", "2"}}},
        {"named through another folder", m_folder.path() + "/data/../fleet & co.dat", {}, {{"k640", "2"}}},
        {"listed by another program, with other prefixes", m_codeplug, otherProgram.arg(m_href.toHtmlEscaped()).toUtf8(),
         {{"Hex Editor", "4"}, {"k640", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(m_list);
        // With no prepared list, the program itself makes the first entry at At(1, 9); otherwise
        // the other program's list is written in.
        if (c.Before.isEmpty()) {
            ASSERT_EQ(AddDesktopRecentFile(m_list, m_codeplug, At(1, 9)), TRecentListOutcome::Added);
        } else {
            QDir().mkpath(m_folder.path() + "/data");
            WriteTestFile(m_list, c.Before);
        }

        // The second use may spell the path differently, but it must land on the same single
        // entry.
        ASSERT_EQ(AddDesktopRecentFile(m_list, c.Spelling, At(13, 10)), TRecentListOutcome::Added);

        const QMap<QString, TEntry> entries = ReadEntries(ReadTestFile(m_list));
        ASSERT_EQ(entries.keys(), QStringList{m_href});
        const TEntry& entry = entries[m_href];
        // Added keeps the first use's time, either ours (written with milliseconds) or the other
        // program's string as it was written.
        EXPECT_EQ(entry.Added, c.Before.isEmpty() ? "2026-12-01T09:30:00.000Z" : "2026-11-01T09:00:00Z");
        // Modified always takes the new use's time.
        EXPECT_EQ(entry.Modified, "2026-12-13T10:30:00.000Z");
        // Our count goes from 1 to 2 on reuse; beside another program's entry, its count 4 stays
        // and ours starts at 1.
        EXPECT_EQ(entry.ProgramCounts, c.ProgramCounts);
    }
}

TEST_F(DesktopRecentFiles, AListThatCannotBeUnderstoodIsLeftAlone)
{
    struct Case {
        const char* Name;
        QByteArray Content;
    };
    // The length is given explicitly, and sizeof minus 1 drops the terminating NUL, so the file
    // holds exactly these bytes.
    static const char binary[] = "\x1f\x8b\x08\x00 binary\xff\xfe";
    // Each case is something the program must not rewrite: a truncated list, non-XML, another kind
    // of document, trailing content, and a broken entry for our own file.
    const Case cases[] = {
        {"cut short", ForeignList.left(ForeignList.size() / 2)},
        {"not XML", QByteArray(binary, sizeof binary - 1)},
        {"another kind of document", "<?xml version=\"1.0\"?>\n<html><body/></html>\n"},
        {"something after the list", ForeignList + "<xbel/>"},
        {"an entry of our file that is cut short",
         "<xbel version=\"1.0\"><bookmark href=\"" + m_href.toHtmlEscaped().toUtf8() + "\"><info></bookmark></xbel>"},
    };
    QDir().mkpath(m_folder.path() + "/data");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteTestFile(m_list, c.Content);

        EXPECT_EQ(AddDesktopRecentFile(m_list, m_codeplug, At(13, 10)), TRecentListOutcome::LeftAlone);

        // Left alone means byte for byte.
        EXPECT_EQ(ReadTestFile(m_list), c.Content);
        // No temporary or backup file may be left beside the list.
        EXPECT_EQ(QDir(m_folder.path() + "/data").entryList(QDir::Files), QStringList{"recently-used.xbel"});
    }
}

TEST_F(DesktopRecentFiles, AFolderInPlaceOfTheListIsLeftAlone)
{
    // A folder sits where the list file would be.
    QDir().mkpath(m_list);

    EXPECT_EQ(AddDesktopRecentFile(m_list, m_codeplug, At(13, 10)), TRecentListOutcome::LeftAlone);

    // The folder must still be there afterwards; it is neither removed nor replaced by a file.
    EXPECT_TRUE(QFileInfo(m_list).isDir());
}
