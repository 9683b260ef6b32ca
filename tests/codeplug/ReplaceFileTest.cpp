// Replacing a file's content where the disk refuses the bytes: the replacement fails as a whole,
// with the system's reason, and the previous file stays as it was. The common reasons are the
// message table's words.
#include "codeplug/ReplaceFile.h"

#include "codeplug/ReadFile.h"
#include "messages/MessageTable.h"
#include "messages/SystemReason.h"

#include "support/FileSizeLimit.h"
#include "support/FullDisk.h"
#include "support/TestFiles.h"

#include <QDir>
#include <cerrno>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Written before each replacement attempt. Every test expects to read it back byte for byte after
// the attempt is refused.
const QByteArray Previous("the previous file, which must survive");

// The file names in the folder: the target alone, no temporary file beside it.
QStringList FilesIn(const QString& folder)
{
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot still
    // shows up.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

TEST(ReplaceFileTest, AWriteTheFileSizeLimitRefusesLeavesThePreviousFile)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        // The maximum file size, in bytes, that FileSizeLimit imposes while it is in scope.
        rlim_t limit;
    };
    const Case cases[] = {
        // Larger than any write buffer: the failure shows in the middle of the bytes.
        {"fails mid-write", QByteArray(256 * 1024, 'n'), 4096},
        // Small enough to sit in a write buffer until the file is closed.
        {"fails when a small file is flushed", QByteArray(100, 'n'), 10},
        {"not a byte fits", QByteArray(100, 'n'), 0},
    };
    // Each case gets a fresh temporary folder, so a file left by one case cannot affect the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = WriteTestFile(folder.filePath("old.dat"), Previous);
        QString reason;
        bool replaced = true;
        {
            // The limit covers the replacement alone, so writing Previous above and reading it
            // back below are not limited.
            const FileSizeLimit limit(c.limit);
            replaced = ReplaceFileContent(path, c.bytes, reason);
        }
        EXPECT_FALSE(replaced);
        EXPECT_EQ(ReadTestFile(path), Previous);
        EXPECT_EQ(FilesIn(folder.path()), QStringList{"old.dat"});
        // This reason is not one of the errors the message table maps, so the system's own wording
        // is expected.
        EXPECT_EQ(reason, "File too large");
    }
}

TEST(ReplaceFileTest, AFullDiskLeavesThePreviousFile)
{
    QTemporaryDir folder;
    const FullDisk disk(folder.filePath("disk"));
    // Mounting needs privileges; without them the test is skipped rather than failed.
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a tmpfs is not permitted here (it takes root)";
    const QString path = WriteTestFile(disk.Path() + "/old.dat", Previous);
    // The disk is filled only after the previous file is written, so only the replacement meets
    // the full disk.
    disk.Fill();
    // The listing is compared after the attempt, so any temporary file left on the full disk would
    // fail the test.
    const QStringList before = FilesIn(disk.Path());

    QString reason;
    EXPECT_FALSE(ReplaceFileContent(path, QByteArray(992, 'n'), reason));
    EXPECT_EQ(ReadTestFile(path), Previous);
    EXPECT_EQ(FilesIn(disk.Path()), before);
    EXPECT_EQ(reason, theLanguage().ReasonNoSpace);
}

TEST(ReplaceFileTest, AReadOnlyDiskIsNamedForANewFileAndAnExistingOne)
{
    QTemporaryDir folder;
    const FullDisk disk(folder.filePath("disk"));
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a tmpfs is not permitted here (it takes root)";
    const QString existing = WriteTestFile(disk.Path() + "/old.dat", Previous);
    disk.MakeReadOnly();

    // A target that exists and one that does not yet exist must both report read-only, not missing
    // or no access.
    for (const QString& path : {existing, disk.Path() + "/new.dat"}) {
        QString reason;
        EXPECT_FALSE(ReplaceFileContent(path, QByteArray(10, 'n'), reason)) << path.toStdString();
        EXPECT_EQ(reason, theLanguage().ReasonReadOnly) << path.toStdString();
    }
    EXPECT_EQ(ReadTestFile(existing), Previous);
}

TEST(ReplaceFileTest, CommonReasonsAreTheMessageTablesWordsAndOthersTheSystems)
{
    const TLanguage& language = theLanguage();
    const struct {
        int Error;
        QString Reason;
    } cases[] = {
        {ENOENT, language.ReasonMissing},   {ENOTDIR, language.ReasonMissing}, {EACCES, language.ReasonNoAccess},
        {EPERM, language.ReasonNoAccess},   {ENOSPC, language.ReasonNoSpace},  {EDQUOT, language.ReasonNoSpace},
        {EROFS, language.ReasonReadOnly},   {EISDIR, language.ReasonIsFolder}, {EIO, "the system's words"},
        {0, "the system's words"},
    };
    // Errors outside the mapped set, here EIO and 0, pass the given system text through unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(SystemReason(c.Error, "the system's words"), c.Reason) << c.Error;
}

TEST(ReplaceFileTest, AMissingFolderOrFileIsNamedInTheMessageTablesWords)
{
    QTemporaryDir folder;
    QString reason;
    const QString path = folder.filePath("no-such-folder/new.dat");
    EXPECT_FALSE(ReplaceFileContent(path, Previous, reason));
    EXPECT_EQ(reason, theLanguage().ReasonMissing);
    // FileWriteFailure fills the table's FileCreateError text with the path and the reason.
    EXPECT_EQ(FileWriteFailure(path, reason), theLanguage().FileCreateError.arg(path, theLanguage().ReasonMissing));

    QByteArray bytes;
    // Reading a file that does not exist gives the Missing status and the same reason as writing
    // into a missing folder.
    EXPECT_EQ(ReadRegularFile(folder.filePath("none.dat"), MostTextBytes, bytes, reason), TReadStatus::Missing);
    EXPECT_EQ(reason, theLanguage().ReasonMissing);
}

} // namespace
