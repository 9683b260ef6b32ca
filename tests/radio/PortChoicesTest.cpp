// What the port dialog offers, from the system's port list and the probes of each device.
#include "radio/PortChoices.h"

#include "messages/MessageTable.h"
#include "locale/IniFile.h"
#include "support/FreshState.h"
#include "support/PseudoTerminal.h"
#include "support/TestFiles.h"

#include <QDir>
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
    // COM7 is free but absent from the system list, so its label is bare; the probe gives COM9
    // Unavailable, which leaves it out; COM10 is refused and listed with advice.
    for (const auto& [name, device] : {std::pair{"COM7", QString("/tmp/k640-radio")}, {"COM8", link},
                                       {"COM9", QString("/dev/k640-gone")}, {"COM10", QString("/dev/k640-locked")}})
        ASSERT_TRUE(sysInfo.WriteString("Ports", name, device));
    // Two cables by their stable links: one the system reports, one it may not open.
    const QString byId = AppPath() + "by-id";
    ASSERT_TRUE(QDir().mkpath(byId));
    const QString converter = WriteTestFile(AppPath() + "ttyUSB10", {});
    // The converter's target is a file outside /dev, so it becomes COM193 in the expected list;
    // lockedLink points at /dev/ttyUSB4, which the system does not list, and it keeps COM5.
    const QString converterLink = byId + "/usb-1a86_USB_Serial-if00-port0";
    const QString lockedLink = byId + "/usb-Prolific_Cable_E5-if00-port0";
    ASSERT_TRUE(QFile::link(converter, converterLink));
    ASSERT_TRUE(QFile::link("/dev/ttyUSB4", lockedLink));
    // Expected labels join maker to description in parentheses, as for ttyUSB0; ttyACM0's label
    // has none, its description already naming the maker in another case; ttyS0 has neither, so
    // its label ends at the device.
    const QList<TSystemPort> system{
        {"/dev/ttyUSB0", "FT232R USB UART", "FTDI"},
        {"/dev/ttyUSB1", "PL2303 Serial Port", "Prolific Technology Inc."},
        {"/dev/ttyUSB3", "CP2102 USB to UART Bridge Controller", "Silicon Labs"},
        {"/dev/ttyACM0", "Prolific USB-Serial", "prolific"},
        {"/dev/ttyS0", "", ""},
        {cable, "", "Maker only"},
        {converter, "USB Serial", "QinHeng Electronics"},
    };
    // Keyed by the path the probe is given: stable links are probed under the link path, not the
    // target; ttyS5 is absent from the system list and is not offered.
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
        {converterLink, TPortAccess::Free},
        {lockedLink, TPortAccess::NoPermission},
    };
    // Any device missing from the map counts as Unavailable, so ttyUSB3 and /dev/k640-gone drop
    // out of the choices.
    const TPortProbe probe = [&](const QString& device) {
        const auto found = access.find(device);
        return found == access.end() ? TPortAccess::Unavailable : found->second;
    };
    // The remark names its device, so a remark given for the wrong device shows.
    const TPortRemark remark = [](const QString& device) { return "advice for " + device; };
    // Listed in the order of the port numbers, as ListPortChoices must return them.
    const struct {
        const char* Name;
        QString Device;
        QString Label;
        QString Refusal;
        bool StoreOnChoice;
    } expected[] = {
        {"COM1", "/dev/ttyUSB0", "COM1 — /dev/ttyUSB0 — FT232R USB UART (FTDI)", "", false},
        {"COM2", "/dev/ttyUSB1",
         "COM2 — /dev/ttyUSB1 — PL2303 Serial Port (Prolific Technology Inc.) — advice for /dev/ttyUSB1",
         "advice for /dev/ttyUSB1", false},
        {"COM5", lockedLink, "COM5 — " + lockedLink + " — advice for " + lockedLink, "advice for " + lockedLink, true},
        {"COM7", "/tmp/k640-radio", "COM7 — /tmp/k640-radio", "", false},
        {"COM8", link, "COM8 — " + link + " — Maker only", "", false},
        {"COM10", "/dev/k640-locked", "COM10 — /dev/k640-locked — advice for /dev/k640-locked",
         "advice for /dev/k640-locked", false},
        {"COM65", "/dev/ttyACM0", "COM65 — /dev/ttyACM0 — Prolific USB-Serial", "", false},
        {"COM129", "/dev/ttyS0", "COM129 — /dev/ttyS0", "", false},
        {"COM193", converterLink, "COM193 — " + converterLink + " — USB Serial (QinHeng Electronics)", "", true},
    };

    const std::vector<TPortChoice> choices = ListPortChoices(AppPath(), {byId, system, probe, remark});

    ASSERT_EQ(choices.size(), std::size(expected));
    for (size_t i = 0; i < choices.size(); ++i) {
        EXPECT_EQ(choices[i].Name, expected[i].Name) << i;
        EXPECT_EQ(choices[i].Device, expected[i].Device) << i;
        EXPECT_EQ(choices[i].Label, expected[i].Label) << i;
        EXPECT_EQ(choices[i].Refusal, expected[i].Refusal) << i;
        // NoPermission must be set exactly for the choices that carry a refusal.
        EXPECT_EQ(choices[i].NoPermission, !expected[i].Refusal.isEmpty()) << i;
        EXPECT_EQ(choices[i].StoreOnChoice, expected[i].StoreOnChoice) << i;
    }

    // Choosing a cable's stable name stores it, so the name finds the cable from then on; any
    // other choice writes nothing.
    for (const TPortChoice& choice : choices)
        ASSERT_TRUE(StoreChosenPort(AppPath(), choice));
    // Only the two choices with StoreOnChoice wrote an entry; COM1 still reads back the default
    // "none".
    EXPECT_EQ(ComPortDevice(AppPath(), "COM193"), converterLink);
    EXPECT_EQ(ComPortDevice(AppPath(), "COM5"), lockedLink);
    EXPECT_EQ(TIniFile(AppPath() + "SysInfo.Ini").ReadString("Ports", "COM1", "none"), "none");
}

TEST_F(PortChoicesTest, ProbeTellsFreeRefusedAndUnusableDevicesApart)
{
    // held is opened by holder first, so the probe's own open fails and must report Unavailable
    // rather than Free.
    PseudoTerminal free, held, locked;
    QSerialPort holder(held.Device());
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
    // A missing path, a regular file and an empty name all give Unavailable; NoPermission is added
    // only when chmod 0 actually removed access.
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
