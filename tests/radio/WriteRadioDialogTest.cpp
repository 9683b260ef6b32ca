// The write dialog and its three options, on fake ports over an in-process radio: the options are
// shown as the settings file remembers them, and OK runs the phases they choose, in order, each
// said in words, and tells the end in one message.
#include "radio/WriteRadioDialog.h"

#include "app/Startup.h"
#include "backup/BackupFolder.h"
#include "locale/LanguageFile.h"
#include "messages/MessageTable.h"
#include "compare/DifferenceView.h"
#include "radio/WriteChangesDialog.h"
#include "radio/WriteTransfer.h"
#include "support/FakeSerialLink.h"
#include "support/FreshState.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMsgBox.h"
#include "support/StateCodeplug.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr int SequenceLimitMs = 20000;

// A radio's sessions, from the program request to the end frame, by what they did.
QStringList Sessions(const std::vector<TRadioFrame>& frames)
{
    QStringList sessions;
    for (const TRadioFrame& frame : frames) {
        if (frame.Kind == TFrameKind::ProgramRequest)
            sessions << QString();
        else if (!sessions.isEmpty() && sessions.back().isEmpty()
                 && (frame.Kind == TFrameKind::Read || frame.Kind == TFrameKind::Write))
            sessions.back() = frame.Kind == TFrameKind::Read ? "read" : "write";
    }
    sessions.removeAll(QString());  // polls and refused sessions
    return sessions;
}

class WriteRadioDialogTest : public FreshStateTest {
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        LoadLanguage(theLanguage(), QStringLiteral(K640_RESOURCES_DIR "/"), QStringLiteral("English"));
        ASSERT_NO_FATAL_FAILURE(UseModel("K-640(UHF)", "450 - 470MHz"));
        // Tones both ways: the codeplug passes the check that OK runs first.
        theChannels().StoreChannel(3, TChannel{460.05, 460.1, "D023N", "D023N", 1, 0, 0, 1, 1});
        theEnMsg().Line1 = "NEW FLEET";
    }

    TPortFactory Ports()
    {
        return [this](const TLinkPort&) {
            auto port = std::make_unique<FakeSerialLink>(radio);
            port->Tamper = [this](const TRadioFrame& frame) {
                frames.push_back(frame);
                return frame.Reply;
            };
            return port;
        };
    }

    std::unique_ptr<TfWriteRadio> Dialog()
    {
        return std::make_unique<TfWriteRadio>(StateCodeplug(), 0, nullptr, Ports());
    }

    // Presses OK and waits for the end, noting each phase the dialog said in words.
    bool PressOkAndWait(TfWriteRadio& dialog)
    {
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const QString said = dialog.lPhase->text();
            if (!said.isEmpty() && (phases.isEmpty() || phases.back() != said))
                phases << said;
        });
        watch.start(1);
        dialog.btnOk->click();
        return QTest::qWaitFor([&] { return dialog.btnOk->isEnabled(); }, SequenceLimitMs);
    }

    TRadioEngine radio{"6641"};
    std::vector<TRadioFrame> frames;
    QStringList phases;
    ScriptedMsgBox messages;
};

TEST_F(WriteRadioDialogTest, TheOptionsAreShownAsRememberedAcrossARestart)
{
    struct Options {
        bool Backup, ShowChanges, Verify;
        bool operator==(const Options&) const = default;
    };
    const auto shown = [](const TfWriteRadio& dialog) {
        return Options{dialog.cbBackup->isChecked(), dialog.cbShowChanges->isChecked(), dialog.cbVerify->isChecked()};
    };
    {
        const std::unique_ptr<TfWriteRadio> dialog = Dialog();
        dialog->show();
        EXPECT_EQ(shown(*dialog), (Options{true, false, true})) << "a first start";
        dialog->cbBackup->setChecked(false);
        dialog->cbShowChanges->setChecked(true);
        dialog->cbVerify->setChecked(false);
        dialog->btnCancel->click();
    }
    ASSERT_TRUE(SaveSettingsAtShutdown());
    DataModuleCreate(AppPath());
    const std::unique_ptr<TfWriteRadio> dialog = Dialog();
    dialog->show();
    EXPECT_EQ(shown(*dialog), (Options{false, true, false})) << "after a restart";
}

