#include "locale/IniFile.h"
#include "locale/ProgramFolderTest.h"
#include "messages/MessageTable.h"
#include "radio/PortDialog.h"
#include "radio/PortPermission.h"
#include "support/PseudoTerminal.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList portNames(const QComboBox* combo)
{
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names << combo->itemData(i).toString();
    return names;
}

// COM1 and COM3 are present; COM2 names a device that does not exist.
class PortDialogTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_FALSE(com1.Device().isEmpty());
        ASSERT_FALSE(com3.Device().isEmpty());
        WriteProgramFile(QStringLiteral("SysInfo.Ini"),
                         QStringLiteral("[Ports]\nCOM1=%1\nCOM2=%2\nCOM3=%3\n")
                             .arg(com1.Device(), AppPath() + QStringLiteral("no-such-device"), com3.Device()));
    }
    PseudoTerminal com1;
    PseudoTerminal com3;
};

TEST_F(PortDialogTest, OffersThePresentPortsWithTheirDevices)
{
    // Permissions bind everyone but the superuser.
    PseudoTerminal locked;
    const bool refusing = ::geteuid() != 0 && ::chmod(QFile::encodeName(locked.Device()).constData(), 0) == 0;
    ASSERT_TRUE(TIniFile(AppPath() + "SysInfo.Ini").WriteString("Ports", "COM4", locked.Device()));
    TfSetPort dialog;
    dialog.show();

    // Ports of the machine itself may follow; the first ones are ours.
    const QStringList names = portNames(dialog.cbCom);
    ASSERT_GE(names.size(), 3);
    EXPECT_EQ(names.mid(0, 3), QStringList({"COM1", "COM3", "COM4"}));
    EXPECT_FALSE(names.contains("COM2"));
    EXPECT_EQ(dialog.cbCom->itemText(1), "COM3 — " + com3.Device());
    const QString remark = " — " + PortPermissionRemark(locked.Device());
    EXPECT_EQ(dialog.cbCom->itemText(2), "COM4 — " + locked.Device() + (refusing ? remark : QString()));
}

TEST_F(PortDialogTest, PreselectsTheStoredPortByExactName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"COM3", "COM3"},
        {"Com3", "COM1"},
        {"COM2", "COM1"},
        {"", "COM1"},
    };
    for (const auto& [stored, shown] : cases) {
        theAll().ComPort = QString::fromLatin1(stored);
        TfSetPort dialog;
        dialog.show();
        EXPECT_EQ(dialog.ChosenPort(), shown) << stored;
    }
}

TEST_F(PortDialogTest, OkStoresTheNameAndCancelKeepsTheStoredOne)
{
    struct Case {
        const char* How;
        QPushButton* TfSetPort::*Button;
        QString Expected;
    };
    const Case cases[] = {
        {"OK", &TfSetPort::btnOk, "COM1"},
        {"Cancel", &TfSetPort::btnCancel, "Com3"},
    };
    for (const Case& c : cases) {
        theAll().ComPort = QStringLiteral("Com3");
        TfSetPort dialog;
        dialog.show();
        dialog.cbCom->setCurrentIndex(0);
        (dialog.*c.Button)->click();

        EXPECT_FALSE(dialog.isVisible()) << c.How;
        EXPECT_EQ(theAll().ComPort, c.Expected) << c.How;
    }
}

