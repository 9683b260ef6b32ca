/*
 * Checks how the message-box presenter shows MsgBox calls. Each message kind has its icon and
 * buttons and maps the clicked button to a result. Escape and closing give the answer that changes
 * nothing. The box is owned by the active window, calls from a worker thread are shown on the
 * user-interface thread, and the box is wide enough for its title. A handler set up by
 * WhenBoxShows records the box's state in seen and then dismisses it, so each MsgBox call returns.
 * The fixture's presenter is the one installed for the whole test.
 */
#include "locale/MessageBoxPresenter.h"

#include "support/ModalDialogs.h"


#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

// What a box looked like while it was open.
struct TSeenBox {
    // Set only when the box actually appeared, so a call that returned without showing a box fails
    // the test.
    bool Shown = false;
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    QWidget* Owner = nullptr;
};

class MessageBoxPresenterTest : public ::testing::Test {
protected:
    // Runs action on the box once it is shown; the action has to close it.
    void WhenBoxShows(std::function<void(QMessageBox*)> action)
    {
        WhenDialogShows<QMessageBox>([this, action](QMessageBox* box) {
            // The snapshot is taken before the action runs, because the action closes the box.
            seen = {true, box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->parentWidget()};
            action(box);
            // A box the action failed to close would hold the test for ever.
            QTimer::singleShot(2000, [open = QPointer<QMessageBox>(box)] {
                if (open && open->isVisible()) {
                    ADD_FAILURE() << "the box is still open";
                    open->done(0);
                }
            });
        });
    }
    void ClickWhenShown(QMessageBox::StandardButton button)
    {
        WhenBoxShows([button](QMessageBox* box) { box->button(button)->click(); });
    }
    // Escape as the user types it: to the focused button, which passes it on to the box.
    static void PressEscape(QMessageBox* box)
    {
        // Without a focused widget, the key goes to the box itself.
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
    }

    // Building the presenter installs it, as the last tests show, so every MsgBox call in a test
    // goes through this object.
    TMessageBoxPresenter presenter;
    TSeenBox seen;
};

TEST_F(MessageBoxPresenterTest, EachKindShowsItsIconAndButtonsAndGivesTheClickedAnswer)
{
    struct TCase {
        int Kind;
        QMessageBox::Icon Icon;
        QMessageBox::StandardButtons Buttons;
        QMessageBox::StandardButton Click;
        int Result;
    };
    // MsgYesNoDefaultNo is the only kind that shows the Warning icon.
    const TCase cases[] = {
        {MsgInformation, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, MsgResultOk},
        {MsgYesNo, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, MsgResultYes},
        {MsgYesNo, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, MsgResultNo},
        {MsgYesNoCancel, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::No, MsgResultNo},
        {MsgYesNoCancel, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Cancel, MsgResultCancel},
        {MsgRetryCancel, QMessageBox::Question, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry,
         MsgResultRetry},
        {MsgRetryCancel, QMessageBox::Question, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel,
         MsgResultCancel},
        {MsgYesNoDefaultNo, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
         MsgResultYes},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind << " button " << c.Click);
        // The record is cleared so that a box not shown in this case cannot pass on the values
        // from the one before.
        seen = {};
        ClickWhenShown(c.Click);

        EXPECT_EQ(MsgBox(QStringLiteral("提示"), QStringLiteral("读取完成！"), c.Kind), c.Result);

        EXPECT_TRUE(seen.Shown);
        EXPECT_EQ(seen.Caption, QStringLiteral("提示"));
        EXPECT_EQ(seen.Text, QStringLiteral("读取完成！"));
        EXPECT_EQ(seen.Icon, c.Icon);
        EXPECT_EQ(seen.Buttons, c.Buttons);
    }
}

