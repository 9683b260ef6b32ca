// The compare window and the commands that open it, through the main window: the list of
// differences, its filter and its way to the grid; Compare With File and Compare With Radio
// (against the virtual radio), which never change the program's codeplug.
#include "app/MainWindow.h"

#include "app/Startup.h"
#include "channels/ChannelTable.h"
#include "channels/ChannelWindow.h"
#include "codeplug/CodeplugFile.h"
#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"
#include "compare/CompareWindow.h"
#include "compare/DifferenceView.h"
#include "messages/MessageTable.h"
#include "radio/TransferDialog.h"
#include "radio/WriteTransfer.h"
#include "support/ListRows.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMsgBox.h"
#include "support/ShownMessages.h"
#include "support/TestFiles.h"
#include "support/VirtualRadio.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The name the program is told to use as its port. The test's [Ports] line maps it to the virtual
// radio's device, and the compare heading shows it as "Radio on COM7".
const QString PortName = QStringLiteral("COM7");

// Each test gets its own temporary folder as the program's folder. It also gets a scripted message
// box that records every box shown, and its own main window.
class CompareWindowTest : public ::testing::Test {
protected:
    // Every path the tests build comes from this folder, so without it nothing else can run.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Ends with a slash so that a file name can be appended directly.
    QString AppPath() const { return folder.path() + '/'; }

    // The program in English, over these [SysInfo] and [Ports] lines, with channels 2 and 4 as if
    // opened from a file.
    void Start(const QByteArray& settings = {})
    {
        // The language files go into the program's folder before the settings are written and
        // DataModuleCreate runs there.
        for (const char* name : {"English.Ini", "Chinese.Ini"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(K640_RESOURCES_DIR "/") + name, AppPath() + name));
        // Whatever the caller passes follows the [SysInfo] lines, so a test can add keys or a
        // whole section such as [Ports].
        WriteTestFile(AppPath() + "SysInfo.Ini", "[SysInfo]\nLanguage=English|Chinese\n" + settings);
        // Runs before the main window is made, once the folder holds the files just written.
        DataModuleCreate(AppPath());
        window = std::make_unique<TfMainFrm>();
        // The open dialog never shows. The command takes whatever path the test put in nextOpen
        // beforehand.
        window->ChooseOpenFile = [this] { return nextOpen; };
        window->show();
        // Waits until the window is on screen, so the later isVisible checks on the compare window
        // mean something.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Channel numbers here start at 1, so channel 2 is Channels[1] in a codeplug. Clearing the
        // modified mark and the history afterwards makes these channels look opened from a file
        // rather than edited.
        theChannels().StoreChannel(2, TChannel{462.5625, 467.5625, "", "D023N", 1, 0, 1, 0, 1});
        theChannels().StoreChannel(4, TChannel{450.0, 450.0, "67.0", "", 0, 1, 0, 1, 0});
        theAll().Modified = false;
        window->History().Clear();
    }

    // Compares the program's codeplug with a file holding other.
    void CompareWithFile(const TCodeplug& other, const QString& name = QStringLiteral("other.dat"))
    {
        // The file goes into the program's folder, and nextOpen points the open hook at it.
        nextOpen = AppPath() + name;
        ASSERT_TRUE(WriteCodeplugFile(nextOpen, other, theFrqList()).Ok());
        // Any file read error would leave no compare window, so the non-null check must come
        // before the visibility check dereferences it.
        window->DoCommand(TagCompareFile);
        ASSERT_NE(window->CompareWindow(), nullptr);
        ASSERT_TRUE(window->CompareWindow()->isVisible());
    }

    // The program's codeplug with channel 2's RX, channel 5 and the squelch level changed.
    TCodeplug Changed() const
    {
        // A copy of the program's codeplug. Channel 2 (index 1) was stored by Start, so
        // dereferencing it is sound. Channel 5 (index 4) was left empty, so it shows as "empty"
        // against the new channel. Squelch goes from the program's 5 to 3.
        TCodeplug other = window->Document().Codeplug();
        other.Channels[1]->Rx = 462.575;
        other.Channels[4] = TChannel{455.0, 455.0, "", "", 1, 0, 0, 0, 0};
        other.Fun.Squelch = 3;
        return other;
    }

