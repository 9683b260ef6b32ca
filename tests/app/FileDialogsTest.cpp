// The program's file dialogs as desktop editors have them: they start beside the codeplug's
// file, or in the folder last used, and propose the codeplug's name; Export CSV and Export to PDF
// say in the status bar what they wrote.
#include "app/MainWindow.h"

#include "codeplug/GlobalState.h"
#include "document/FileDialogStart.h"
#include "messages/MessageTable.h"
#include "print/PrintCommands.h"
#include "support/FreshState.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMsgBox.h"
#include "support/StateCodeplug.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

TEST(FileDialogStart, BesideTheCodeplugsFileOrInTheLastFolderWithTheCodeplugsName)
{
    struct TCase {
        const char* File;
        const char* LastFolder;
        const char* Suffix;
        const char* Folder;
        const char* Name;
    };
    const TCase cases[] = {
        {"/radios/fleet/b.dat", "/elsewhere", "", "/radios/fleet", ""},
        {"/radios/fleet/b.dat", "/elsewhere", "csv", "/radios/fleet", "b.csv"},
        {"/radios/fleet/b.v2.dat", "", "pdf", "/radios/fleet", "b.v2.pdf"},
        {"", "/elsewhere", "csv", "/elsewhere", ""},  // no codeplug name to propose
        {"", "", "dat", "", ""},
    };
    for (const TCase& c : cases) {
        const TFileDialogStart start = FileDialogStart(c.File, c.LastFolder, c.Suffix);
        EXPECT_EQ(start.Folder, QString::fromLatin1(c.Folder)) << c.File << c.Suffix;
        EXPECT_EQ(start.Name, QString::fromLatin1(c.Name)) << c.File << c.Suffix;
    }
}

namespace {

// The program with its own file dialogs, over a codeplug saved in a folder of its own.
class FileDialogsTest : public FreshStateTest {
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        window = std::make_unique<TfMainFrm>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QDir().mkpath(Fleet());
        ASSERT_TRUE(SaveState(Fleet() + "/b.dat").Ok());
    }
    QString Fleet() const { return AppPath() + "fleet"; }

    // Notes where the next file dialog starts, and gives it answer (empty: Cancel).
    void AnswerFileDialog(const QString& answer)
    {
        WhenDialogShows<QFileDialog>([this, answer](QFileDialog* dialog) {
            shownFolder = dialog->directory().absolutePath();
            shownName = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            if (answer.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(answer);
                static_cast<QDialog*>(dialog)->accept();
            }
        });
    }

    ScriptedMsgBox messages;
    std::unique_ptr<TfMainFrm> window;
    QString shownFolder;
    QString shownName;
};

} // namespace

TEST_F(FileDialogsTest, ExportCsvStartsBesideTheCodeplugWithItsNameAndSaysWhatItWrote)
{
    window->OpenCodeplugFile(Fleet() + "/b.dat");

    AnswerFileDialog(Fleet() + "/b.csv");
    window->DoCommand(TagExportCsv);

    EXPECT_EQ(shownFolder, Fleet());
    EXPECT_EQ(shownName, "b.csv");
    EXPECT_TRUE(QFile::exists(Fleet() + "/b.csv"));
    EXPECT_EQ(window->statusBar()->currentMessage(),
              theLanguage().CsvExported.arg(QDir::toNativeSeparators(Fleet() + "/b.csv")));
    EXPECT_TRUE(messages.Shown().empty());

    // Save As leaves the file first, and starts in the folder last used.
    AnswerFileDialog({});
    window->DoCommand(TagSaveAs);
    EXPECT_EQ(shownFolder, Fleet());
}

TEST_F(FileDialogsTest, ExportCsvWritesTheLayoutItsFilterChose)
{
    struct Case {
        const char* name;
        int filter;  // of the dialog's filters, in their order
        const char* starts;
    };
    const Case cases[] = {
        {"our layout, the first filter", 0, "Channel No.,"},
        {"the common layout", 1, "Location,Name,Frequency,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList filters;
        WhenDialogShows<QFileDialog>([&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            dialog->selectNameFilter(filters.value(c.filter));
            // Typed, as a user does: selectFile is not taken once the folder's listing is cached.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(Fleet() + QStringLiteral("/list%1.csv").arg(c.filter));
            static_cast<QDialog*>(dialog)->accept();
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog took no file";
                dialog->reject();
            }
        });
        window->DoCommand(TagExportCsv);
        EXPECT_EQ(filters.size(), 2);
        EXPECT_EQ(filters.value(1), theLanguage().CommonCsvFilter);
        EXPECT_TRUE(ReadTestFile(Fleet() + QStringLiteral("/list%1.csv").arg(c.filter)).startsWith(c.starts));
    }
}

TEST_F(FileDialogsTest, WithoutAFileTheDialogsStartInTheFolderLastUsed)
{
    window->OpenCodeplugFile(Fleet() + "/b.dat");
    const QString other = AppPath() + "exports";
    QDir().mkpath(other);
    AnswerFileDialog(other + "/list.csv");
    window->DoCommand(TagExportCsv);

    window->DoCommand(TagNew);
    ASSERT_TRUE(window->FileName().isEmpty());
    AnswerFileDialog({});
    window->DoCommand(TagOpen);
    EXPECT_EQ(shownFolder, other);

    // In the next run the recent files tell where the user worked last.
    window.reset();
    window = std::make_unique<TfMainFrm>();
    window->show();
    AnswerFileDialog({});
    window->DoCommand(TagImportCsv);
    EXPECT_EQ(shownFolder, Fleet());
}

TEST_F(FileDialogsTest, ExportToPdfProposesTheCodeplugsNameAndSaysWhatItWrote)
{
    window->OpenCodeplugFile(Fleet() + "/b.dat");
    WriteTestFile(Fleet() + "/b.pdf", "an earlier export");  // the name is proposed all the same
    QString said;
    WhenDialogShows<TfPrintPreview>([&said, this](TfPrintPreview* preview) {
        AnswerFileDialog(Fleet() + "/b.pdf");
        WhenDialogShows<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });  // replace it
        preview->tbPdf->trigger();
        said = preview->findChild<QStatusBar*>()->currentMessage();
        preview->reject();
    });
    window->DoCommand(TagPrintPreview);

    EXPECT_EQ(shownFolder, Fleet());
    EXPECT_EQ(shownName, "b.pdf");
    EXPECT_TRUE(ReadTestFile(Fleet() + "/b.pdf").startsWith("%PDF"));
    EXPECT_EQ(said, theLanguage().PdfExported.arg(QDir::toNativeSeparators(Fleet() + "/b.pdf")));
}
