// The document's rules without any window: the save question and its answers, open, save and
// save as, the model switch, and taking a read or imported channels.
#include "document/Document.h"
#include "channels/ChannelTable.h"
#include "codeplug/ModelCatalog.h"
#include "messages/MessageTable.h"

#include "support/FreshState.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"

#include <QFile>

namespace {

// FreshDocumentTest supplies the document and the folder. The save dialog and the file-used report
// are replaced by hooks that record what the document asks for.
class DocumentTest : public FreshDocumentTest {
protected:
    void SetUp() override
    {
        // The base must run first, since the hooks below are set on the document it makes.
        FreshDocumentTest::SetUp();
        // Counts every request for a name. An empty nextSave stands for Cancel.
        document->ChooseSaveFile = [this] {
            ++choices;
            return nextSave;
        };
        // Records each path the document reports, marked "+" if it could use the file and "-" if
        // not, in call order.
        document->FileUsed = [this](const QString& path, bool usable) { used << path + (usable ? "+" : "-"); };
    }

    // One undoable change, as an editor makes it.
    void Edit(int squelch)
    {
        // Everything changed while the step lives becomes one undoable step, ending when it leaves
        // scope at the end of the function.
        TEditStep step(document->History());
        theFun().Squelch = squelch;
    }

    QString Path(const char* name) const { return AppPath() + name; }

    ScriptedMsgBox messages;
    QString nextSave;
    int choices = 0;
    QStringList used;
};

} // namespace

TEST_F(DocumentTest, TheSaveQuestionGoesOnOnlyWhenNothingIsLost)
{
    struct TCase {
        const char* Name;
        bool Modified;
        std::initializer_list<int> Answers;
        const char* FileName;  // the document's file, "" for none
        const char* Chosen;    // what the save dialog gives, "" for Cancel
        bool GoesOn;
        bool Saved;
    };
    const TCase cases[] = {
        {"not modified: no question", false, {}, "", "", true, false},
        {"No", true, {MsgResultNo}, "", "", true, false},
        {"Cancel", true, {MsgResultCancel}, "", "", false, false},
        {"Yes, saved to its file", true, {MsgResultYes}, "plan.dat", "", true, true},
        {"Yes, name chosen", true, {MsgResultYes}, "", "chosen.dat", true, true},
        {"Yes, save dialog cancelled", true, {MsgResultYes}, "", "", false, false},
        {"Yes, file cannot be written", true, {MsgResultYes}, "", "no/such/folder/x.dat", false, false},
    };
    // Clear resets the document for each case. A case with a file first gets its name through
    // SaveAs before the edit, so a Yes answer saves there without asking for a name.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        document->Clear();
        if (*c.FileName) {
            nextSave = Path(c.FileName);
            ASSERT_TRUE(document->SaveAs());
        }
        // Picks 3 or 4, whichever the squelch is not already, so the edit always changes something
        // and sets the mark.
        if (c.Modified)
            Edit(theFun().Squelch == 3 ? 4 : 3);
        const QString chosen = *c.Chosen ? Path(c.Chosen) : QString();
        nextSave = chosen;
        const TCodeplug before = document->Codeplug();
        const QString fileBefore = document->FileName();
        messages.Clear();
        messages.Answer(c.Answers);

        EXPECT_EQ(document->AskToSave(), c.GoesOn);
        // The question is shown only when there is something to lose.
        EXPECT_EQ(messages.Shown().empty(), !c.Modified);
        EXPECT_EQ(document->Codeplug(), before) << "the question never changes the codeplug";
        EXPECT_EQ(document->Modified(), c.Modified && !c.Saved);
        // Only a successful save to a newly chosen name changes the file name. For "Yes, file
        // cannot be written", the name stays "" and the chosen path is not kept.
        const QString expectedFile = c.Saved && !*c.FileName ? chosen : fileBefore;
        EXPECT_EQ(document->FileName(), expectedFile) << "a name chosen for a failed save is not kept";
        // A save that fails or is cancelled leaves no file at the chosen path.
        if (!chosen.isEmpty() && !c.Saved) {
            EXPECT_FALSE(QFile::exists(chosen));
        }
    }
}

