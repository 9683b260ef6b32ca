/*
 * Tests the backup folder functions. BackupFileName builds a file name from a time, a model, a
 * port and a sequence number. KeepBackup writes a codeplug under such a name and never overwrites
 * an existing backup. ListBackups turns the names back into entries, newest first, and skips every
 * file whose name does not fit the pattern. DeleteBackup removes one backup and gives a reason
 * when it cannot. Each test starts from the fresh-state fixture and works under AppPath() +
 * "backups/", which does not exist until a backup is kept.
 */
#include "backup/BackupFolder.h"

#include "codeplug/ModelCatalog.h"
#include "support/FileSizeLimit.h"
#include "support/FreshState.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// One fixed moment for every test, so the leading time part of each expected name is known
// exactly.
const QDateTime Morning(QDate(2026, 12, 13), QTime(10, 45, 0));

class BackupFolderTest : public FreshStateTest {
protected:
    QString Backups() const { return AppPath() + "backups/"; }

    // Builds an empty UHF codeplug with channel 1 set to the given frequency for both RX and TX,
    // so each kept file can be told apart after it is read back.
    static TCodeplug RadioCodeplug(double firstChannel)
    {
        TCodeplug codeplug = EmptyCodeplug(*theMacList().FindByName("K-640(UHF)"), "450 - 470MHz");
        codeplug.Channels[0] = TChannel{firstChannel, firstChannel, "", "", 0, 1, 1, 0, 0};
        codeplug.Message.Line1 = "RADIO";
        return codeplug;
    }

    TBackupKept Keep(const QDateTime& time, const TCodeplug& codeplug, const QString& port) const
    {
        return KeepBackup(Backups(), time, codeplug, port, theFrqList());
    }

    // Hidden files are counted too, so a leftover dot-file from a failed write would also show up
    // in the list.
    static QStringList FilesIn(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

// The cases trace these naming rules. "K-640(UHF)" becomes "K-640-UHF". A leading "/dev/" is
// dropped, and each run of other separators, spaces or unsafe characters becomes a single "-",
// with none left at either end ("/dev/pts/7" gives "pts-7"). Non-ASCII letters are dropped. An
// empty model or port becomes "unknown". The port part is cut to 40 characters, as in the last
// case. Sequence 1 adds nothing, and 2 or more adds "_N".
TEST_F(BackupFolderTest, NamesSortByTimeAndHoldOnlySafeCharacters)
{
    struct Case {
        const char* model;
        const char* port;
        int sequence;
        const char* name;
    };
    const Case cases[] = {
        {"K-640(UHF)", "COM3", 1, "2026-12-13_104500_K-640-UHF_COM3.dat"},
        {"K-640(UHF)", "COM3", 2, "2026-12-13_104500_K-640-UHF_COM3_2.dat"},
        {"K-640(VHF)", "/dev/ttyUSB0", 1, "2026-12-13_104500_K-640-VHF_ttyUSB0.dat"},
        {"K-640(VHF)", "/dev/pts/7", 12, "2026-12-13_104500_K-640-VHF_pts-7_12.dat"},
        {"K-640(UHF)", "/tmp/my radio/port", 1, "2026-12-13_104500_K-640-UHF_tmp-my-radio-port.dat"},
        {"K-640(UHF)", "C:\\ports\\<COM9>?*|:\"", 1, "2026-12-13_104500_K-640-UHF_C-ports-COM9.dat"},
        {"K-640(UHF)", "端口_5", 1, "2026-12-13_104500_K-640-UHF_5.dat"},
        {"", "", 1, "2026-12-13_104500_unknown_unknown.dat"},
        {"K-640(UHF)", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KXYZ-if00-port0", 1,
         "2026-12-13_104500_K-640-UHF_serial-by-id-usb-FTDI-FT232R-USB-UART-A1.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(BackupFileName(Morning, QString::fromUtf8(c.model), QString::fromUtf8(c.port), c.sequence),
                  c.name);
    }
}

TEST_F(BackupFolderTest, KeptBackupsAreListedNewestFirstAndNeverReplaceEachOther)
{
    // The folder must not exist at first, so KeepBackup is shown to create it.
    ASSERT_FALSE(QFileInfo::exists(Backups()));
    const TBackupKept first = Keep(Morning, RadioCodeplug(460.1), "COM3");
    // Same time and same port as the first backup, so it is stored under the "_2" name and the
    // first file survives.
    const TBackupKept sameSecond = Keep(Morning, RadioCodeplug(460.2), "COM3");
    const TBackupKept otherPort = Keep(Morning.addSecs(-3600), RadioCodeplug(460.3), "/dev/ttyUSB1");
    const TBackupKept later = Keep(Morning.addSecs(1), RadioCodeplug(460.4), "COM3");
    for (const TBackupKept& kept : {first, sameSecond, otherPort, later})
        ASSERT_TRUE(kept.Result.Ok()) << qPrintable(kept.Result.Message);
    EXPECT_EQ(QFileInfo(first.Path).fileName(), "2026-12-13_104500_K-640-UHF_COM3.dat");
    EXPECT_EQ(QFileInfo(sameSecond.Path).fileName(), "2026-12-13_104500_K-640-UHF_COM3_2.dat");

    // Files that only look like backups are none.
    for (const char* other : {"notes.txt", "2026-12-13_104500_K-640-UHF_COM3.dat.tmp",
                              "2026-13-45_104500_K-640-UHF_COM3.dat", "2026-12-13_104500_K-640-UHF.dat",
                              "2026-12-13_104500_K-640-UHF_COM3_0.dat", "my codeplug.dat"})
        WriteTestFile(Backups() + other, "P");
    // A folder that carries a backup's name is not listed either, just like the decoy files above
    // with a ".tmp" suffix, an impossible date, no port, sequence 0 or a free-form name.
    ASSERT_TRUE(QDir().mkpath(Backups() + "2026-12-14_090000_K-640-UHF_COM3.dat"));

    const std::vector<TBackupEntry> listed = ListBackups(Backups(), theMacList());
    // Newest first; within the same second, the higher sequence comes first. The port is the
    // name's port part ("ttyUSB1"), not the full device path.
    const std::vector<TBackupEntry> expected = {
        {Morning.addSecs(1), "K-640(UHF)", "COM3", later.Path, 1},
        {Morning, "K-640(UHF)", "COM3", sameSecond.Path, 2},
        {Morning, "K-640(UHF)", "COM3", first.Path, 1},
        {Morning.addSecs(-3600), "K-640(UHF)", "ttyUSB1", otherPort.Path, 1},
    };
    EXPECT_EQ(listed, expected);

    // Each file holds the codeplug it was kept with.
    const double channelOne[] = {460.4, 460.2, 460.1, 460.3};
    // The loop is bounded by both sizes, so a list of the wrong length fails at the EXPECT_EQ
    // above instead of reading past channelOne.
    for (size_t i = 0; i < listed.size() && i < std::size(channelOne); ++i) {
        const TCodeplugFileRead read = ReadCodeplugFile(listed[i].Path, theMacList(), theFrqList());
        ASSERT_TRUE(read.Result.Ok()) << qPrintable(read.Result.Message);
        TCodeplug codeplug = read.Codeplug;
        // The stamp read back from the file is cleared before the comparison, because the freshly
        // built codeplug it is compared with has an empty one.
        codeplug.Stamp.clear();
        EXPECT_EQ(codeplug, RadioCodeplug(channelOne[i]));
    }
}

// "K-900" matches no model in the catalog, but the entry still shows it as the model text taken
// from the name.
TEST_F(BackupFolderTest, AModelTheCatalogLacksIsListedByItsNamePart)
{
    ASSERT_TRUE(QDir().mkpath(Backups()));
    WriteTestFile(Backups() + "2026-12-13_104500_K-900_COM3.dat", "P");
    const std::vector<TBackupEntry> listed = ListBackups(Backups(), theMacList());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].Model, "K-900");
}

