// Port names and devices, the port list, and the serial link on a real (pseudo-)terminal.
#include "radio/ComPorts.h"
#include "radio/PortPermission.h"
#include "radio/PortProblem.h"
#include "radio/QtSerialLink.h"

#include "messages/MessageTable.h"

#include "locale/IniFile.h"
#include "support/PseudoTerminal.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ComPortsTest : public ::testing::Test {
protected:
    // Writes each name and device pair under the Ports section of SysInfo.Ini in the temporary
    // folder. A failed ASSERT inside this void helper returns only from the helper, so the calling
    // test goes on after a write that failed.
    void WritePorts(const QList<std::pair<QString, QString>>& entries)
    {
        TIniFile sysInfo(AppPath() + "SysInfo.Ini");
        for (const auto& [name, device] : entries)
            ASSERT_TRUE(sysInfo.WriteString("Ports", name, device));
    }
    // Ends in a slash so that a file name can be appended directly, as in AppPath() +
    // "SysInfo.Ini"; ComPortDevice and ListComPorts receive this same path.
    QString AppPath() const { return folder.path() + '/'; }

    // Removed with its contents when the fixture is destroyed, so Ports entries never carry over
    // from one test to the next.
    QTemporaryDir folder;
};

TEST_F(ComPortsTest, NamesMapToDevicesUnlessPortsSaysOtherwise)
{
    // These Ports entries take precedence over the computed mapping: COM3 would otherwise be
    // /dev/ttyUSB2. The entry is written as "com300" but looked up as "COM300", and the expected
    // device shows that the name matches regardless of case.
    WritePorts({{"COM3", "/dev/serial/by-id/cable"}, {"com300", "/tmp/virtual-radio"}});
    // From the table, each block of 64 numbers maps to one device family: COM1–64 to ttyUSB0–63,
    // COM65–128 to ttyACM0–63 (65 − 65 = 0 gives ttyACM0), and COM129–192 to ttyS0–63. Anything
    // above 192, zero, negative, or not a plain number yields an empty device unless Ports names
    // it.
    const struct {
        const char* Name;
        const char* Device;
    } cases[] = {
        {"COM1", "/dev/ttyUSB0"},  {"COM64", "/dev/ttyUSB63"}, {"COM65", "/dev/ttyACM0"},
        {"COM128", "/dev/ttyACM63"}, {"COM129", "/dev/ttyS0"}, {"COM192", "/dev/ttyS63"},
        {"Com2", "/dev/ttyUSB1"},  {"COM3", "/dev/serial/by-id/cable"},
        {"COM300", "/tmp/virtual-radio"}, {"COM193", ""}, {"COM0", ""}, {"COM", ""},
        {"COMx", ""}, {"COM1x", ""}, {"COM-1", ""}, {"", ""},
    };
    // Streaming the name labels whichever case fails.
    for (const auto& c : cases)
        EXPECT_EQ(ComPortDevice(AppPath(), c.Name), QString(c.Device)) << c.Name;
}

TEST_F(ComPortsTest, ListsOpenablePortsInAscendingOrder)
{
    // The three terminals must stay alive through the listing. held is opened by another
    // QSerialPort, so it is busy and must be left out, as is the COM203 entry that points at a
    // missing device.
    PseudoTerminal free1, free2, held;
    // An empty device name means the pseudo-terminal could not be created, and the rest of the
    // test would then be meaningless.
    ASSERT_FALSE(free1.Device().isEmpty());
    QSerialPort holder(held.Device());
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
    WritePorts({{"COM250", free1.Device()}, {"COM201", free2.Device()}, {"COM202", held.Device()},
                {"COM203", "/dev/no-such-device"}});

    QStringList ports;
    ListComPorts(AppPath(), &ports);

    // The computed mapping stops at 192, so only this test's Ports entries can produce COM2xx
    // names. Filtering on them separates this test's entries from ports the machine really has.
    const QStringList ours = ports.filter(QRegularExpression("^COM2[0-9][0-9]$"));
    EXPECT_EQ(ours, (QStringList{"COM201", "COM250"}));
    // The whole list, including the machine's own ports, is checked to be sorted by number rather
    // than by text, so COM9 comes before COM10. Calling .value() also requires every listed name
    // to parse as a port number.
    for (qsizetype i = 1; i < ports.size(); ++i)
        EXPECT_LT(ComPortNumber(ports[i - 1]).value(), ComPortNumber(ports[i]).value());
    ListComPorts(AppPath(), nullptr);  // nothing to fill: nothing happens
}

TEST(QtSerialLinkTest, CarriesBytesBothWaysAndReportsTheHangUp)
{
    PseudoTerminal terminal;
    TQtSerialLink link;
    QString error;
    // On failure, error receives the reason and is printed with the assertion.
    ASSERT_TRUE(link.Open(terminal.Device(), &error)) << error.toStdString();  // no modem lines: fine
    EXPECT_TRUE(link.IsOpen());
    link.AskLowLatency();  // a pseudo-terminal has no such setting: the link goes on as it was

    TQtSerialLink second;
    // The first link still holds the terminal, so a second open of the same device must fail and
    // must report a non-empty reason.
    EXPECT_FALSE(second.Open(terminal.Device(), &error)) << "the link opens exclusively";
    EXPECT_FALSE(error.isEmpty());

    ASSERT_TRUE(link.Send("PROGRAM"));
    QByteArray arrived;
    // The bytes may arrive in several chunks, so each poll of the lambda adds whatever has come in
    // until the whole word is there or 2000 ms have passed.
    EXPECT_TRUE(QTest::qWaitFor([&] { arrived += terminal.Read(); return arrived == "PROGRAM"; }, 2000));

    // The spy is created before the write so that a signal emitted straight away cannot be missed.
    QSignalSpy available(&link, &TSerialLink::dataAvailable);
    terminal.Write("\x06");
    ASSERT_TRUE(available.wait(2000));
    EXPECT_EQ(link.ReadAll(), QByteArray("\x06"));

    QSignalSpy hangUp(&link, &TSerialLink::hangUp);
    // Closing the master end makes the link's side hang up. The expected results are exactly one
    // hangUp signal, a closed link, and a Send that fails afterwards.
    terminal.CloseMaster();
    EXPECT_TRUE(QTest::qWaitFor([&] { return hangUp.count() == 1; }, 2000));
    EXPECT_FALSE(link.IsOpen());
    EXPECT_FALSE(link.Send("E"));
}