TEST_F(MessageBoxPresenterTest, EscapeOrCloseAnswersWhatChangesNothing)
{
    struct TCase {
        const char* Name;
        int Kind;
        std::function<void(QMessageBox*)> Dismiss;
        int Result;
    };
    // Rows with a Cancel button answer Cancel. Yes/No answers No, and OK answers Ok. Enter gives
    // the default button, which is No for MsgYesNoDefaultNo.
    const TCase cases[] = {
        {"Escape on Retry/Cancel", MsgRetryCancel, &PressEscape, MsgResultCancel},
        {"Escape on Yes/No/Cancel", MsgYesNoCancel, &PressEscape, MsgResultCancel},
        {"close Yes/No/Cancel", MsgYesNoCancel, [](QMessageBox* box) { box->close(); }, MsgResultCancel},
        {"close Retry/Cancel", MsgRetryCancel, [](QMessageBox* box) { box->close(); }, MsgResultCancel},
        {"Escape on OK", MsgInformation, &PressEscape, MsgResultOk},
        // "Exit the program?", "Clear the data?": No leaves everything as it is.
        {"Escape on Yes/No", MsgYesNo, &PressEscape, MsgResultNo},
        {"close Yes/No", MsgYesNo, [](QMessageBox* box) { box->close(); }, MsgResultNo},
        {"Enter on Yes/No", MsgYesNo,
         [](QMessageBox* box) { QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return); },
         MsgResultYes},
        // The question before a radio is overwritten with another model's codeplug.
        {"Escape on Yes/No, No the default", MsgYesNoDefaultNo, &PressEscape, MsgResultNo},
        {"Enter on Yes/No, No the default", MsgYesNoDefaultNo,
         [](QMessageBox* box) { QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return); },
         MsgResultNo},
        {"close Yes/No, No the default", MsgYesNoDefaultNo, [](QMessageBox* box) { box->close(); }, MsgResultNo},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WhenBoxShows(c.Dismiss);

        EXPECT_EQ(MsgBox("c", "t", c.Kind), c.Result);
    }
}

TEST_F(MessageBoxPresenterTest, BoxBelongsToTheActiveWindow)
{
    QWidget window;
    window.show();
    window.activateWindow();
    // The window must be active before the call, because the box takes the active window as its
    // owner.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ClickWhenShown(QMessageBox::Ok);

    MsgBox("c", "t", MsgInformation);

    EXPECT_EQ(seen.Owner, &window);
}

TEST_F(MessageBoxPresenterTest, MessageFromAnotherThreadIsShownOnTheUserInterfaceThread)
{
    ClickWhenShown(QMessageBox::Retry);
    int result = 0;
    // MsgBox runs on the worker thread and blocks it. The handler that clicks Retry runs on the
    // main thread while qWaitFor keeps the main thread's events moving.
    const std::unique_ptr<QThread> worker(QThread::create([&result] { result = MsgBox("c", "t", MsgRetryCancel); }));
    worker->start();

    EXPECT_TRUE(QTest::qWaitFor([&] { return worker->isFinished(); }, 5000));
    worker->wait();

    EXPECT_EQ(result, MsgResultRetry);
}

TEST_F(MessageBoxPresenterTest, InstallsItselfForItsLifetime)
{
    // SetMsgPresenter returns the presenter it replaces; the fixture's presenter is put back
    // straight away.
    TMsgPresenter* before = SetMsgPresenter(nullptr);
    EXPECT_EQ(before, &presenter);
    SetMsgPresenter(before);
    {
        TMessageBoxPresenter inner;
        // The returned value is inner itself, because building inner already installed it.
        EXPECT_EQ(SetMsgPresenter(&inner), &inner);
    }
    // Destroying inner put the fixture's presenter back, so setting it again returns it.
    EXPECT_EQ(SetMsgPresenter(&presenter), &presenter);
}

TEST_F(MessageBoxPresenterTest, ABoxIsWideEnoughForItsTitle)
{
    const QString title = QStringLiteral("Confirmation of the settings file of the programming software");
    int width = 0;
    int titleWidth = 0;
    WhenBoxShows([&](QMessageBox* box) {
        QFont bold = box->font();
        bold.setBold(true);
        // The title width is measured in a bold font, which is wider than the box's normal font.
        titleWidth = QFontMetrics(bold).horizontalAdvance(title);
        width = box->width();
        box->button(QMessageBox::Ok)->click();
    });
    presenter.Present(title, QStringLiteral("Saved."), MsgInformation);
    ASSERT_TRUE(seen.Shown);
    EXPECT_GT(width, titleWidth + 60) << "the title and the title bar's buttons";
}

} // namespace