TEST_F(WriteRadioDialogTest, OkRunsThePhasesOfTheOptionsInOrder)
{
    const TLanguage& text = theLanguage();
    const QString backups = theAll().BackupFolder;
    const struct {
        const char* Name;
        bool Backup, ShowChanges, Verify;
        std::optional<bool> WriteTheChanges;  // the answer in the changes dialog
        bool RadioHoldsTheCodeplug;
        QStringList Sessions;
        QStringList Phases;
        bool Changes;        // the changes dialog listed changes
        bool BackupKept;
        QString Message;     // the end's message; %1 the backup
    } cases[] = {
        {"backup and verify", true, false, true, {}, false, {"read", "write", "read"},
         {"Backing up the radio…", "Writing…", "Verifying…"}, false, true,
         text.WriteOk + '\n' + text.WriteVerified + '\n' + text.BackupKept},
        {"no option", false, false, false, {}, false, {"write"}, {"Writing…"}, false, false, text.WriteOk},
        {"changes, written", false, true, false, true, false, {"read", "write"},
         {"Reading the radio…", "Showing the changes…", "Writing…"}, true, false, text.WriteOk},
        {"changes, declined after the backup", true, true, true, false, false, {"read"},
         {"Backing up the radio…", "Showing the changes…"}, true, true, {}},
        {"no changes, skipped", false, true, true, false, true, {"read"},
         {"Reading the radio…", "Showing the changes…"}, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QDir(backups).removeRecursively();
        radio.LoadFactoryMemory();
        if (c.RadioHoldsTheCodeplug) {
            const std::vector<TWriteRow> rows = *BuildWriteRows(StateCodeplug(), theFrqList());
            for (const TWriteRow& row : rows)
                radio.SetRow(row.Address, row.Row);
        }
        frames.clear();
        phases.clear();
        messages.Clear();
        theAll().BackupBeforeWrite = c.Backup;
        theAll().ShowChangesBeforeWrite = c.ShowChanges;
        theAll().VerifyAfterWrite = c.Verify;
        std::optional<int> listed;
        if (c.WriteTheChanges) {
            WhenDialogShows<TfWriteChanges>([&](TfWriteChanges* changes) {
                listed = changes->lvChanges->isVisible() ? changes->lvChanges->ShownCount() : 0;
                EXPECT_EQ(changes->lNoChanges->isVisible(), !changes->lvChanges->isVisible());
                (*c.WriteTheChanges ? changes->btnYes : changes->btnNo)->click();
            });
        }
        const std::unique_ptr<TfWriteRadio> dialog = Dialog();
        dialog->show();
        ASSERT_TRUE(PressOkAndWait(*dialog));

        EXPECT_EQ(Sessions(frames), c.Sessions);
        EXPECT_EQ(phases, c.Phases);
        if (c.WriteTheChanges) {
            ASSERT_TRUE(listed);
            EXPECT_EQ(*listed > 0, c.Changes);
        }
        const std::vector<TBackupEntry> kept = ListBackups(backups, theMacList());
        ASSERT_EQ(kept.size(), c.BackupKept ? 1u : 0u);
        const QString message =
            c.BackupKept ? c.Message.arg(QDir::toNativeSeparators(kept[0].Path)) : c.Message;
        EXPECT_EQ(messages.Texts(), message.isEmpty() ? std::vector<QString>() : std::vector<QString>{message});
        EXPECT_TRUE(dialog->isVisible()) << "open for the next radio";
        EXPECT_TRUE(dialog->cbBackup->isEnabled());
        dialog->btnCancel->click();
    }
}

TEST_F(WriteRadioDialogTest, TheCheckWritesNothingOnErrorsAndAsksOnceAboutWarnings)
{
    theAll().BackupBeforeWrite = false;
    theAll().VerifyAfterWrite = false;
    TCodeplug withError = StateCodeplug();
    withError.Channels[4] = TChannel{700.0, 460.0, "", "", 1, 1, 0, 1, 1};
    TCodeplug withWarning = StateCodeplug();
    withWarning.Channels[4] = TChannel{480.0, 480.0, "", "", 1, 1, 0, 1, 1};
    const struct {
        const char* Name;
        TCodeplug Codeplug;
        std::vector<int> Answers;  // to the first OK's question; the second OK asks no more
        QStringList Sessions;      // after OK twice
        std::vector<int> Kinds;    // of the boxes shown after OK twice
    } cases[] = {
        {"error", withError, {}, {}, {MsgInformation, MsgInformation}},
        {"warning declined", withWarning, {MsgResultNo, MsgResultNo}, {}, {MsgYesNoDefaultNo, MsgYesNoDefaultNo}},
        {"warning accepted", withWarning, {MsgResultYes}, {"write", "write"},
         {MsgYesNoDefaultNo, MsgInformation, MsgInformation}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        frames.clear();
        messages.Clear();
        for (int answer : c.Answers)
            messages.Answer({answer});
        TfWriteRadio dialog(c.Codeplug, 0, nullptr, Ports());
        dialog.show();
        for (int press = 0; press < 2; ++press)
            ASSERT_TRUE(PressOkAndWait(dialog));
        EXPECT_EQ(Sessions(frames), c.Sessions);
        if (c.Sessions.isEmpty()) {
            EXPECT_TRUE(frames.empty()) << "the radio was not even woken";
        }
        std::vector<int> kinds;
        for (const TShownMessage& shown : messages.Shown())
            kinds.push_back(shown.Kind);
        EXPECT_EQ(kinds, c.Kinds);
        EXPECT_TRUE(messages.Shown()[0].Text.contains("Channel 5: ")) << qPrintable(messages.Shown()[0].Text);
        dialog.btnCancel->click();
    }
}

// A failed verify names what differs: this radio forgets every write, so it keeps its factory
// channels 1 to 4 where channel 3 alone was written.
TEST_F(WriteRadioDialogTest, AFailedVerifyNamesTheChannelsThatDiffer)
{
    TRadioFaults forgetful;
    forgetful.ForgetWrites = true;
    radio = TRadioEngine("6641", forgetful);
    theAll().BackupBeforeWrite = false;
    theAll().VerifyAfterWrite = true;
    const std::unique_ptr<TfWriteRadio> dialog = Dialog();
    dialog->show();
    ASSERT_TRUE(PressOkAndWait(*dialog));
    const std::vector<QString> shown = messages.Texts();
    ASSERT_EQ(shown.size(), 1u);
    const QStringList lines = shown[0].split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], theLanguage().VerifyFailed);
    EXPECT_TRUE(lines[1].startsWith("Channel 1: empty → 460.01250")) << qPrintable(shown[0]);
    EXPECT_TRUE(lines.contains("Channel 3 RX Frequency: 460.05000 → 462.55000")) << qPrintable(shown[0]);
}

} // namespace
