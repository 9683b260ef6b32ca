// The virtual radio program as a bench of radios, under k640-cli as a station would drive it: a
// write with verify unplugs the radio, nothing answers for the pause, a blank radio follows, and
// the counts reach the count file and standard output.
#include "support/CliProcessTest.h"
#include "support/TestFiles.h"
#include "support/VirtualRadio.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int PauseMs = 3000;  // the default
constexpr int ExitNoAnswer = 4;

class VirtualRadioBenchTest : public CliProcessTest {
protected:
    QJsonArray Message(const QString& path) const
    {
        const TCliRun run = Run({"dump", path});
        EXPECT_EQ(run.Code, 0) << qPrintable(run.Err);
        return QJsonDocument::fromJson(run.Out).object()["message"].toArray();
    }
};

TEST_F(VirtualRadioBenchTest, AWriteWithVerifyUnplugsTheRadioAndABlankOneFollows)
{
    const QString sample = SampleCodeplug("sample.dat");
    const QJsonArray factoryMessage{"K-640", "WELCOME"};
    ASSERT_NE(Message(sample), factoryMessage);
    const QString counts = PathOf("counts.txt");
    TVirtualRadio radio({"--bench", "--count-file", counts});
    ASSERT_FALSE(radio.Port().isEmpty()) << radio.StandardError().toStdString();
    EXPECT_EQ(ReadTestFile(counts), "radio 1: written 0, verified 0\n");

    const TCliRun write = Run({"write", "--port", radio.Port(), sample, "--verify"});
    ASSERT_EQ(write.Code, 0) << qPrintable(write.Err);
    QElapsedTimer sinceUnplugged;
    sinceUnplugged.start();
    EXPECT_EQ(ReadTestFile(counts), "radio 1: written 1, verified 1\n");

    const TCliRun unanswered = Run({"read", "--port", radio.Port(), "-o", PathOf("none.dat")});
    EXPECT_EQ(unanswered.Code, ExitNoAnswer) << qPrintable(unanswered.Err);
    ASSERT_LT(sinceUnplugged.elapsed(), PauseMs) << "the read must have tried within the pause";

    QThread::msleep(static_cast<unsigned long>(std::max<qint64>(0, PauseMs - sinceUnplugged.elapsed())));
    const TCliRun read = Run({"read", "--port", radio.Port(), "-o", PathOf("blank.dat")});
    ASSERT_EQ(read.Code, 0) << qPrintable(read.Err);
    EXPECT_EQ(Message(PathOf("blank.dat")), factoryMessage);

    EXPECT_EQ(radio.Stop(), 0);
    const QByteArray report = "radio 1: written 1, verified 1\nradio 2: written 0, verified 0\n";
    EXPECT_EQ(radio.StandardOutput(), report);
    EXPECT_EQ(ReadTestFile(counts), report);
}

} // namespace
