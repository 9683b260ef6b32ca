// The user guide in the program's help window: F1 in the main window, the guide of the language
// in force, the contents, back and forward, find, pictures and links out of the guide.
#include "app/HelpWindow.h"
#include "app/MainWindow.h"

#include "support/FreshState.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>

namespace {

// Folder of the shipped guides and language files, set at build time by a macro.
const QString Resources = QStringLiteral(K640_RESOURCES_DIR);

// The shipped guides and language files in a program folder of its own.
class HelpWindowTest : public FreshStateTest {
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        // Copies the whole help tree, subfolders included, so pictures referenced by relative
        // paths are found inside the test's program folder.
        QDirIterator shipped(Resources + "/help", QDir::Files, QDirIterator::Subdirectories);
        while (shipped.hasNext()) {
            const QString from = shipped.next();
            const QString to = AppPath() + "help/" + QDir(Resources + "/help").relativeFilePath(from);
            QDir().mkpath(QFileInfo(to).path());
            ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
        }
        // The F1 test names these two languages in SysInfo.Ini, so their files must be in the
        // program folder.
        for (const char* file : {"English.Ini", "Chinese.Ini"})
            ASSERT_TRUE(QFile::copy(Resources + '/' + file, AppPath() + file)) << file;
    }

    QString Guide(const char* language) const { return AppPath() + "help/" + language + ".html"; }

    // Compares after trimming surrounding spaces; returns -1 when no entry matches, which callers
    // check with >= 0.
    static int ItemNamed(const QListWidget& list, const QString& text)
    {
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->text().trimmed() == text)
                return i;
        return -1;
    }
    // Clearing first makes each call search for exactly this text; Return then starts the search.
    static void Type(QLineEdit* field, const QString& text)
    {
        field->clear();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    ScriptedMsgBox messages;
};

} // namespace

TEST_F(HelpWindowTest, F1ShowsTheGuideOfTheLanguageInForceInOneWindow)
{
    struct TCase {
        const char* Language;
        int Index;
        const char* Title;
        const char* Heading;  // one of the guide's own headings in the contents
    };
    // Index is the language's position in the Language= list written to SysInfo.Ini, and it is
    // chosen through DefaultLanguage.
    const TCase cases[] = {
        {"English", 0, "User Guide", "5. Editing channels"},
        {"Chinese", 1, "用户指南", "5. 编辑信道"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Language);
        WriteTestFile(AppPath() + "SysInfo.Ini",
                      QStringLiteral("[SysInfo]\nLanguage=English|Chinese\nDefaultLanguage=%1\n").arg(c.Index).toUtf8());
        // Rebuilds the global state from the folder so the SysInfo.Ini just written takes effect
        // for this window.
        DataModuleCreate(AppPath());
        TfMainFrm window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        QTest::keyClick(&window, Qt::Key_F1);
        // Pressed twice so the check below can show that a second F1 opens no second help window.
        QTest::keyClick(&window, Qt::Key_F1);

        // The help window is looked up among the main window's children, so it must be parented to
        // it.
        const QList<TfHelp*> shown = window.findChildren<TfHelp*>();
        ASSERT_EQ(shown.size(), 1);
        const TfHelp& help = *shown.front();
        EXPECT_TRUE(help.isVisible());
        EXPECT_EQ(help.Browser->source(), QUrl::fromLocalFile(Guide(c.Language)));
        EXPECT_EQ(help.windowTitle(), QString::fromUtf8(c.Title));
        EXPECT_GE(ItemNamed(*help.lvContents, QString::fromUtf8(c.Heading)), 0);
        EXPECT_TRUE(messages.Shown().empty());
    }
}

