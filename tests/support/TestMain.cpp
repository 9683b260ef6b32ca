// Test entry: the Qt application object the tests need, then GoogleTest.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef K640_WIDGET_TESTS
#include "support/ModalDialogs.h"

#include <QApplication>
using TTestApplication = QApplication;

namespace {

// Every test ends with the dialog answers it left unused.
class TDialogAnswerSweeper : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { DropPendingDialogAnswers(); }
};

} // namespace
#else
#include <QCoreApplication>
using TTestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Widget tests run without a display unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A configuration folder of the run's own: what Qt's file dialog remembers (its last folder)
    // neither comes from the user's home nor outlives the run, and the user's settings stay out.
    // Its data folder likewise, so that no test keeps a radio's backup in the user's home.
    const QTemporaryDir config;
    const QTemporaryDir data;
    if (!config.isValid() || !data.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    TTestApplication app(argc, argv);
#ifdef K640_WIDGET_TESTS
    ::testing::UnitTest::GetInstance()->listeners().Append(new TDialogAnswerSweeper);
#endif
    return RUN_ALL_TESTS();
}
