/*
 * Checks the main window's print commands, the print dialog path and the preview's PDF export.
 * Function rows built the way the dialog builds them are compared with those of the language-file
 * report, in English and in Chinese. The main window's ShowReport hook records what each command
 * would show, so the tests can see that each one prints the codeplug as it stands at that moment.
 * PrintReport is checked with and without a printer, and PDF export is tried against special
 * files, a normal path and a cancelled file dialog.
 */
#include "app/MainWindow.h"
#include "channels/ChannelTable.h"
#include "locale/LanguageFile.h"
#include "messages/MessageTable.h"
#include "print/LanguageFileReport.h"
#include "print/PrintCommands.h"
#include "print/PrintFixtures.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMsgBox.h"
#include "support/ShownMessages.h"
#include "support/NonRegularFiles.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QLabel>
#include <QPrintDialog>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PrintCommandsTest : public PrintFixture {
protected:
    // Builds the function rows from the language currently loaded into theLanguage, as the
    // program's dialog does. AddFunctionRows must report success.
    static std::vector<TPrintLine> DialogFunctionRows()
    {
        TPrintData data;
        EXPECT_TRUE(TPrint::AddFunctionRows(data, theLanguage()));
        return data.Lines;
    }
    static std::vector<TPrintLine> FileFunctionRows()
    {
        const TPrintData report = LanguageReport(theAll().LanguageName);
        // The first 14 lines of the language-file report are the function rows; the channel group
        // follows them.
        return {report.Lines.begin(), report.Lines.begin() + 14};
    }
};

TEST_F(PrintCommandsTest, DialogAndLanguageFileGiveTheSameFunctionRows)
{
    // The program reads the dialog, the command-line companion the language file: both from the
    // one table of design texts, so in every language they agree.
    ProgramSampleCodeplug();
    for (const auto& [language, index] : {std::pair{"English", 0}, {"Chinese", 1}}) {
        SCOPED_TRACE(language);
        UseLanguage(language, index);
        // UseLanguage selects the language, and LoadLanguage loads its texts, so the dialog rows
        // are built in that same language.
        LoadLanguage(theLanguage(), AppPath(), language);
        const std::vector<TPrintLine> rows = DialogFunctionRows();
        ASSERT_EQ(rows.size(), 14u);
        EXPECT_EQ(rows, FileFunctionRows());
    }
    // Chinese is still in force after the loop. Row 6 is TX time-out, which is set to 0, so it
    // must show the translated Off.
    EXPECT_EQ(DialogFunctionRows()[6].AValue, "关闭") << "TX time-out Off, translated";
}

TEST_F(PrintCommandsTest, EachCommandPrintsTheCodeplugAsItIsThen)
{
    TfMainFrm window;
    std::vector<std::pair<TPrintData, bool>> shown;
    // Replaces the report window with a recorder, so no window opens and each command's data and
    // preview flag are kept.
    window.ShowReport = [&shown](const TPrintData& data, bool preview) { shown.emplace_back(data, preview); };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    theChannels().StoreChannel(2, {462.5625, 467.5625, "", "", 1, 0, 0, 0, 0});

    window.DoCommand(TagPrint);
    // Changed between the two commands: the print must show the state before the change and the
    // preview the state after it.
    theChannels().StoreChannel(5, {451.0, 451.0, "", "", 1, 0, 0, 0, 0});
    theFun().Squelch = 8;
    window.DoCommand(TagPrintPreview);

    ASSERT_EQ(shown.size(), 2u);
    const auto& [printed, printPreview] = shown[0];
    const auto& [previewed, previewPreview] = shown[1];
    EXPECT_FALSE(printPreview);
    EXPECT_TRUE(previewPreview);
    // 14 function rows, the channel group's blank line, and 6 lines per channel: one channel when
    // printed, two when previewed.
    EXPECT_EQ(printed.Lines.size(), 14u + 1u + 6u);
    EXPECT_EQ(previewed.Lines.size(), 14u + 1u + 12u);
    // Index 4 is Squelch Level, so it shows 5 before the change and 8 after.
    EXPECT_EQ(printed.Lines[4].AValue, "5");
    EXPECT_EQ(previewed.Lines[4].AValue, "8");
    EXPECT_EQ(previewed.Lines.back().AField, "Busy Lockout");
    // 14 + 1 + 6 = 21, the first line of the second channel, which is channel 5 following channel
    // 2.
    EXPECT_EQ(previewed.Lines[21].AField, "Channel No.5");
    // The header is what the main window shows.
    EXPECT_EQ(previewed.Header.AField, window.lMode->text());
    EXPECT_EQ(previewed.Header.AValue, theAll().ModelName);
    EXPECT_EQ(previewed.Header.CField, window.Label4->text());
    EXPECT_EQ(previewed.Header.CValue, window.stFreq->text());
}