TEST_F(HelpWindowTest, ContentsJumpAndBackAndForwardReturn)
{
    TfHelp help;
    help.ShowGuide(Guide("English"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    // The scroll position shows where in the page the browser stands, beyond the fragment of its
    // source.
    QScrollBar* scroll = help.Browser->verticalScrollBar();
    EXPECT_FALSE(help.btnBack->isEnabled());
    EXPECT_FALSE(help.btnForward->isEnabled());

    const int files = ItemNamed(*help.lvContents, "9. Files");
    ASSERT_GE(files, 0);
    const QRect place = help.lvContents->visualItemRect(help.lvContents->item(files));
    // Clicks at the centre of the entry's rectangle in the list's viewport, as a user would.
    QTest::mouseClick(help.lvContents->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(help.Browser->source().fragment(), "files");
    const int atFiles = scroll->value();
    EXPECT_GT(atFiles, 0);

    QTest::mouseClick(help.btnBack, Qt::LeftButton);
    EXPECT_EQ(help.Browser->source().fragment(), QString());
    // Going back returns to the top of the page as first shown.
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_TRUE(help.btnForward->isEnabled());

    QTest::mouseClick(help.btnForward, Qt::LeftButton);
    EXPECT_EQ(help.Browser->source().fragment(), "files");
    EXPECT_EQ(scroll->value(), atFiles);
}

TEST_F(HelpWindowTest, FindGoesFromPlaceToPlaceAroundTheGuideAndSaysWhenNothingIsThere)
{
    TfHelp help;
    help.ShowGuide(Guide("English"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));

    QList<int> places;
    // Twelve searches should pass every match at least once and wrap to the first one.
    for (int i = 0; i < 12; ++i) {
        Type(help.edFind, "dialout");
        EXPECT_EQ(help.Browser->textCursor().selectedText(), "dialout");
        places << help.Browser->textCursor().position();
    }
    EXPECT_FALSE(help.lNotFound->isVisible());
    // Each place once, in order, then from the top again.
    const int first = places.front();
    // Searches for the first place again from index 1: -1 (no wrap within twelve searches) and 1
    // (the second search did not move) both fail.
    const qsizetype again = places.indexOf(first, 1);
    ASSERT_GT(again, 1) << "every Enter found the same place";
    // Between the first place and its return, each position must be further on than the one
    // before.
    for (qsizetype i = 1; i < again; ++i)
        EXPECT_GT(places[i], places[i - 1]);

    Type(help.edFind, "no such words in the guide");
    EXPECT_TRUE(help.lNotFound->isVisible());
    // Any edit of the search text hides the not-found note again.
    QTest::keyClick(help.edFind, Qt::Key_Backspace);
    EXPECT_FALSE(help.lNotFound->isVisible());
}

TEST_F(HelpWindowTest, PicturesShowAndOnlyLinksOutOfTheGuideGoToTheDesktop)
{
    TfHelp help;
    QList<QUrl> handedOut;
    help.OpenUrl = [&handedOut](const QUrl& url) {
        handedOut << url;
        return true;
    };
    help.ShowGuide(Guide("English"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));

    QStringList pictures;
    // Walks every fragment of every block and collects the names of the image fragments.
    for (QTextBlock block = help.Browser->document()->begin(); block.isValid(); block = block.next())
        for (auto part = block.begin(); !part.atEnd(); ++part)
            if (part.fragment().charFormat().isImageFormat())
                pictures << part.fragment().charFormat().toImageFormat().name();
    ASSERT_FALSE(pictures.isEmpty());
    for (const QString& picture : pictures) {
        // loadResource resolves each image name against the page shown; a null result means the
        // picture could not be loaded.
        const QVariant image = help.Browser->loadResource(QTextDocument::ImageResource, QUrl(picture));
        EXPECT_FALSE(image.isNull()) << picture.toStdString();
    }

    // Emitting the signal directly stands for a click on the link without needing its place on
    // screen.
    emit help.Browser->anchorClicked(QUrl("https://example.org/guide"));
    EXPECT_EQ(handedOut, QList<QUrl>{QUrl("https://example.org/guide")});
    EXPECT_EQ(help.Browser->source(), QUrl::fromLocalFile(Guide("English")));

    // The other language's guide is a page of the guide, with contents of its own.
    emit help.Browser->anchorClicked(QUrl("Chinese.html"));
    // A relative link to another guide stays in the window: nothing more is handed out.
    EXPECT_EQ(handedOut.size(), 1);
    EXPECT_EQ(help.Browser->source(), QUrl::fromLocalFile(Guide("Chinese")));
    EXPECT_GE(ItemNamed(*help.lvContents, QString::fromUtf8("5. 编辑信道")), 0);
}