TEST_F(DocumentTest, OpenTakesAWholeFileOrChangesNothing)
{
    Edit(2);
    theEnMsg().Line1 = "KEEP ME";
    nextSave = Path("good.dat");
    // The document has no name yet, so Save asks and gets good.dat.
    ASSERT_TRUE(document->Save());
    const TCodeplug saved = document->Codeplug();
    theEnMsg().Line1 = "CHANGED";
    Edit(8);
    const TCodeplug changed = document->Codeplug();
    // The first 100 bytes of a good file make a file too short to open.
    WriteTestFile(Path("short.dat"), ReadTestFile(Path("good.dat")).left(100));
    // Cleared so only the two opens below are recorded.
    used.clear();

    // A failed open keeps the edited codeplug and its modified mark, and shows one message.
    EXPECT_FALSE(document->Open(Path("short.dat")));
    EXPECT_EQ(document->Codeplug(), changed);
    EXPECT_TRUE(document->Modified());
    EXPECT_EQ(document->FileName(), QString());
    EXPECT_EQ(messages.Shown().size(), 1u);

    EXPECT_TRUE(document->Open(Path("good.dat")));
    TCodeplug opened = document->Codeplug();
    // Save stamps the codeplug, so the stamp is copied over before comparing the rest.
    opened.Stamp = saved.Stamp;  // stamped at saving
    EXPECT_EQ(opened, saved);
    EXPECT_FALSE(document->Modified());
    EXPECT_FALSE(document->History().CanUndo()) << "an opened codeplug starts a new history";
    EXPECT_EQ(document->FileName(), Path("good.dat"));
    // Both opens are reported in order: the short file as unusable, the good one as usable.
    EXPECT_EQ(used, QStringList({Path("short.dat") + "-", Path("good.dat") + "+"}));
}

TEST_F(DocumentTest, SaveAsAlwaysAsksForANameAndSaveOnlyWithout)
{
    nextSave = Path("first.dat");
    ASSERT_TRUE(document->Save());
    ASSERT_TRUE(document->Save());
    // Save asks for a name only while the document has none.
    EXPECT_EQ(choices, 1);
    nextSave = Path("second.dat");
    ASSERT_TRUE(document->SaveAs());
    EXPECT_EQ(choices, 2);
    EXPECT_EQ(document->FileName(), Path("second.dat"));
    nextSave.clear();
    EXPECT_FALSE(document->SaveAs()) << "Cancel";
    EXPECT_EQ(document->FileName(), QString());
}

TEST_F(DocumentTest, SwitchingModelAsksBeforeClearingAndKeepsTheCodeplugOnNo)
{
    const TMacType* uhf = theAll().CurModel;
    const TMacType* vhf = theMacList().FindByName("K-640(VHF)");
    ASSERT_NE(vhf, nullptr);
    theEnMsg().Line1 = "FLEET";
    Edit(1);
    const TCodeplug before = document->Codeplug();

    // Asking for the current model and band is refused at once, with no question.
    EXPECT_FALSE(document->SwitchModel(uhf, theAll().BandText)) << "nothing to switch";
    EXPECT_TRUE(messages.Shown().empty());

    // No to "clear the data?" stops the switch before anything changes.
    messages.Answer({MsgResultNo});  // clear the data?
    EXPECT_FALSE(document->SwitchModel(vhf, vhf->DefaultBand));
    EXPECT_EQ(document->Codeplug(), before);

    // Yes to clearing, then Cancel to saving first, also stops the switch.
    messages.Answer({MsgResultYes, MsgResultCancel});  // clear: yes; save first: cancel
    EXPECT_FALSE(document->SwitchModel(vhf, vhf->DefaultBand));
    EXPECT_EQ(document->Codeplug(), before);

    // Yes to clearing and No to saving gives the new model's empty codeplug, unmodified, with the
    // new model's channel count.
    messages.Answer({MsgResultYes, MsgResultNo});
    EXPECT_TRUE(document->SwitchModel(vhf, vhf->DefaultBand));
    EXPECT_EQ(document->Codeplug(), EmptyCodeplug(*vhf, vhf->DefaultBand));
    EXPECT_EQ(theChannels().ChannelCount(), vhf->ChannelCount);
    EXPECT_FALSE(document->Modified());
}

TEST_F(DocumentTest, ARadiosCodeplugIsOneStepWithoutFile)
{
    nextSave = Path("plan.dat");
    ASSERT_TRUE(document->Save());
    const TCodeplug before = document->Codeplug();
    const TMacType* vhf = theMacList().FindByName("K-640(VHF)");
    TCodeplug read = EmptyCodeplug(*vhf, vhf->DefaultBand);
    read.Channels[1] = TChannel{146.52, 146.52, "", "D023N", 1, 0, 0, 1, 1};
    read.Message = {"RADIO", ""};

    // A read codeplug replaces the whole document as one undo step, marked modified and with no
    // file name. The undo brings back the saved plan.
    document->TakeRead(read);
    EXPECT_EQ(document->Codeplug(), read);
    EXPECT_TRUE(document->Modified());
    EXPECT_EQ(document->FileName(), QString());
    document->History().Undo();
    EXPECT_EQ(document->Codeplug(), before);

    EXPECT_EQ(document->History().StepCount(), 1);
}