    // Both accessors dereference the compare window, so they may only be used after a compare has
    // opened it.
    TDifferenceView& View() const { return *window->CompareWindow()->Differences; }
    QTableView& List() const { return *View().tvDifferences; }

    // Each row comes back as its cells joined by "|": channel, field, this value, other value.
    // Setting rows have an empty channel cell, as in "|Squelch Level|5|3".
    QStringList ShownRows() const { return ::ShownRows(*List().model()); }
    QStringList ColumnTitles() const { return ::ColumnTitles(*List().model()); }

    // The grid's rows start at 0, so row 8 is channel 9.
    int GridChannel() const { return window->ChannelWindow()->gvData->currentIndex().row() + 1; }

    QTemporaryDir folder;
    ScriptedMsgBox messages;
    std::unique_ptr<TfMainFrm> window;
    QString nextOpen;
};

TEST_F(CompareWindowTest, ListsTheDifferencesWithTheOtherCodeplugNamedAndTheFilterNarrowsThem)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(CompareWithFile(Changed(), "dealer 7.dat"));

    // The heading and the last column title both take the other file's name.
    EXPECT_EQ(window->CompareWindow()->lHeading->text(), "This codeplug compared with dealer 7.dat");
    EXPECT_EQ(ColumnTitles(), QStringList({"Channel", "Field", "This codeplug", "dealer 7.dat"}));
    // The English language file's words, as the English program shows them.
    const QStringList all{"|Squelch Level|5|3", "2|RX Frequency|462.56250|462.57500",
                          "5||empty|455.00000 / 455.00000 / None / None / High / Wide / Yes / Yes / Yes"};
    // The setting row comes first, then the channel rows by number. An empty channel shows as
    // "empty" against the other's values joined by " / ".
    EXPECT_EQ(ShownRows(), all);
    EXPECT_EQ(View().lCount->text(), "3 of 3 differences shown");
    // A compare that succeeds shows no message box.
    EXPECT_TRUE(messages.Texts().empty());

    // A filter keeps the rows whose field or either value contains it, ignoring case. The count
    // always stays "of 3".
    const struct {
        const char* Filter;
        QStringList Rows;
    } filters[] = {
        {"squelch", {all[0]}},         // a field, whatever the case
        {"RX FREQ", {all[1]}},
        {"462.575", {all[1]}},         // the other codeplug's value
        {"EMPTY", {all[2]}},           // this codeplug's value
        {"nowhere", {}},
        {"", all},                     // cleared: every row again
    };
    // Each filter replaces the one before rather than narrowing further, so the last, empty filter
    // brings back every row.
    for (const auto& f : filters) {
        SCOPED_TRACE(f.Filter);
        View().edFilter->setText(f.Filter);
        EXPECT_EQ(ShownRows(), f.Rows);
        EXPECT_EQ(View().lCount->text(), QString("%1 of 3 differences shown").arg(f.Rows.size()));
    }
    // With differences to show, the list is shown and the "equal" label is hidden.
    EXPECT_TRUE(List().isVisible());
    EXPECT_FALSE(View().lEqual->isVisible());
}

TEST_F(CompareWindowTest, EqualCodeplugsSayNoDifferencesInPlaceOfTheList)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // The second compare must turn a window that showed a list into the "No differences." label,
    // with the list and the filter both hidden.
    ASSERT_NO_FATAL_FAILURE(CompareWithFile(Changed()));  // a list first, then none
    ASSERT_NO_FATAL_FAILURE(CompareWithFile(window->Document().Codeplug(), "same.dat"));

    EXPECT_EQ(window->CompareWindow()->lHeading->text(), "This codeplug compared with same.dat");
    EXPECT_TRUE(View().lEqual->isVisible());
    EXPECT_EQ(View().lEqual->text(), "No differences.");
    EXPECT_FALSE(List().isVisible());
    EXPECT_FALSE(View().edFilter->isVisible());
    EXPECT_EQ(ShownRows(), QStringList());
}