// The adapter's latency timer in a folder standing in for /sys/bus/usb-serial/devices.
TEST(LatencyTimerTest, WritesOneMillisecondWhereTheAdapterHasATimer)
{
    QTemporaryDir folder;
    // ShortenLatencyTimer receives this folder in place of the real sysfs path. ttyUSB7 has a
    // latency_timer attribute, and ttyUSB8 has a folder but no attribute.
    const QString sysfs = folder.path() + "/devices";
    ASSERT_TRUE(QDir().mkpath(sysfs + "/ttyUSB7"));
    ASSERT_TRUE(QDir().mkpath(sysfs + "/ttyUSB8"));  // an adapter without the attribute
    const QString timer = sysfs + "/ttyUSB7/latency_timer";
    const QString adapter = folder.path() + "/ttyUSB7";
    const QString byId = folder.path() + "/usb-FTDI_FT232R_A1-if00-port0";
    // The device files are empty plain files, so only the device's name, or the name it links to,
    // decides which sysfs entry is used. ttyUSB9 is deliberately not created.
    for (const QString& path : {adapter, folder.path() + "/ttyUSB8", folder.path() + "/ttyACM0"})
        WriteTestFile(path, {});
    // A symbolic link to ttyUSB7 stands for a stable by-id name, and the case table expects it to
    // reach ttyUSB7's timer.
    ASSERT_TRUE(QFile::link(adapter, byId));
    const struct {
        QString Device;
        bool Shortened;
    } cases[] = {
        {adapter, true},
        {byId, true},  // a cable's stable name leads to its tty
        {folder.path() + "/ttyUSB8", false},
        {folder.path() + "/ttyACM0", false},  // no USB-serial adapter
        {folder.path() + "/ttyUSB9", false},  // not there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Device.toStdString());
        // Resetting the timer to "16\n" before each case means any write shows up in the
        // comparison below. A shortened timer must read exactly "1", with no newline.
        WriteTestFile(timer, "16\n");
        EXPECT_EQ(ShortenLatencyTimer(sysfs, c.Device), c.Shortened);
        EXPECT_EQ(ReadTestFile(timer), c.Shortened ? QByteArray("1") : QByteArray("16\n"));
    }
    // A device without the attribute must not get one created.
    EXPECT_FALSE(QFile::exists(sysfs + "/ttyUSB8/latency_timer"));
}

// Why a device cannot be opened, for each reason the system has.
TEST(PortOpenProblemTest, NamesTheDeviceAndTheReason)
{
    TLanguage& language = theLanguage();
    // Loads the built-in texts so that each expected message below is known; each text takes the
    // device as its first argument.
    SetBuiltInMessages(language);
    QTemporaryDir folder;
    const QString file = folder.path() + "/file";
    // A regular file, which exists but is not a terminal, so it is expected to give PortNotSerial.
    QFile(file).open(QIODevice::WriteOnly);
    const QString fifo = folder.path() + "/fifo";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    PseudoTerminal held;
    TQtSerialLink holder;
    // holder keeps this terminal open, so that opening it again gives PortBusy.
    ASSERT_TRUE(holder.Open(held.Device()));
    PseudoTerminal locked;
    std::vector<std::pair<QString, QString>> cases{
        {"/dev/k640-no-such-port", language.PortMissing},
        {file, language.PortNotSerial},
        {fifo, language.PortNotSerial},
        {"/dev/null", language.PortNotSerial},  // a device, but no terminal
        {held.Device(), language.PortBusy},
    };
    for (const auto& [device, text] : cases) {
        SCOPED_TRACE(device.toStdString());
        EXPECT_EQ(PortOpenProblem(device), text.arg(device));
    }
    // Permissions bind everyone but the superuser; a refused device gets the advice that fits.
    if (::geteuid() != 0 && ::chmod(QFile::encodeName(locked.Device()).constData(), 0) == 0) {
        EXPECT_EQ(PortOpenProblem(locked.Device()), PortPermissionProblem(locked.Device()));
    }
    // PortOpenErrorText maps an errno value directly. EACCES gives PortNoAccess, and any other
    // value gives PortOtherError with the system's strerror text as its second argument.
    EXPECT_EQ(PortOpenErrorText("/dev/ttyUSB0", EACCES), language.PortNoAccess.arg("/dev/ttyUSB0"));
    EXPECT_EQ(PortOpenErrorText("/dev/ttyUSB0", EIO),
              language.PortOtherError.arg("/dev/ttyUSB0", QString::fromLocal8Bit(std::strerror(EIO))));
}

} // namespace
