/*
 * Checks the about box built from the language file. Each label and the memo take their text from
 * the [fFrmAbout] section, the box shows the icon of the window it is given as parent, and a mouse
 * click closes it or not depending on the widget clicked. Before each test the fixture writes
 * Chinese.Ini into the program folder and makes it the language in force at index 0, so even the
 * first language is read from a file.
 */
#include "locale/AboutBox.h"
#include "locale/ProgramFolderTest.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

namespace {

// Label5 to Label7 form the memo; the expected memo text has an empty line between the second and
// last memo lines, though the file has no empty key.
const QString AboutTexts = QStringLiteral(R"([fFrmAbout]
Label1.Caption=Product
Label2.Caption=Version
Label3.Caption=Radios
Label8.Caption=Maker
Label4.Caption=Copyright
Label9.Caption=Licence
Label5.Caption=First memo line
Label6.Caption=Second memo line
Label7.Caption=Last memo line
)");

class AboutBoxTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        WriteProgramFile(QStringLiteral("Chinese.Ini"), AboutTexts);
        // Index 0 is the first language, which the first test expects to read from the file as
        // well.
        UseLanguage(QStringLiteral("Chinese"), 0);
    }
};

TEST_F(AboutBoxTest, TextsComeFromTheLanguageFileEvenInTheFirstLanguage)
{
    TfFrmAbout box;
    box.show();

    EXPECT_EQ(box.windowTitle(), "K-640");
    const QLabel* lines[] = {box.Label1, box.Label2, box.Label3, box.Label8, box.Label4, box.Label9};
    QStringList shown;
    for (const QLabel* line : lines)
        shown << line->text();
    EXPECT_EQ(shown, QStringList({"Product", "Version", "Radios", "Maker", "Copyright", "Licence"}));
    EXPECT_EQ(box.Memo1->toPlainText(), "First memo line\nSecond memo line\n\nLast memo line");
    EXPECT_EQ(box.size(), QSize(408, 269));
}

TEST_F(AboutBoxTest, ShowsTheIconOfTheWindowItBelongsTo)
{
    QPixmap red(32, 32);
    red.fill(Qt::red);
    QWidget program;
    program.setWindowIcon(QIcon(red));
    TfFrmAbout box(&program);
    box.show();

    ASSERT_FALSE(box.Image1->pixmap().isNull());
    EXPECT_EQ(box.Image1->pixmap().toImage().pixelColor(16, 16), QColor(Qt::red));
}

TEST_F(AboutBoxTest, ClicksOnTheBoxAndItsLabelsClose)
{
    struct Case {
        const char* What;
        std::function<QWidget*(TfFrmAbout&)> Target;
        QPoint At;  // null: the centre of the target
        bool Closes;
    };
    const Case cases[] = {
        {"background", [](TfFrmAbout& b) -> QWidget* { return &b; }, QPoint(20, 110), true},
        {"label", [](TfFrmAbout& b) -> QWidget* { return b.Label2; }, QPoint(), true},
        {"icon", [](TfFrmAbout& b) -> QWidget* { return b.Image1; }, QPoint(), false},
        {"memo", [](TfFrmAbout& b) -> QWidget* { return b.Memo1->viewport(); }, QPoint(), false},
    };
    for (const Case& c : cases) {
        TfFrmAbout box;
        box.show();
        // Waiting for the window to be exposed keeps the click from reaching a window that cannot
        // yet take mouse input.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        QTest::mouseClick(c.Target(box), Qt::LeftButton, {}, c.At);
        // A closed box is hidden, so its invisibility is compared with Closes.
        EXPECT_EQ(!box.isVisible(), c.Closes) << c.What;
    }
}

} // namespace
