// What the port dialog offers, from the system's port list and the probes of each device.
#include "radio/PortChoices.h"

#include "messages/MessageTable.h"
#include "locale/IniFile.h"
#include "support/FreshState.h"
#include "support/PseudoTerminal.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QSerialPort>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using PortChoicesTest = FreshStateTest;

TEST_F(PortChoicesTest, ListsUsablePortsAndRefusedOnesWithTheirDevicesAndHardware)
{
    // A by-id style link to a device the system reports under its own name.
    const QString cable = WriteTestFile(AppPath() + "ttyUSB9", {});
    const QString link = AppPath() + "usb-cable-link";
    ASSERT_TRUE(QFile::link(cable, link));
    TIniFile sysInfo(AppPath() + "SysInfo.Ini");
    for (const auto& [name, device] : {std::pair{"COM7", QString("/tmp/k640-radio")}, {"COM8", link},
                                       {"COM9", QString("/dev/k640-gone")}, {"COM10", QString("/dev/k640-locked")}})
        ASSERT_TRUE(sysInfo.WriteString("Ports", name, device));
    const QList<TSystemPort> system{
        {"/dev/ttyUSB0", "FT232R USB UART", "FTDI"},
        {"/dev/ttyUSB1", "PL2303 Serial Port", "Prolific Technology Inc."},
        {"/dev/ttyUSB3", "CP2102 USB to UART Bridge Controller", "Silicon Labs"},
        {"/dev/ttyACM0", "Prolific USB-Serial", "prolific"},
        {"/dev/ttyS0", "", ""},
        {cable, "", "Maker only"},
    };
    const std::map<QString, TPortAccess> access{
        {"/dev/ttyUSB0", TPortAccess::Free},
        {"/dev/ttyUSB1", TPortAccess::NoPermission},
        {"/dev/ttyUSB3", TPortAccess::Unavailable},  // held by another program
        {"/dev/ttyACM0", TPortAccess::Free},
        {"/dev/ttyS0", TPortAccess::Free},
        {"/dev/ttyS5", TPortAccess::NoPermission},  // a node without a UART: the system has no port there
        {"/tmp/k640-radio", TPortAccess::Free},
        {link, TPortAccess::Free},
        {"/dev/k640-locked", TPortAccess::NoPermission},
    };
    const TPortProbe probe = [&](const QString& device) {
        const auto found = access.find(device);
        return found == access.end() ? TPortAccess::Unavailable : found->second;
    };
    const QString refused = theLanguage().PortNoPermission;
    ASSERT_FALSE(refused.isEmpty());
    const struct {
        const char* Name;
        QString Label;
        bool NoPermission;
    } expected[] = {
        {"COM1", "COM1 — /dev/ttyUSB0 — FT232R USB UART (FTDI)", false},
        {"COM2", "COM2 — /dev/ttyUSB1 — PL2303 Serial Port (Prolific Technology Inc.) — " + refused, true},
        {"COM7", "COM7 — /tmp/k640-radio", false},
        {"COM8", "COM8 — " + link + " — Maker only", false},
        {"COM10", "COM10 — /dev/k640-locked — " + refused, true},
        {"COM65", "COM65 — /dev/ttyACM0 — Prolific USB-Serial", false},
        {"COM129", "COM129 — /dev/ttyS0", false},
    };

    const std::vector<TPortChoice> choices = ListPortChoices(AppPath(), system, probe);

    ASSERT_EQ(choices.size(), std::size(expected));
    for (size_t i = 0; i < choices.size(); ++i) {
        EXPECT_EQ(choices[i].Name, expected[i].Name) << i;
        EXPECT_EQ(choices[i].Label, expected[i].Label) << i;
        EXPECT_EQ(choices[i].NoPermission, expected[i].NoPermission) << i;
    }
}

TEST_F(PortChoicesTest, ProbeTellsFreeRefusedAndUnusableDevicesApart)
{
    PseudoTerminal free, held, locked;
    QSerialPort holder(held.Device());
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
    std::vector<std::pair<QString, TPortAccess>> cases{
        {free.Device(), TPortAccess::Free},
        {held.Device(), TPortAccess::Unavailable},
        {"/dev/k640-no-such-port", TPortAccess::Unavailable},
        {WriteTestFile(AppPath() + "file", "x"), TPortAccess::Unavailable},
        {"", TPortAccess::Unavailable},
    };
    // Permissions bind everyone but the superuser.
    if (::geteuid() != 0 && ::chmod(QFile::encodeName(locked.Device()).constData(), 0) == 0)
        cases.push_back({locked.Device(), TPortAccess::NoPermission});
    for (const auto& [device, access] : cases)
        EXPECT_EQ(ProbePortAccess(device), access) << device.toStdString();
}

} // namespace