TEST_F(PrintCommandsTest, PrintDialogOffersThePagesAndCancelPrintsNothing)
{
    ProgramSampleCodeplug();
    bool shown = false;
    // Runs when the print dialog appears; rejecting it acts as pressing Cancel.
    WhenDialogShows<QPrintDialog>([&shown](QPrintDialog* dialog) {
        shown = true;
        EXPECT_EQ(dialog->minPage(), 1);
        EXPECT_EQ(dialog->maxPage(), 2);
        EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintToFile));
        dialog->reject();
    });
    // Passing one printer name lets the dialog open. The two-page report must be offered as pages
    // 1 to 2, with printing to file not offered.
    PrintReport(nullptr, LanguageReport("English"), QDateTime(), {"Office"});
    EXPECT_TRUE(shown);
}

TEST_F(PrintCommandsTest, PrintWithNoPrinterInstalledSaysSoInsteadOfADialog)
{
    ProgramSampleCodeplug();
    ScriptedMsgBox messages;
    bool shown = false;
    WhenDialogShows<QPrintDialog>([&shown](QPrintDialog* dialog) {
        shown = true;
        dialog->reject();
    });
    // An empty printer list: PrintReport shows the NoPrinter text as an information message and
    // never opens the dialog.
    PrintReport(nullptr, LanguageReport("English"), QDateTime(), {});
    EXPECT_FALSE(shown);
    const std::vector<TMessage> told{{theLanguage().NoPrinter, MsgInformation}};
    EXPECT_EQ(ShownMessages(messages), told);
}

TEST_F(PrintCommandsTest, PreviewExportsPdfOnlyOverRegularFiles)
{
    UseLanguage("Chinese", 1);
    ScriptedMsgBox messages;
    // Built after UseLanguage, so its title and button text come out in Chinese.
    TfPrintPreview preview(LanguageReport("Chinese"), QDateTime::currentDateTime());
    EXPECT_EQ(preview.windowTitle(), "打印预览");
    EXPECT_EQ(preview.tbPdf->text(), "导出 PDF");

    QString target;
    // Replaces the save dialog, returning whatever target holds; an empty string acts as Cancel.
    preview.ChoosePdfFile = [&target] { return target; };
    for (const TSpecialFile& special : MakeSpecialFiles(folder.path())) {
        SCOPED_TRACE(special.Kind);
        target = special.Path;
        messages.Clear();
        preview.tbPdf->trigger();
        // Each special file must be left as it was, with exactly one message shown for it.
        EXPECT_TRUE(special.Unchanged());
        ASSERT_EQ(messages.Shown().size(), 1u);
    }
    target = AppPath() + "report.pdf";
    messages.Clear();
    preview.tbPdf->trigger();
    EXPECT_TRUE(messages.Shown().empty());
    // A regular path in the program folder receives a PDF without any message.
    EXPECT_TRUE(ReadTestFile(target).startsWith("%PDF"));

    target.clear();  // Cancel in the file dialog
    WriteTestFile(AppPath() + "report.pdf", "kept");
    preview.tbPdf->trigger();
    // With an empty path nothing is written, so the file keeps its text.
    EXPECT_EQ(ReadTestFile(AppPath() + "report.pdf"), "kept");
}

} // namespace
