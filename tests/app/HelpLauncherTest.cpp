/*
 * Tests for the help launcher. A .chm of the language goes to an external viewer command, an HTML
 * guide goes into the program's help window, and help that is missing or cannot be started is
 * reported as an information message. The fixture swaps the viewer for a shell command that logs
 * its file argument and sleeps. It swaps the desktop opener for a lambda that records URLs, so
 * each test can tell which route Open took. The viewer runs as a separate process, so tests poll
 * its log.
 */
#include "app/HelpLauncher.h"

#include "app/HelpWindow.h"

#include "codeplug/CodeplugState.h"
#include "messages/MessageTable.h"
#include "support/FreshState.h"
#include "support/ShownMessages.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A viewer that notes every file it was started with and stays open for a while.
QStringList recordingViewer(const QString& log)
{
    // sh -c takes the argument after the script as $0, here the one put in place of %f; the sleep
    // keeps the process alive so a second Open finds the viewer still running.
    return {QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("echo \"$0\" >> '%1'; sleep 3").arg(log), QStringLiteral("%f")};
}

QStringList loggedLines(const QString& log)
{
    // SkipEmptyParts drops the empty piece after the final newline, so each started viewer counts
    // as one line.
    return QString::fromUtf8(ReadTestFile(log)).split('\n', Qt::SkipEmptyParts);
}

// Help named QX in a program folder of its own. The .chm viewer and the desktop's opener are
// doubles that note what they were given.
class HelpLauncherTest : public FreshStateTest {
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        all.DataFolders = {AppPath()};
        all.HelpName = "QX";
        launcher.SetViewerCommand(recordingViewer(Log()));
        // Records every URL handed to the desktop opener and reports success, so tests can assert
        // the opener was never used.
        launcher.OpenUrl = [this](const QUrl& url) {
            opened.append(url);
            return true;
        };
    }
    QString Log() const { return AppPath() + "viewer.log"; }
    QString PutFile(const QString& name)
    {
        QDir().mkpath(QFileInfo(AppPath() + name).path());
        return WriteTestFile(AppPath() + name, "help");
    }

    TALL all;
    THelpLauncher launcher;
    QList<QUrl> opened;
    ScriptedMsgBox messages;
};

} // namespace

TEST_F(HelpLauncherTest, OpensTheChmOfTheLanguageAndNoSecondViewer)
{
    all.LanguageName = "English";
    const QString help = PutFile("QX_English.chm");
    PutFile("help/English.html");

    launcher.Open(all);
    // Waits up to five seconds for the viewer process to write its line before checking that it
    // still runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loggedLines(Log()).isEmpty(); }, 5000));
    EXPECT_TRUE(launcher.ViewerRunning());
    launcher.Open(all);
    // Gives a second viewer, if one were started, time to append to the log before it is read.
    QTest::qWait(300);
    EXPECT_EQ(loggedLines(Log()), QStringList{help});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(HelpLauncherTest, TheGuideOfTheLanguageShowsInTheHelpWindow)
{
    all.LanguageName = "Chinese";
    PutFile("help/English.html");
    const QString guide = PutFile("help/Chinese.html");

    launcher.Open(all);
    ASSERT_NE(launcher.Window(), nullptr);
    EXPECT_TRUE(launcher.Window()->isVisible());
    EXPECT_EQ(launcher.Window()->Browser->source(), QUrl::fromLocalFile(guide));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_FALSE(launcher.ViewerRunning());
}

TEST_F(HelpLauncherTest, HelpThatCannotBeShownIsReported)
{
    all.LanguageName = "Chinese";
    const TLanguage& language = theLanguage();
    const QString guide = QDir::toNativeSeparators(AppPath() + "help/Chinese.html");

    // With nothing on disk, the message names the shipped guide of the language, in native
    // separators.
    launcher.Open(all);  // no help at all
    EXPECT_EQ(ShownMessages(messages), (std::vector<TMessage>{{language.HelpMissing.arg(guide), MsgInformation}}));
    EXPECT_EQ(launcher.Window(), nullptr);

    messages.Clear();
    const QString chm = QDir::toNativeSeparators(PutFile("QX_Chinese.chm"));
    // A viewer path that does not exist makes the start fail, which must be reported with the
    // chm's path.
    launcher.SetViewerCommand({AppPath() + "no-such-viewer", "%f"});
    launcher.Open(all);
    EXPECT_EQ(ShownMessages(messages), (std::vector<TMessage>{{language.HelpNotOpened.arg(chm), MsgInformation}}));
}