TEST_F(CompareWindowTest, ChoosingAChannelsRowGoesToThatChannelInTheGrid)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(CompareWithFile(Changed()));
    // Both ways of choosing act on a cell of the given row of the list as currently filtered.
    const auto doubleClick = [this](int row) { DoubleClickRow(List(), row, 1); };
    const auto enter = [this](int row) { EnterOnRow(List(), row, 1); };
    const struct {
        const char* Name;
        const char* Filter;
        std::function<void(int)> Choose;
        int Row;
        int Channel;  // the grid's channel afterwards
    } cases[] = {
        {"double-click on channel 5", "", doubleClick, 2, 5},
        {"Enter on channel 2", "", enter, 1, 2},
        // The filtered list's first row is channel 5's row, not the first difference's.
        {"Enter on the filtered list", "empty", enter, 0, 5},
        {"a setting's row goes nowhere", "", doubleClick, 0, 9},
    };
    // Each case first puts the grid on channel 9. A row that goes nowhere therefore leaves 9
    // there, which no channel row in this list could give. Row 2 of the unfiltered list is channel
    // 5's row, and row 1 is channel 2's.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        window->ChannelWindow()->SelectChannels(9, 9);
        View().edFilter->setText(c.Filter);
        c.Choose(c.Row);
        EXPECT_EQ(GridChannel(), c.Channel);
        // Choosing a row moves the grid but never closes the compare window.
        EXPECT_TRUE(window->CompareWindow()->isVisible()) << "the list stays for the next channel";
    }
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(CompareWindowTest, AFileThatCannotBeReadShowsItsMessageAndNoWindow)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // A whole codeplug file, so that half of it is a damaged file of the right kind.
    const QString saved = AppPath() + "saved.dat";
    ASSERT_TRUE(WriteCodeplugFile(saved, Changed(), theFrqList()).Ok());
    const QByteArray whole = ReadTestFile(saved);
    const struct {
        const char* Name;
        // Empty bytes mean the file is never written.
        QByteArray Bytes;  // nothing: no such file
        QString Message;
    } files[] = {
        {"damaged.dat", whole.left(whole.size() / 2), theLanguage().FileDamaged},
        {"notes.dat", "dealer notes\n", theLanguage().NotCodeplug},
        {"missing.dat", {}, {}},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.Name);
        messages.Clear();
        nextOpen = AppPath() + f.Name;
        // For the missing file nothing is written, so the open finds no file at the path.
        if (!f.Bytes.isEmpty())
            WriteTestFile(nextOpen, f.Bytes);
        // Snapshot to prove the failed compare leaves the codeplug as it was.
        const TCodeplug before = window->Document().Codeplug();

        window->DoCommand(TagCompareFile);

        const std::vector<TShownMessage> shown = messages.Shown();
        // Exactly one information box for each case.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Kind, MsgInformation);
        if (!f.Message.isEmpty()) {
            // The language text has a place for the path, filled here the same way the program
            // fills it.
            EXPECT_EQ(shown[0].Text, f.Message.arg(nextOpen));
        } else {
            // For a missing file the test only requires that the message names the path.
            EXPECT_TRUE(shown[0].Text.contains(nextOpen)) << shown[0].Text.toStdString();
        }
        // A file that cannot be read opens no compare window, and the codeplug and its modified
        // mark stay as they were.
        EXPECT_EQ(window->CompareWindow(), nullptr);
        EXPECT_EQ(window->Document().Codeplug(), before);
        EXPECT_FALSE(theAll().Modified);
    }
}