TEST_F(DocumentTest, ACsvFileIsTakenWholeAsOneStepOrRefusedWithNothingChanged)
{
    // Channel 1 holds something, so emptying the channels the file does not name can be seen.
    TChannel kept;
    kept.Rx = 455.0;
    theChannels().StoreChannel(1, kept);
    const TCodeplug before = document->Codeplug();
    const QByteArray header = "Channel No.,RX Frequency,TX Frequency,QT/DQT Dec,QT/DQT Enc,TX Power,W/N,Scan Add,"
                              "Beat Shift,Busy Lockout\n";
    // Row 3 alone is taken in the good file below. The RX of 999 on row 4 is enough to refuse the
    // whole file, row 3 included.
    const QString bad = WriteTestFile(Path("bad.csv"), header + "3,462.5625,,None,None,Low,Narrow,No,No,No\n"
                                                                "4,999,,None,None,Low,Narrow,No,No,No\n");
    // A missing file is refused the same way: nothing changes and one message is shown.
    for (const QString& refused : {bad, Path("missing.csv")}) {
        messages.Clear();
        EXPECT_FALSE(document->ImportCsv(refused));
        EXPECT_EQ(document->Codeplug(), before);
        EXPECT_EQ(messages.Shown().size(), 1u);
    }
    // Refusals add no undo step.
    EXPECT_FALSE(document->History().CanUndo());

    const QString good = WriteTestFile(Path("good.csv"), header + "3,462.5625,,None,None,Low,Narrow,No,No,No\n");
    ASSERT_TRUE(document->ImportCsv(good));
    TCodeplug expected = before;
    expected.Channels[0].reset();
    // Channel 3 is index 2. The empty TX cell shows up as -1.0 in the expected channel.
    expected.Channels[2] = TChannel{462.5625, -1.0, "", "", 0, 1, 1, 1, 1};
    EXPECT_EQ(document->Codeplug(), expected) << "every channel the file does not name is emptied";
    EXPECT_EQ(document->History().StepCount(), 1);
    document->History().Undo();
    EXPECT_EQ(document->Codeplug(), before);
}

TEST_F(DocumentTest, ACommonLayoutFileAsksBeforeTakingTheLinesItCanCarry)
{
    const QByteArray title = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
                             "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment\n";
    const QString lossy = WriteTestFile(Path("lossy.csv"), title + "1,,462.55,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,,\n"
                                                                   "2,,462.575,,0,,88.5,88.5,023,NN,023,Tone->Tone,AM,5,,,\n");
    QStringList notes;
    document->ImportNoted = [&notes](const QString& note) { notes << note; };
    const TCodeplug before = document->Codeplug();
    struct Case {
        const char* name;
        int answer;
        bool taken;
    };
    // No and Escape both refuse the file. Only Yes takes it, as one step.
    for (const Case& c : {Case{"No", MsgResultNo, false}, Case{"Escape", MsgResultCancel, false}, Case{"Yes", MsgResultYes, true}}) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        messages.Answer({c.answer});
        EXPECT_EQ(document->ImportCsv(lossy), c.taken);
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_TRUE(messages.Shown()[0].Text.contains("\n3: Mode: ")) << qPrintable(messages.Shown()[0].Text);
        EXPECT_EQ(document->History().StepCount(), c.taken ? 1 : 0);
    }
    TCodeplug expected = before;
    expected.Channels.assign(expected.Channels.size(), std::nullopt);
    expected.Channels[0] = TChannel{462.55, 462.55, "", "", 1, 0, 0, 1, 1};
    EXPECT_EQ(document->Codeplug(), expected);
    // The question replaces the note: a file that asked reports nothing through ImportNoted.
    EXPECT_TRUE(notes.isEmpty());

    messages.Clear();
    // A name is something this codeplug cannot carry, so the import goes ahead without asking and
    // reports it once through ImportNoted with the file's path.
    const QString named = WriteTestFile(Path("named.csv"), title + "1,Gate,462.55,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,,,,\n");
    EXPECT_TRUE(document->ImportCsv(named));
    EXPECT_TRUE(messages.Shown().empty()) << "a name alone is no reason to ask";
    EXPECT_EQ(notes, QStringList{theLanguage().CommonImportNoted.arg(named)});
}
