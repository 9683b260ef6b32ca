// The station's window as a dealer uses it: ports ticked, Start, radios written and logged on
// their tiles and in the table, Stop, with no message box on the way but the check's at Start; and
// the settings it refuses.
#include "station/StationWindow.h"

#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"
#include "messages/MessageTable.h"
#include "support/FakeSerialLink.h"
#include "support/FreshState.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"
#include "virtual-radio/RadioEngine.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <map>

namespace {

// Each test gets a shown station window over a fresh UHF document, with two scripted radios behind
// the ports COM7 and COM8.
class StationWindowTest : public FreshDocumentTest {
protected:
    void SetUp() override
    {
        FreshDocumentTest::SetUp();
        TChannel channel;
        channel.Rx = 462.5625;
        // Channel 1 gives the codeplug something to check and write; its receive frequency lies in
        // the 450 - 470MHz band the fixture sets.
        theChannels().StoreChannel(1, channel);
        window = std::make_unique<TfStation>([this] { return document->Codeplug(); },
                                             [] { return QStringLiteral("fleet.dat"); });
        TBenchPlan plan;
        plan.Pause = std::chrono::milliseconds(1500);
        // Both radios report model code "6641", start with no faults and share one bench plan.
        for (const char* name : {"COM7", "COM8"})
            radios.emplace(std::piecewise_construct, std::forward_as_tuple(QString::fromLatin1(name)),
                           std::forward_as_tuple(QStringLiteral("6641"), TRadioFaults{}, plan));
        // Each port opens a fake link over the radio of its name; radios.at throws for any name
        // not listed here.
        window->MakePort = [this](const TLinkPort& port) {
            return std::make_unique<FakeSerialLink>(radios.at(port.Name));
        };
        window->show();
        // Clicks and keys sent before the window is exposed could be lost.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Whatever ports the window found on its own are dropped, so only the two fakes are
        // offered, both ticked, with the name kept under Qt::UserRole.
        window->lvPorts->clear();
        for (const auto& [name, radio] : radios) {
            auto* item = new QListWidgetItem(name, window->lvPorts);
            item->setData(Qt::UserRole, name);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
    }

    // Declared first, so it is installed before the window exists and still installed while the
    // window is destroyed; the window also goes before the radios its links refer to.
    ScriptedMsgBox messages;
    // A std::map keeps the ports in name order, COM7 before COM8.
    std::map<QString, TRadioEngine> radios;
    std::unique_ptr<TfStation> window;
};

} // namespace

TEST_F(StationWindowTest, RadiosAreWrittenVerifiedAndLoggedWithoutAnyMessageBox)
{
    const QString log = AppPath() + "log.csv";
    window->edLog->setText(log);
    window->btnStart->click();
    ASSERT_TRUE(window->Running()) << window->lStatus->text().toStdString();
    EXPECT_FALSE(window->lvPorts->isEnabled()) << "the settings are fixed while the station runs";
    // Writing the radios takes a while, so the test waits up to 30 seconds for two rows.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->tvLog->rowCount() >= 2; }, 30000));
    window->btnStart->click();  // Stop
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->Running(); }, 10000));

    EXPECT_TRUE(messages.Shown().empty());
    for (int row = 0; row < window->tvLog->rowCount(); ++row)
        EXPECT_EQ(window->tvLog->item(row, 5)->text(), "passed");
    const QStringList lines = QString::fromUtf8(ReadTestFile(log)).split('\n', Qt::SkipEmptyParts);
    // The log file has one line more than the table has rows.
    EXPECT_EQ(lines.size(), 1 + window->tvLog->rowCount());
    for (const auto& [name, radio] : radios)
        for (const TBenchRadio& written : radio.Bench()->Radios())
            EXPECT_LE(written.Written, 1) << "no radio of " << name.toStdString() << " is written twice";
    // The port list is enabled again once the station has stopped.
    EXPECT_TRUE(window->lvPorts->isEnabled());
}

