// Program → Check Codeplug through the main window: the findings of the program's codeplug with
// their level, place and sentence, the way from a finding to its channel in the grid, Check Again
// and the Narrowband Channels Only setting of the Setup menu.
#include "app/MainWindow.h"

#include "app/Startup.h"
#include "channels/ChannelTable.h"
#include "channels/ChannelWindow.h"
#include "check/CheckWindow.h"
#include "codeplug/GlobalState.h"
#include "support/ListRows.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Each test runs the main window against its own temporary folder, which holds the language files
// and the SysInfo.Ini that the program reads. ScriptedMsgBox records any message box that is
// shown.
class CheckWindowTest : public ::testing::Test {
protected:
    // If the temporary folder could not be made, every path below would point nowhere, so the test
    // stops here.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Ends in a slash because file names are appended to it directly.
    QString AppPath() const { return folder.path() + '/'; }

    // The program in the language of index language (0 English, 1 Chinese), UHF on 450 - 470 MHz,
    // with channel 2 clean, channel 4 outside the band and channel 6 beyond the model.
    void Start(int language = 0)
    {
        for (const char* name : {"English.Ini", "Chinese.Ini"}) {
            // QFile::copy does not overwrite an existing file, so a copy left by an earlier Start
            // in the same test is removed first.
            QFile::remove(AppPath() + name);  // from a start before in the same test
            ASSERT_TRUE(QFile::copy(QStringLiteral(K640_RESOURCES_DIR "/") + name, AppPath() + name));
        }
        // DefaultLanguage is an index into the Language list: 0 for English, 1 for Chinese.
        WriteTestFile(AppPath() + "SysInfo.Ini",
                      "[SysInfo]\nLanguage=English|Chinese\nDefaultLanguage=" + QByteArray::number(language) + "\n");
        // Runs after the files are in place, since it is handed the folder that holds them.
        DataModuleCreate(AppPath());
        window = std::make_unique<TfMainFrm>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        theChannels().StoreChannel(2, TChannel{462.5625, 462.5625, "", "", 1, 1, 0, 1, 1});
        // Channel 4 receives on 440 MHz, below the 450 - 470 MHz band, which gives the warning.
        // Channel 6 receives on 700 MHz, above the model's 300 to 650 MHz, which gives the error.
        // Channels 3 and 5 stay empty between programmed channels and give the two notes.
        theChannels().StoreChannel(4, TChannel{440.0, 462.0, "", "", 1, 1, 0, 1, 1});
        theChannels().StoreChannel(6, TChannel{700.0, 462.0, "", "", 1, 1, 0, 1, 1});
        // The channels are stored before the check is opened.
        window->DoCommand(TagCheck);
        ASSERT_NE(window->CheckWindow(), nullptr);
        ASSERT_TRUE(window->CheckWindow()->isVisible());
    }

    TfCheck& Check() const { return *window->CheckWindow(); }
    QTableView& List() const { return *Check().tvFindings; }

    QStringList ShownRows() const { return ::ShownRows(*List().model()); }
    QStringList ColumnTitles() const { return ::ColumnTitles(*List().model()); }

    // The grid's rows are zero-based while channels start at 1, so row 5 is channel 6.
    int GridChannel() const { return window->ChannelWindow()->gvData->currentIndex().row() + 1; }

    QTemporaryDir folder;
    ScriptedMsgBox messages;
    std::unique_ptr<TfMainFrm> window;
};

TEST_F(CheckWindowTest, ListsTheFindingsWithLevelPlaceAndSentenceInEitherLanguage)
{
    const struct {
        int Language;
        QString Title;
        QStringList Titles;
        QString Summary;
        QStringList Rows;
    } languages[] = {
        {0, "Check Codeplug", {"Level", "Place", "Finding"}, "1 error(s), 1 warning(s), 2 note(s).",
         {"Error|Channel 6|RX Frequency 700.00000 MHz is outside the model's limits, 300 to 650 MHz.",
          "Warning|Channel 4|RX Frequency 440.00000 MHz is outside the band 450 - 470MHz.",
          "Note|Channel 3|Empty between programmed channels.", "Note|Channel 5|Empty between programmed channels."}},
        {1, "检查数据", {"级别", "位置", "检查结果"}, "错误 1 个，警告 1 个，提示 2 个。",
         {"错误|信道 6|接收频率 700.00000 MHz 超出机型的可用范围 300 至 650 MHz。",
          "警告|信道 4|接收频率 440.00000 MHz 超出频段 450 - 470MHz。", "提示|信道 3|位于已编程信道之间的空信道。",
          "提示|信道 5|位于已编程信道之间的空信道。"}},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.Language);
        ASSERT_NO_FATAL_FAILURE(Start(l.Language));
        EXPECT_EQ(Check().windowTitle(), l.Title);
        EXPECT_EQ(ColumnTitles(), l.Titles);
        EXPECT_EQ(Check().lSummary->text(), l.Summary);
        EXPECT_EQ(ShownRows(), l.Rows);
        EXPECT_TRUE(messages.Texts().empty());
        // Destroying the window lets the next Start build a fresh one in the other language.
        window.reset();
    }
}

