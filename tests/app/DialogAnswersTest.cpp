// A dialog answer no dialog took must end with its test. The two tests run in this order in one
// test program: the second shows the kind of dialog the first one's answer waits for.
#include "support/ModalDialogs.h"

#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

bool& LeftAnswerActed()
{
    static bool acted = false;
    return acted;
}

TEST(DialogAnswers, AnAnswerNoDialogTakesIsLeftBehind)
{
    WhenDialogShows<QDialog>([](QDialog* dialog) {
        LeftAnswerActed() = true;
        dialog->reject();
    });
}

TEST(DialogAnswers, EndWithTheTestThatLeftThem)
{
    QDialog dialog;
    QTimer::singleShot(300, &dialog, &QDialog::accept);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_FALSE(LeftAnswerActed());
}

} // namespace
