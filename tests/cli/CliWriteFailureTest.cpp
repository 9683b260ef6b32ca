// Every k640-cli command that writes a file, run where the disk refuses the bytes: it ends with
// exit 3 and the reason, and the file that was there stays byte for byte.
#include "support/CliProcessTest.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"
#include "support/VirtualRadio.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QByteArray Previous("the previous file, which must survive");

// Room for the lock file of the serial port that read takes, and less than any command's output.
constexpr rlim_t Limit = 256;

class CliWriteFailureTest : public CliProcessTest {};

TEST_F(CliWriteFailureTest, EveryOutputTheDiskRefusesEndsWithExitThreeAndKeepsThePreviousFile)
{
    const QString sample = SampleCodeplug("sample.dat");
    const TCliRun dump = Run({"dump", sample});
    ASSERT_EQ(dump.Code, 0) << qPrintable(dump.Err);
    WriteTestFile(PathOf("sample.json"), dump.Out);
    ASSERT_EQ(Run({"export", sample, "-o", PathOf("sample.csv")}).Code, 0);
    TVirtualRadio radio({});
    ASSERT_FALSE(radio.Port().isEmpty());

    struct Case {
        const char* name;
        QStringList arguments;  // the output file follows
    };
    const Case cases[] = {
        {"load", {"load", PathOf("sample.json"), "-o"}},
        {"import", {"import", PathOf("sample.csv"), "--from", sample, "-o"}},
        {"export", {"export", sample, "-o"}},
        {"print", {"print", sample, "--pdf"}},
        {"read", {"read", "--port", radio.Port(), "-o"}},
    };
    QDir(folder.path()).mkdir("out");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString output = WriteTestFile(AppPath() + "out/previous", Previous);
        const TCliRun run = Run(c.arguments + QStringList{output}, [] { LimitFileSizeInChild(Limit); });
        EXPECT_EQ(run.Code, 3) << qPrintable(run.Err);
        EXPECT_TRUE(run.Err.contains("File too large")) << qPrintable(run.Err);
        EXPECT_TRUE(run.Err.contains("The previous file is unchanged")) << qPrintable(run.Err);
        EXPECT_EQ(ReadTestFile(output), Previous);
        EXPECT_EQ(QDir(AppPath() + "out").entryList(QDir::Files | QDir::Hidden), QStringList{"previous"});

        // Where no file was, none is left, and none is said to be kept.
        const QString fresh = AppPath() + "out/fresh";
        const TCliRun created = Run(c.arguments + QStringList{fresh}, [] { LimitFileSizeInChild(Limit); });
        EXPECT_EQ(created.Code, 3) << qPrintable(created.Err);
        EXPECT_TRUE(created.Err.contains("Cannot create the file " + fresh)) << qPrintable(created.Err);
        EXPECT_EQ(QDir(AppPath() + "out").entryList(QDir::Files | QDir::Hidden), QStringList{"previous"});
    }
}

} // namespace
