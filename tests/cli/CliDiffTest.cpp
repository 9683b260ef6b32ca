// k640-cli diff, run as the user runs it, over .dat files, JSON documents and a virtual radio.
#include "codeplug/CodeplugFile.h"
#include "codeplug/ModelCatalog.h"
#include "support/CliProcessTest.h"
#include "support/TestFiles.h"
#include "support/VirtualRadio.h"

#include <gtest/gtest.h>

namespace {

// Each codeplug is built in memory and written through the library. The CLI's own dump then turns
// it into JSON, so every diff compares a .dat and a JSON document made by the program itself.
class CliDiffTest : public CliProcessTest {
protected:
    static TCodeplug Base()
    {
        // EmptyCodeplug gives squelch level 5, as the first line of BaseToChanged shows. Index 2
        // is reported as Channel 3, so Channels is indexed from zero and the output counts from
        // one.
        TCodeplug codeplug = EmptyCodeplug(*theMacList().FindByCode("6641"), "450 - 470MHz");
        codeplug.Channels[2] = TChannel{462.5625, 467.5625, "", "D023N", 1, 0, 1, 0, 1};
        return codeplug;
    }
    // Makes four changes, one per line of BaseToChanged: a setting, a message line, one field of a
    // held channel, and a channel that was empty.
    static TCodeplug Changed()
    {
        TCodeplug codeplug = Base();
        codeplug.Fun.Squelch = 3;
        codeplug.Message.Line2 = "UNIT 7";
        codeplug.Channels[2]->Rx = 462.575;
        codeplug.Channels[6] = TChannel{450.0, 450.0, "67.0", "", 0, 1, 0, 1, 0};
        return codeplug;
    }
    // Uses EXPECT rather than ASSERT, so a failed write still returns the path and the CLI run on
    // it then fails visibly.
    QString Save(const QString& name, const TCodeplug& codeplug) const
    {
        const QString path = PathOf(name);
        EXPECT_TRUE(WriteCodeplugFile(path, codeplug, theFrqList()).Ok());
        return path;
    }
    // Stores the CLI's standard output byte for byte, so the JSON side is exactly what a user
    // would get from dump.
    QString DumpTo(const QString& name, const QString& from) const
    {
        const TCliRun dump = Run({"dump", from});
        EXPECT_EQ(dump.Code, 0) << qPrintable(dump.Err);
        WriteTestFile(PathOf(name), dump.Out);
        return PathOf(name);
    }
};

// Settings come first, then message lines, then channels by number. A changed field of a held
// channel gets its own line; a channel that was empty shows all its values on one line, joined by
// " / ".
const QByteArray BaseToChanged = "Squelch level: 5 → 3\n"
                                 "Message line 2: \"\" → \"UNIT 7\"\n"
                                 "Channel 3 RX Frequency: 462.56250 → 462.57500\n"
                                 "Channel 7: empty → 450.00000 / 450.00000 / 67.0 / None / Low / Narrow / Yes / No / Yes\n";

TEST_F(CliDiffTest, FilesAndJsonDocumentsGiveOneLinePerDifferenceAndExitFiveWhenTheyDiffer)
{
    const QString base = Save("base.dat", Base());
    const QString changed = Save("changed.dat", Changed());
    const QString changedJson = DumpTo("changed.json", changed);
    // The names are the built-in ones: no file of the working folder words them.
    WriteTestFile(PathOf(".Ini"), "[fBFunSet]\nLabel1.Caption=Planted\n");

    // The .dat and its JSON dump give identical text, so diff reads both into one codeplug form
    // before comparing.
    for (const QString& other : {changed, changedJson}) {
        const TCliRun run = Run({"diff", base, other});
        EXPECT_EQ(run.Code, 5) << qPrintable(run.Err);
        EXPECT_EQ(run.Out, BaseToChanged);
    }
    // Swapping the sides swaps the arrows: each line reads left source's value → right source's
    // value.
    const TCliRun back = Run({"diff", changedJson, base});
    EXPECT_EQ(back.Code, 5) << qPrintable(back.Err);
    EXPECT_TRUE(back.Out.startsWith("Squelch level: 3 → 5\n")) << back.Out.constData();

    // Saved again at another time, a codeplug is still the same.
    const QString again = Save("again.dat", Base());
    // Mixing a .dat with a JSON document still gives exit 0 and no output, even though the two
    // saves carry their own stamps.
    const TCliRun same = Run({"diff", base, DumpTo("again.json", again)});
    EXPECT_EQ(same.Code, 0) << qPrintable(same.Err);
    EXPECT_EQ(same.Out, "");
}

// Exit codes: 1 for argument misuse, 2 for a source that is no codeplug, 3 for a file that cannot
// be opened, 4 for a port that cannot be used. In every case nothing goes to standard output and
// the reason goes to standard error.
TEST_F(CliDiffTest, WrongArgumentsAndUnreadableSourcesGiveTheUsualCodes)
{
    const QString base = Save("base.dat", Base());
    WriteTestFile(PathOf("broken.json"), "{\"model\": \"K-640(UHF)\", \"channels\": [");
    WriteTestFile(PathOf("letter.dat"), QByteArray(96, 'x'));
    const struct {
        QStringList Arguments;
        int Code;
    } cases[] = {
        {{"diff", base}, 1},
        {{"diff", base, base, base}, 1},
        {{"diff", "--verbose", base, base}, 1},
        {{"diff", base, "--port"}, 1},
        {{"diff", base, "--port="}, 1},
        {{"diff", PathOf("missing.dat"), base}, 3},
        {{"diff", base, PathOf("broken.json")}, 2},
        {{"diff", PathOf("letter.dat"), base}, 2},
        {{"diff", "--port", PathOf("no-such-device"), base}, 4},
    };
    for (const auto& c : cases) {
        const TCliRun run = Run(c.Arguments);
        EXPECT_EQ(run.Code, c.Code) << qPrintable(c.Arguments.join(' ')) << "\n" << qPrintable(run.Err);
        EXPECT_EQ(run.Out, "") << qPrintable(c.Arguments.join(' '));
        EXPECT_FALSE(run.Err.isEmpty()) << qPrintable(c.Arguments.join(' '));
    }
}

TEST_F(CliDiffTest, ARadioIsComparedWhereverItsPortStands)
{
    // The radio is built with an empty argument list; only its Port() is used here.
    TVirtualRadio radio({});
    ASSERT_FALSE(radio.Port().isEmpty());
    // The file is read from the radio first, so it should match what the radio holds.
    const TCliRun read = Run({"read", "--port", radio.Port(), "-o", PathOf("radio.dat")});
    ASSERT_EQ(read.Code, 0) << qPrintable(read.Err);

    const TCliRun same = Run({"diff", "--port", radio.Port(), PathOf("radio.dat")});
    EXPECT_EQ(same.Code, 0) << qPrintable(same.Err);
    EXPECT_EQ(same.Out, "");

    const TCodeplugFileRead held = ReadCodeplugFile(PathOf("radio.dat"), theMacList(), theFrqList());
    ASSERT_TRUE(held.Result.Ok());
    TCodeplug edited = held.Codeplug;
    // Toggling between 1 and 2 guarantees a change whatever value the radio held. For example, 1
    // becomes 2 and 2 becomes 1.
    edited.Fun.Squelch = edited.Fun.Squelch == 1 ? 2 : 1;
    const QString file = Save("edited.dat", edited);
    // The port is given here as "--port=" after the file, rather than before it as above; the
    // expected line therefore reads file value → radio value.
    const TCliRun differs = Run({"diff", file, "--port=" + radio.Port()});
    EXPECT_EQ(differs.Code, 5) << qPrintable(differs.Err);
    EXPECT_EQ(differs.Out, QStringLiteral("Squelch level: %1 → %2\n")
                               .arg(edited.Fun.Squelch)
                               .arg(held.Codeplug.Fun.Squelch)
                               .toUtf8());
}

} // namespace