// A cable offered under its stable name keeps that name once chosen: OK stores it in [Ports];
// a port named so already, and Cancel, write nothing.
TEST_F(PortDialogTest, OkStoresTheStableNameOfTheChosenCable)
{
    const QString cable = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0";
    const std::vector<TPortChoice> present{
        {"COM3", com3.Device(), "COM3", false, {}, false},
        {"COM5", cable, "COM5 — " + cable, false, {}, true},
    };
    const struct {
        int Chosen;
        QPushButton* TfSetPort::*Button;
        const char* Stored;  // COM5's entry afterwards; nullptr: none
    } cases[] = {
        {1, &TfSetPort::btnCancel, nullptr},
        {0, &TfSetPort::btnOk, nullptr},
        {1, &TfSetPort::btnOk, "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0"},
    };
    for (const auto& c : cases) {
        TfSetPort dialog(nullptr, [&present] { return present; });
        dialog.show();
        dialog.cbCom->setCurrentIndex(c.Chosen);
        (dialog.*c.Button)->click();
        EXPECT_EQ(ComPortDevice(AppPath(), "COM5"), c.Stored ? QString(c.Stored) : "/dev/ttyUSB4") << c.Chosen;
        EXPECT_EQ(ComPortDevice(AppPath(), "COM3"), com3.Device());
    }
}

// A cable plugged in or pulled while the dialog is open shows after Refresh; the choice stays
// while its port is there, and the dialog widens for a longer entry.
TEST_F(PortDialogTest, RefreshListsThePortsOfNowAndKeepsTheChoice)
{
    const TPortChoice com1{"COM1", "/dev/ttyUSB0", "COM1 — /dev/ttyUSB0", false, {}, false};
    const TPortChoice com5{"COM5", "/dev/ttyUSB4",
                           "COM5 — /dev/ttyUSB4 — CP2102 USB to UART Bridge Controller (Silicon Labs)", false, {}, false};
    const TPortChoice com5Refused{"COM5", "/dev/ttyUSB4", com5.Label + " — no permission", true, "no permission", false};
    std::vector<TPortChoice> present{com1};
    theAll().ComPort = QStringLiteral("COM5");
    TfSetPort dialog(nullptr, [&present] { return present; });
    dialog.show();
    ASSERT_EQ(dialog.cbCom->count(), 1);
    EXPECT_EQ(dialog.ChosenPort(), "COM1");
    const int narrow = dialog.width();

    const struct {
        std::vector<TPortChoice> Present;
        const char* Choose;  // chosen by the user before Refresh; nullptr: left as it is
        QStringList Names;
        const char* Chosen;
    } steps[] = {
        {{com1, com5}, nullptr, {"COM1", "COM5"}, "COM1"},
        {{com1, com5}, "COM5", {"COM1", "COM5"}, "COM5"},
        {{com5Refused}, nullptr, {"COM5"}, "COM5"},
        {{com1}, nullptr, {"COM1"}, "COM1"},
        {{}, nullptr, {}, ""},
        {{com5, com1}, nullptr, {"COM5", "COM1"}, "COM5"},
    };
    for (const auto& step : steps) {
        if (step.Choose)
            dialog.cbCom->setCurrentIndex(dialog.cbCom->findData(QString::fromLatin1(step.Choose)));
        present = step.Present;
        dialog.btnRefresh->click();

        EXPECT_TRUE(dialog.isVisible()) << "Refresh only lists";
        EXPECT_EQ(portNames(dialog.cbCom), step.Names);
        EXPECT_EQ(dialog.ChosenPort(), step.Chosen);
        for (int i = 0; i < dialog.cbCom->count(); ++i)
            EXPECT_EQ(dialog.cbCom->itemText(i), step.Present[size_t(i)].Label);
    }
    QApplication::processEvents();  // the layout fits the dialog to its new size hint
    EXPECT_GT(dialog.width(), narrow);
    EXPECT_GE(dialog.cbCom->width(), dialog.cbCom->fontMetrics().horizontalAdvance(com5.Label))
        << "the longest entry is not cut";
    EXPECT_EQ(theAll().ComPort, "COM5") << "nothing stored before OK";
}

} // namespace

// A machine without serial ports leaves the list empty; a screen reader still hears what it is.
TEST_F(PortDialogTest, TheListIsNamedAlsoWithoutPorts)
{
    TfSetPort dialog(nullptr, [] { return std::vector<TPortChoice>{}; });
    dialog.show();
    ASSERT_EQ(dialog.cbCom->count(), 0);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(dialog.cbCom);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->text(QAccessible::Name), "Port");
}