TEST_F(CheckWindowTest, ChoosingAChannelsFindingGoesToThatChannelInTheGrid)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // A setting's finding has channel 0, so it sorts before channel 6's error. Check Again is
    // clicked so the list includes it.
    theFun().Squelch = 12;  // a setting's finding, first in the list
    Check().btnCheck->click();
    ASSERT_EQ(ShownRows().value(0), "Error|Squelch Level|Squelch Level is 12, a value no radio holds.");
    // Both ways of choosing act on column 2, the Finding column.
    const auto doubleClick = [this](int row) { DoubleClickRow(List(), row, 2); };
    const auto enter = [this](int row) { EnterOnRow(List(), row, 2); };
    const struct {
        const char* Name;
        std::function<void(int)> Choose;
        int Row;
        int Channel;  // the grid's channel afterwards
    } cases[] = {
        {"double-click on channel 6's error", doubleClick, 1, 6},
        {"Enter on channel 4's warning", enter, 2, 4},
        {"a setting's row goes nowhere", doubleClick, 0, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Selecting channel 9 first means each case starts from a channel that no finding names.
        // That way, the setting's row is seen to leave the grid where it was.
        window->ChannelWindow()->SelectChannels(9, 9);
        c.Choose(c.Row);
        EXPECT_EQ(GridChannel(), c.Channel);
        EXPECT_TRUE(Check().isVisible()) << "the list stays for the next finding";
    }
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(CheckWindowTest, CheckAgainAndTheNarrowbandSettingLookAtTheCodeplugAsItIsNow)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Channels 4 and 6 now match each other. This replaces their band and model findings with one
    // warning on the later channel, 6.
    for (int channel : {4, 6})
        theChannels().StoreChannel(channel, TChannel{462.6, 462.6, "", "", 1, 1, 0, 1, 1});
    // A wide channel alone gives no finding while Narrowband Channels Only is off. Hence the
    // summary: 0 errors, 1 warning, and 2 notes for channels 3 and 5.
    theChannels().StoreChannel(2, TChannel{462.5625, 462.5625, "", "", 1, 0, 0, 1, 1});  // wide
    Check().btnCheck->click();
    EXPECT_EQ(Check().lSummary->text(), "0 error(s), 1 warning(s), 2 note(s).");
    EXPECT_EQ(ShownRows().value(0), "Warning|Channel 6|The same as channel 4.");

    QAction* narrowband = window->nNarrowband;
    ASSERT_FALSE(narrowband->isChecked()) << "off by default";
    // Triggering the unchecked action turns the setting on, and the list then shows the new
    // warning without Check Again being clicked.
    narrowband->trigger();
    EXPECT_TRUE(theAll().NarrowbandOnly);
    EXPECT_TRUE(ShownRows().contains("Warning|Channel 2|Wide, while the settings allow narrowband (12.5 kHz) channels "
                                     "only."))
        << qPrintable(ShownRows().join('\n'));

    // Kept with the program's settings.
    ASSERT_TRUE(SaveSettingsAtShutdown());
    // The window is destroyed and DataModuleCreate runs again on the same folder, so the setting
    // can only come back from what was saved.
    window.reset();
    DataModuleCreate(AppPath());
    EXPECT_TRUE(theAll().NarrowbandOnly);
    // A window made after the reload must show the setting as the menu's check mark.
    TfMainFrm restarted;
    EXPECT_TRUE(restarted.nNarrowband->isChecked());
}

TEST_F(CheckWindowTest, ACleanCodeplugSaysSoInPlaceOfTheList)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // With only channel 2 left, no channel lies between programmed ones, so not even a note
    // remains.
    for (int channel : {4, 6})
        theChannels().ClearChannelRow(channel);
    // Running the command again rechecks while the check window is already open.
    window->DoCommand(TagCheck);
    EXPECT_EQ(Check().lSummary->text(), "Nothing found: the codeplug is ready to be written.");
    // The findings list is hidden when there is nothing to list.
    EXPECT_FALSE(List().isVisible());
}

} // namespace
