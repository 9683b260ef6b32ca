// Stable names of USB cables: a temporary folder stands in for /dev/serial/by-id.
#include "radio/CableNames.h"

#include "locale/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CableNamesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(ById())); }

    QString Settings() const { return folder.path() + '/'; }
    QString ById() const { return folder.path() + "/by-id"; }
    QString Cable(const char* name) const { return ById() + '/' + name; }
    void Plug(const char* name, const QString& device) const { ASSERT_TRUE(QFile::link(device, Cable(name))); }
    void Enter(const QString& name, const QString& device) const
    {
        ASSERT_TRUE(TIniFile(Settings() + "SysInfo.Ini").WriteString("Ports", name, device));
    }
    // The port of that name as StablePortDevices gives it; an empty name when it is left out.
    TComPortDevice PortNamed(const QString& name) const
    {
        for (const TComPortDevice& port : StablePortDevices(Settings(), ById()))
            if (port.Name == name)
                return port;
        return {};
    }

    QTemporaryDir folder;
};

TEST_F(CableNamesTest, OffersEachCableUnderOneNameThatFollowsTheCable)
{
    Plug("usb-FTDI_FT232R_A1-if00-port0", "/dev/ttyUSB0");
    Plug("usb-Prolific_PL2303_B2-if00-port0", "/dev/ttyUSB1");
    Plug("usb-Silabs_CP2102_C3-if00-port0", "/dev/ttyACM0");
    Plug("usb-Odd_Driver_D4-if00-port0", "/dev/ttyXR0");
    Enter("COM2", "/tmp/k640-radio");      // the name of ttyUSB1 is taken
    Enter("COM193", "/tmp/k640-other");    // so is the first name past the numbered devices
    Enter("COM200", Cable("usb-Silabs_CP2102_C3-if00-port0"));
    const struct {
        const char* Name;
        QString Device;
        bool Listed;
        bool StoreOnChoice;
    } cases[] = {
        {"COM1", Cable("usb-FTDI_FT232R_A1-if00-port0"), false, true},  // keeps its numbered name
        {"COM2", "/tmp/k640-radio", true, false},
        {"COM3", "/dev/ttyUSB2", false, false},                          // no cable link: as it was
        {"COM65", "", false, false},                                     // the entry COM200 stands for it
        {"COM193", "/tmp/k640-other", true, false},
        {"COM194", Cable("usb-Odd_Driver_D4-if00-port0"), false, true},
        {"COM195", Cable("usb-Prolific_PL2303_B2-if00-port0"), false, true},
        {"COM200", Cable("usb-Silabs_CP2102_C3-if00-port0"), true, false},
    };
    for (const auto& c : cases) {
        const TComPortDevice port = PortNamed(c.Name);
        EXPECT_EQ(port.Device, c.Device) << c.Name;
        EXPECT_EQ(port.Listed, c.Listed) << c.Name;
        EXPECT_EQ(port.StoreOnChoice, c.StoreOnChoice) << c.Name;
    }
    const std::vector<TComPortDevice> ports = StablePortDevices(Settings(), ById());
    for (size_t i = 1; i < ports.size(); ++i)
        EXPECT_LT(ComPortNumber(ports[i - 1].Name), ComPortNumber(ports[i].Name));
}

TEST_F(CableNamesTest, AStoredNameStaysWithItsCableWhateverDeviceItBecomes)
{
    Plug("usb-FTDI_FT232R_A1-if00-port0", "/dev/ttyUSB0");
    ASSERT_TRUE(StorePortDevice(Settings(), "COM1", Cable("usb-FTDI_FT232R_A1-if00-port0")));
    EXPECT_EQ(ComPortDevice(Settings(), "COM1"), Cable("usb-FTDI_FT232R_A1-if00-port0"));
    EXPECT_TRUE(PortNamed("COM1").Listed);
    EXPECT_FALSE(PortNamed("COM1").StoreOnChoice);

    // Plugged in again after another cable: the system numbers it ttyUSB1, another cable ttyUSB0.
    ASSERT_TRUE(QFile::remove(Cable("usb-FTDI_FT232R_A1-if00-port0")));
    Plug("usb-FTDI_FT232R_A1-if00-port0", "/dev/ttyUSB1");
    Plug("usb-Prolific_PL2303_B2-if00-port0", "/dev/ttyUSB0");
    EXPECT_EQ(PortNamed("COM1").Device, Cable("usb-FTDI_FT232R_A1-if00-port0"));
    EXPECT_EQ(PortNamed("COM2").Device, "");  // ttyUSB1 is the stored cable, named COM1
    EXPECT_EQ(PortNamed("COM193").Device, Cable("usb-Prolific_PL2303_B2-if00-port0"));
}

TEST_F(CableNamesTest, WithoutTheFolderOrItsLinksThePortsAreTheNumberedOnes)
{
    QFile plain(Cable("not-a-link"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const QString& byId : {ById(), folder.path() + "/none"}) {
        EXPECT_TRUE(CableLinks(byId).empty()) << byId.toStdString();
        const std::vector<TComPortDevice> ports = StablePortDevices(Settings(), byId);
        ASSERT_EQ(ports.size(), size_t(192));
        EXPECT_EQ(ports.front().Device, "/dev/ttyUSB0");
    }
}

} // namespace