TEST_F(CompareWindowTest, CompareWithRadioListsWhatTheRadioHoldsAndLeavesTheCodeplugAlone)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // The radio holds the rows a write of the program's codeplug puts into it.
    QByteArray image(0x10000, '\xFF');
    // The image holds what a write of this codeplug puts into the radio. Each row's bytes are
    // copied to its address, and every byte no row covers keeps the fill value.
    const auto rows = BuildWriteRows(window->Document().Codeplug(), theFrqList());
    // The rows come back only if they could be built, and the loop below dereferences them.
    ASSERT_TRUE(rows);
    for (const TWriteRow& row : *rows)
        std::copy(row.Row.begin(), row.Row.end(), image.begin() + row.Address);
    const QString imagePath = WriteTestFile(AppPath() + "radio.img", image);
    TVirtualRadio radio({"--model", "6641", "--image", imagePath});
    // An empty port means the virtual radio did not start, and its error output is shown.
    ASSERT_FALSE(radio.Port().isEmpty()) << radio.StandardError().toStdString();
    QFile settings(AppPath() + "SysInfo.Ini");
    ASSERT_TRUE(settings.open(QIODevice::Append));
    // The [Ports] line is appended after Start. The read still reaches the virtual radio through
    // it, as the ReadOk message below shows.
    settings.write("[Ports]\n" + PortName.toLatin1() + "=" + QFile::encodeName(radio.Port()) + "\n");
    settings.close();
    // The program's port is the name from the [Ports] line, not the device itself.
    theAll().ComPort = PortName;

    // The codeplug as the radio holds it compares equal; a channel changed since is the one
    // difference.
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "as in the radio");
        if (changed) {
            theChannels().StoreChannel(2, TChannel{462.6, 467.5625, "", "D023N", 1, 0, 1, 0, 1});
            // Cleared so the checks below can show that the compare itself never sets the mark.
            theAll().Modified = false;
        }
        messages.Clear();
        const TCodeplug before = window->Document().Codeplug();
        // The read dialog is clicked through as soon as it shows, so the read runs without anyone
        // there.
        WhenDialogShows<TTransferDialog>([](TTransferDialog* read) { read->btnOk->click(); });

        window->DoCommand(TagCompareRadio);

        // The only box is the one saying the read worked.
        EXPECT_EQ(messages.Texts(), std::vector<QString>{theLanguage().ReadOk});
        ASSERT_NE(window->CompareWindow(), nullptr);
        EXPECT_TRUE(window->CompareWindow()->isVisible());
        EXPECT_EQ(window->CompareWindow()->lHeading->text(), "This codeplug compared with Radio on COM7");
        EXPECT_EQ(ShownRows(), changed ? QStringList{"2|RX Frequency|462.60000|462.56250"} : QStringList());
        EXPECT_EQ(View().lEqual->isVisible(), !changed);
        EXPECT_EQ(window->Document().Codeplug(), before);
        EXPECT_FALSE(theAll().Modified);
        // Unlike taking a read into the document, a compare adds no undo step and leaves the file
        // name empty.
        EXPECT_EQ(window->History().StepCount(), 0);
        EXPECT_TRUE(window->FileName().isEmpty());
    }
}

TEST_F(CompareWindowTest, AFailedReadShowsItsMessageAndNoWindow)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // No [Ports] line names COM999, so the read cannot reach a device.
    theAll().ComPort = "COM999";  // no device: the read dialog says so and closes itself
    const TCodeplug before = window->Document().Codeplug();

    window->DoCommand(TagCompareRadio);

    // One information box: the port error line, a newline, then the no-device text with the port
    // name.
    EXPECT_EQ(ShownMessages(messages), (std::vector<TMessage>{{theLanguage().LPortError + '\n'
                                                                   + theLanguage().PortNoDevice.arg("COM999"),
                                                               MsgInformation}}));
    EXPECT_EQ(window->CompareWindow(), nullptr);
    EXPECT_EQ(window->Document().Codeplug(), before);
}

} // namespace
