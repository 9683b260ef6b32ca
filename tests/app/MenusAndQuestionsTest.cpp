// The main window's menus and questions as a keyboard user meets them: a mnemonic on every menu
// item in every shipped language, Escape answering No where No changes nothing.
#include "app/MainWindow.h"

#include "app/Startup.h"

#include "channels/ChannelTable.h"
#include "channels/ChannelWindow.h"
#include "codeplug/GlobalState.h"
#include "locale/MessageBoxPresenter.h"
#include "settings/ModelDialog.h"
#include "support/ModalDialogs.h"
#include "support/TestFiles.h"
#include "support/Typing.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString Resources = QStringLiteral(K640_RESOURCES_DIR);

// The program with the shipped language files and real message boxes.
class MenusAndQuestionsTest : public ::testing::Test {
protected:
    void Start(int languageIndex)
    {
        ASSERT_TRUE(folder.isValid());
        for (const char* file : {"English.Ini", "Chinese.Ini"})
            QFile::copy(Resources + '/' + file, AppPath() + file);
        WriteTestFile(AppPath() + "SysInfo.Ini",
                      QStringLiteral("[SysInfo]\nLanguage=English|Chinese\nDefaultLanguage=%1\n")
                          .arg(languageIndex)
                          .toUtf8());
        DataModuleCreate(AppPath());
        window = std::make_unique<TfMainFrm>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QString AppPath() const { return folder.path() + '/'; }

    // Escape as the user types it, on the box's focused button.
    static void EscapeWhenAsked()
    {
        WhenDialogShows<QMessageBox>([](QMessageBox* box) {
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
        });
    }

    QTemporaryDir folder;
    TMessageBoxPresenter boxes;
    std::unique_ptr<TfMainFrm> window;
};

} // namespace

TEST_F(MenusAndQuestionsTest, EveryMenuItemHasAMnemonicOfItsOwnInEveryLanguage)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(language == 0 ? "English" : "Chinese");
        Start(language);
        QList<QList<QAction*>> menus{window->menuBar()->actions()};
        for (QAction* title : window->menuBar()->actions())
            menus << title->menu()->actions();
        for (const QList<QAction*>& items : menus) {
            QList<QKeySequence> keys;
            for (const QAction* item : items) {
                if (item->isSeparator())
                    continue;
                const QKeySequence key = QKeySequence::mnemonic(item->text());
                EXPECT_FALSE(key.isEmpty()) << item->text().toStdString();
                EXPECT_FALSE(keys.contains(key)) << item->text().toStdString();
                keys << key;
            }
        }
        window.reset();
    }
}

TEST_F(MenusAndQuestionsTest, EscapeAnswersNoWhereNoChangesNothing)
{
    Start(0);

    EscapeWhenAsked();  // "Exit the program?"
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());

    // "Clear the data?" before another model takes the place of a modified codeplug.
    TypeIntoGridCell(*window->ChannelWindow(), 1, ColRx, "462.5625");
    ASSERT_TRUE(theAll().Modified);
    WhenDialogShows<TfModel>([](TfModel* dialog) {
        dialog->cbCopmut->setCurrentIndex(dialog->cbCopmut->findText("K-640(VHF)"));
        dialog->btnOk->click();
    });
    EscapeWhenAsked();
    window->DoCommand(TagModelInformation);
    EXPECT_EQ(theAll().ModelName, "K-640(UHF)");
    EXPECT_TRUE(theChannels().HoldsChannel(1));
    EXPECT_TRUE(theAll().Modified);

    // The save question keeps Cancel for Escape: New leaves the codeplug as it is.
    EscapeWhenAsked();
    window->DoCommand(TagNew);
    EXPECT_TRUE(theChannels().HoldsChannel(1));
}