TEST_F(StationWindowTest, SettingsThatCannotRunAreRefusedInTheStatusLine)
{
    struct TCase {
        const char* Name;
        std::function<void(TfStation&)> Set;
    };
    const TCase cases[] = {
        {"no port", [](TfStation& w) {
             for (int i = 0; i < w.lvPorts->count(); ++i)
                 w.lvPorts->item(i)->setCheckState(Qt::Unchecked);
         }},
        {"no file", [](TfStation& w) {
             w.rbFile->setChecked(true);
             w.edFile->clear();
         }},
        {"template without #", [](TfStation& w) {
             w.cbNumber->setChecked(true);
             w.edTemplate->setText("UNIT");
         }},
        {"a log that is no station log", [this](TfStation& w) {
             w.edLog->setText(WriteTestFile(AppPath() + "plan.csv", "Channel No.,RX Frequency\n"));
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Cleared first, so a non-empty status line must come from this case's refusal.
        window->lStatus->clear();
        c.Set(*window);
        window->btnStart->click();
        EXPECT_FALSE(window->Running());
        EXPECT_FALSE(window->lStatus->text().isEmpty());
        EXPECT_TRUE(messages.Shown().empty());
        // Each setting is put back, so the next case starts from settings that can run and fails
        // only on its own fault.
        window->rbCurrent->setChecked(true);
        window->cbNumber->setChecked(false);
        window->edLog->clear();
        for (int i = 0; i < window->lvPorts->count(); ++i)
            window->lvPorts->item(i)->setCheckState(Qt::Checked);
    }
    // The refused log file is not written to.
    EXPECT_EQ(ReadTestFile(AppPath() + "plan.csv"), "Channel No.,RX Frequency\n");
}

TEST_F(StationWindowTest, SpaceStartsAndStopsWhereNothingElseTakesTheKey)
{
    window->edOperator->setFocus();
    // A Space typed in a text field must go into the field and not start the station.
    QTest::keyClick(window->edOperator, Qt::Key_Space);
    EXPECT_EQ(window->edOperator->text(), " ") << "a field keeps its space";
    EXPECT_FALSE(window->Running());
    window->edOperator->clear();

    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_TRUE(window->Running());
    QTest::keyClick(window.get(), Qt::Key_Space);
    // Stopping is not immediate, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->Running(); }, 10000));
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(StationWindowTest, StartChecksTheCodeplugFirstAndAsksOnceAboutWarnings)
{
    struct TCase {
        const char* Name;
        TChannel Second;           // channel 2 of the codeplug
        std::vector<int> Answers;
        int Kind;                  // of the one box shown at Start
        bool Runs;
    };
    const TCase cases[] = {
        {"an error", TChannel{700.0, 462.0, "", "", 1, 1, 0, 1, 1}, {MsgResultYes}, MsgInformation, false},
        {"a warning declined", TChannel{480.0, 480.0, "", "", 1, 1, 0, 1, 1}, {MsgResultNo}, MsgYesNoDefaultNo, false},
        {"a warning accepted", TChannel{480.0, 480.0, "", "", 1, 1, 0, 1, 1}, {MsgResultYes}, MsgYesNoDefaultNo, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Answers left over from an earlier case would otherwise answer this case's box.
        messages.Clear();
        for (int answer : c.Answers)
            messages.Answer({answer});
        // Each case overwrites channel 2, so no finding carries over from the case before.
        theChannels().StoreChannel(2, c.Second);
        window->btnStart->click();
        EXPECT_EQ(window->Running(), c.Runs);
        // One box only: the warning question, or the error's notice, and nothing after it.
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].Kind, c.Kind);
        // The finding is named, in the message table's words.
        const QString shown = messages.Shown()[0].Text;
        EXPECT_TRUE(shown.contains(theLanguage().Channel + " 2: ")) << qPrintable(shown);
        if (c.Runs) {
            // A station that started is stopped, so the next case's click starts it again and does
            // not stop it.
            window->btnStart->click();  // Stop
            ASSERT_TRUE(QTest::qWaitFor([this] { return !window->Running(); }, 10000));
        }
        EXPECT_TRUE(window->lvPorts->isEnabled());
    }
}
