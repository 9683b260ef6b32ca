// k640-cli check, and the check that write and station run before they open a port, run as the
// user runs them.
#include "check/CheckedCodeplugs.h"
#include "codeplug/CodeplugFile.h"
#include "codeplug/ModelCatalog.h"
#include "support/CliProcessTest.h"
#include "support/TestFiles.h"
#include "support/VirtualRadio.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// Runs k640-cli as a separate process through CliProcessTest. The codeplug files are written to
// paths from PathOf.
class CliCheckTest : public CliProcessTest {
protected:
    // EXPECT records a failed write, but the path is still returned.
    QString Save(const QString& name, const TCodeplug& codeplug) const
    {
        const QString path = PathOf(name);
        EXPECT_TRUE(WriteCodeplugFile(path, codeplug, theFrqList()).Ok());
        return path;
    }
};

struct TCase {
    const char* What;
    std::function<void(TCodeplug&)> Change;
    QStringList Options;
    int Exit;
    QByteArray Out;
};

// Exit codes: 0 when the codeplug is clean or has only notes, 2 for an error, 6 for a warning.
// Each finding is one stdout line of level, place and sentence, separated by a colon and a space.
TEST_F(CliCheckTest, EachFindingIsALineAndTheExitCodeSaysItsWorstLevel)
{
    const std::vector<TCase> cases{
        {"clean", [](TCodeplug&) {}, {}, 0, "Nothing found: the codeplug is ready to be written.\n"},
        {"rx beyond the model", OnChannel(1, [](TChannel& ch) { ch.Rx = 700; }), {}, 2,
         "Error: Channel 1: RX Frequency 700.00000 MHz is outside the model's limits, 300 to 650 MHz.\n"},
        {"setting no radio holds", [](TCodeplug& c) { c.Fun.Squelch = 12; }, {}, 2,
         "Error: Squelch level: Squelch level is 12, a value no radio holds.\n"},
        {"tx outside the band", OnChannel(1, [](TChannel& ch) { ch.Tx = 480; }), {}, 6,
         "Warning: Channel 1: TX Frequency 480.00000 MHz is outside the band 450 - 470MHz.\n"},
        {"identical channels", [](TCodeplug& c) { c.Channels[2] = c.Channels[1]; }, {}, 6,
         "Warning: Channel 3: The same as channel 2.\n"},
        {"wide with --narrowband", OnChannel(2, [](TChannel& ch) { ch.Bandwidth = 0; }), {"--narrowband"}, 6,
         "Warning: Channel 2: Wide, while the settings allow narrowband (12.5 kHz) channels only.\n"},
        {"wide without it", OnChannel(2, [](TChannel& ch) { ch.Bandwidth = 0; }), {}, 0,
         "Nothing found: the codeplug is ready to be written.\n"},
        {"decode without encode", OnChannel(1, [](TChannel& ch) { ch.Encode.clear(); }), {}, 6,
         "Warning: Channel 1: A decode tone (67.0) but no encode tone.\n"},
        {"encode without decode", OnChannel(1, [](TChannel& ch) { ch.Decode.clear(); }), {}, 6,
         "Warning: Channel 1: An encode tone (67.0) but no decode tone.\n"},
        {"dcs outside the standard list", OnChannel(2, [](TChannel& ch) { ch.Encode = "D777N"; }), {}, 6,
         "Warning: Channel 2: QT/DQT Enc D777N is not a standard DCS code.\n"},
        {"tx on another channel's rx",
         [](TCodeplug& c) { c.Channels[2] = TChannel{467.5625, 467.5625, "100.0", "100.0", 1, 1, 0, 1, 1}; }, {}, 6,
         "Warning: Channel 1: Transmits on 467.56250 MHz, where channel 3 receives, with another tone (sends 67.0, "
         "channel 3 expects 100.0).\n"},
        {"empty between programmed",
         [](TCodeplug& c) { c.Channels[3] = TChannel{451.0, 451.0, "", "", 1, 1, 0, 1, 1}; }, {}, 0,
         "Note: Channel 3: Empty between programmed channels.\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TCodeplug codeplug = CleanCodeplug();
        c.Change(codeplug);
        // Options go after the file path.
        const TCliRun run = Run(QStringList{"check", Save("checked.dat", codeplug)} + c.Options);
        // Standard error is printed only if the exit code is wrong.
        EXPECT_EQ(run.Code, c.Exit) << qPrintable(run.Err);
        EXPECT_EQ(run.Out, c.Out);
    }
}

TEST_F(CliCheckTest, TheNarrowbandSettingOfTheSettingsFileIsTheCommandsToo)
{
    TCodeplug wide = CleanCodeplug();
    wide.Channels[1]->Bandwidth = 0;
    // The file has CRLF line ends, and no --narrowband is given on the command line, yet channel 2
    // must still warn with exit code 6.
    WriteTestFile(PathOf("SysInfo.Ini"), "[SysInfo]\r\nNarrowbandOnly=1\r\n");
    const TCliRun run = Run({"check", Save("wide.dat", wide)});
    EXPECT_EQ(run.Code, 6) << qPrintable(run.Err);
    EXPECT_TRUE(run.Out.contains("Warning: Channel 2: Wide")) << run.Out.constData();
}

TEST_F(CliCheckTest, WriteAndStationRefuseErrorsBeforeAnyPortIsOpened)
{
    TCodeplug faulty = CleanCodeplug();
    faulty.Channels[0]->Rx = 700;
    const QString path = Save("faulty.dat", faulty);
    for (const char* command : {"write", "station"}) {
        SCOPED_TRACE(command);
        // A fresh virtual radio for each command, with tracing on, so anything that reached it
        // would show on its standard error.
        TVirtualRadio radio({"--trace"});
        ASSERT_FALSE(radio.Port().isEmpty());
        const TCliRun run = Run({command, path, "--port", radio.Port()});
        // The same exit code 2 that check gives for an error, with the finding on standard error
        // rather than stdout.
        EXPECT_EQ(run.Code, 2) << qPrintable(run.Err);
        EXPECT_TRUE(run.Err.contains("Error: Channel 1: RX Frequency 700.00000 MHz")) << qPrintable(run.Err);
        EXPECT_TRUE(run.Err.contains("nothing was written")) << qPrintable(run.Err);
        // Stopped before its standard error is read, so the whole trace is there.
        radio.Stop();
        EXPECT_EQ(radio.StandardError(), QByteArray());  // not even woken up
    }
}

TEST_F(CliCheckTest, WriteTellsWarningsAndWritesAllTheSame)
{
    TCodeplug warned = CleanCodeplug();
    warned.Channels[0]->Tx = 480;
    warned.Channels[3] = TChannel{451.0, 451.0, "", "", 1, 1, 0, 1, 1};  // a note, not told
    TVirtualRadio radio({"--trace"});
    ASSERT_FALSE(radio.Port().isEmpty());
    // Here the path follows --port, the other order from the test above.
    const TCliRun run = Run({"write", "--port", radio.Port(), Save("warned.dat", warned)});
    // Exit code 0: the warning is told on standard error but does not stop the write.
    EXPECT_EQ(run.Code, 0) << qPrintable(run.Err);
    EXPECT_TRUE(run.Err.contains("Warning: Channel 1: TX Frequency 480.00000 MHz")) << qPrintable(run.Err);
    // The note on channel 3 is not told by write.
    EXPECT_FALSE(run.Err.contains("Note:")) << qPrintable(run.Err);
    radio.Stop();
    // The radio's trace shows the write reached it.
    EXPECT_TRUE(radio.StandardError().contains("write: "));
}

} // namespace