TEST_F(BackupFolderTest, AFailedWriteKeepsNoFileAndSaysWhy)
{
    {
        SCOPED_TRACE("the disk takes only part of the file");
        bool ok = true;
        {
            // The limit lives only inside this block, so it applies to the write and is gone
            // before the folder is checked.
            const FileSizeLimit limit(100);
            ok = Keep(Morning, RadioCodeplug(460.1), "COM3").Result.Ok();
        }
        EXPECT_FALSE(ok);
        // An empty listing means no partly written backup and no temporary file was left behind.
        EXPECT_EQ(FilesIn(Backups()), QStringList());
    }
    {
        SCOPED_TRACE("the folder cannot be made: a file stands in its way");
        const QString blocked = AppPath() + "blocked";
        WriteTestFile(blocked, "not a folder");
        // A plain file stands at "blocked", so the backups folder below it cannot be made. The
        // result is CannotSave, the message names the file that was meant, and Path stays empty.
        const TBackupKept kept = KeepBackup(blocked + "/backups/", Morning, RadioCodeplug(460.1), "COM3",
                                            theFrqList());
        EXPECT_EQ(kept.Result.Status, TFileStatus::CannotSave);
        EXPECT_TRUE(kept.Result.Message.contains("2026-12-13_104500_K-640-UHF_COM3.dat"))
            << qPrintable(kept.Result.Message);
        EXPECT_TRUE(kept.Path.isEmpty());
    }
}

TEST_F(BackupFolderTest, DeletingABackupRemovesOnlyIt)
{
    const TBackupKept older = Keep(Morning, RadioCodeplug(460.1), "COM3");
    const TBackupKept newer = Keep(Morning.addSecs(60), RadioCodeplug(460.2), "COM3");
    std::vector<TBackupEntry> listed = ListBackups(Backups(), theMacList());
    ASSERT_EQ(listed.size(), 2u);

    QString reason;
    // The list is newest first, so index 1 is the older backup.
    ASSERT_TRUE(DeleteBackup(listed[1], reason)) << qPrintable(reason);
    listed = ListBackups(Backups(), theMacList());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].Path, newer.Path);

    // This entry points at a file that was already deleted, so DeleteBackup must return false and
    // fill in the reason.
    const TBackupEntry gone{Morning, "K-640(UHF)", "COM3", older.Path, 1};
    EXPECT_FALSE(DeleteBackup(gone, reason));
    EXPECT_FALSE(reason.isEmpty());
}

TEST_F(BackupFolderTest, AFolderNotYetMadeHoldsNoBackups)
{
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(ListBackups(AppPath() + "none/", theMacList()).empty());
}

} // namespace
