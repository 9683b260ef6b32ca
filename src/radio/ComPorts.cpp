/*
 * Maps program port names ("COM" plus a number) to device paths and probes whether a device can be
 * opened now. A device comes either from a [Ports] entry in SysInfo.Ini or from three fixed
 * families of 64 device nodes. DeviceOf resolves one number. ComPortDevices walks numbers 1 to
 * LastProbedPort through it, and ListComPorts filters that walk with ProbePortAccess. Each lookup
 * reads SysInfo.Ini from the settings folder the caller passes.
 */
#include "radio/ComPorts.h"

#include "codeplug/TextNumbers.h"
#include "locale/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <cerrno>
#include <unistd.h>

namespace {

constexpr int DevicesPerFamily = 64;

struct TDeviceFamily {
    int FirstNumber;
    const char* Prefix;
};
// Each family covers FirstNumber to FirstNumber+63, and the ranges follow one another without
// overlap, so a number matches at most one family.
constexpr TDeviceFamily DeviceFamilies[] = {
    {1, "/dev/ttyUSB"},
    {65, "/dev/ttyACM"},
    {129, "/dev/ttyS"},
};

QString PortName(int number)
{
    return QStringLiteral("COM%1").arg(number);
}

TComPortDevice DeviceOf(const TIniFile& sysInfo, int number)
{
    const QString name = PortName(number);
    const QString listed = sysInfo.ReadString(QStringLiteral("Ports"), name, {});
    // A [Ports] entry wins over the family mapping and is the only case marked Listed.
    if (!listed.isEmpty())
        return {name, listed, true};
    for (const TDeviceFamily& family : DeviceFamilies) {
        // COM70 is past the first family, and 70-65 gives 5, so its device is /dev/ttyACM5. COM200
        // matches no family and comes back with an empty device.
        const int index = number - family.FirstNumber;
        if (index >= 0 && index < DevicesPerFamily)
            return {name, QLatin1String(family.Prefix) + QString::number(index), false};
    }
    return {name, {}, false};
}

TIniFile SysInfoOf(const QString& settingsFolder)
{
    return TIniFile(settingsFolder + QStringLiteral("SysInfo.Ini"));
}

} // namespace

std::optional<int> ComPortNumber(const QString& name)
{
    const QString digits = name.mid(3);
    for (const QChar c : digits) {
        if (!c.isDigit())
            return std::nullopt;
    }
    return ReadInteger(digits);
}

QString ComPortDevice(const QString& settingsFolder, const QString& name)
{
    const std::optional<int> number = ComPortNumber(name);
    if (!number)
        return {};
    return DeviceOf(SysInfoOf(settingsFolder), *number).Device;
}

TLinkPort NamedPort(const QString& settingsFolder, const QString& name)
{
    return {name, ComPortDevice(settingsFolder, name)};
}

TLinkPort DevicePort(const QString& path)
{
    return {path, path};
}

QString PortLabel(const TLinkPort& port)
{
    if (port.Device.isEmpty() || port.Device == port.Name)
        return port.Name;
    return QStringLiteral("%1 (%2)").arg(port.Name, port.Device);
}

std::vector<TComPortDevice> ComPortDevices(const QString& settingsFolder)
{
    const TIniFile sysInfo = SysInfoOf(settingsFolder);
    std::vector<TComPortDevice> ports;
    for (int number = 1; number <= LastProbedPort; ++number) {
        TComPortDevice port = DeviceOf(sysInfo, number);
        if (!port.Device.isEmpty())
            ports.push_back(std::move(port));
    }
    return ports;
}

TPortAccess ProbePortAccess(const QString& device)
{
    if (device.isEmpty() || !QFileInfo::exists(device))
        return TPortAccess::Unavailable;
    // errno is read straight after access, before another call can overwrite it. Only a refusal
    // maps to NoPermission; any other failure is Unavailable.
    if (::access(QFile::encodeName(device).constData(), R_OK | W_OK) != 0)
        return errno == EACCES || errno == EPERM ? TPortAccess::NoPermission : TPortAccess::Unavailable;
    // QSerialPort opens exclusively (lock file and TIOCEXCL), as the link itself does.
    QSerialPort port(device);
    // The open only tests whether an exclusive read-write open succeeds now; the port is closed
    // again at once.
    if (!port.open(QIODevice::ReadWrite))
        return TPortAccess::Unavailable;
    port.close();
    return TPortAccess::Free;
}

void ListComPorts(const QString& settingsFolder, QStringList* list)
{
    if (!list)
        return;
    for (const TComPortDevice& port : ComPortDevices(settingsFolder)) {
        if (ProbePortAccess(port.Device) == TPortAccess::Free)
            list->append(port.Name);
    }
}
