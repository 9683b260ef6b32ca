#pragma once
// Serial ports by name: the program names a port "COM" + number, stores that name, and maps it to
// a device. COM1-COM64 are /dev/ttyUSB0-63 (the usual programming cable), COM65-COM128
// /dev/ttyACM0-63, COM129-COM192 /dev/ttyS0-63; an entry COMn=/path in section [Ports] of
// SysInfo.Ini overrides or adds a name (a /dev/serial/by-id link, a pseudo-terminal). The program
// writes an entry only for a cable's stable name the user chose (CableNames).

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The number after the first three characters of a port name: "COM12" gives 12. Nothing when
// the rest is not a decimal number.
std::optional<int> ComPortNumber(const QString& name);

// The device of a port name; empty when the name has no number or the number no device.
QString ComPortDevice(const QString& settingsFolder, const QString& name);

// The port a link opens: the name messages call it by and the device behind that name.
struct TLinkPort {
    QString Name;    // "COM3", or a device path given as such
    QString Device;  // empty when the name stands for no device
};
// The port of a port name, with the device ComPortDevice gives it.
TLinkPort NamedPort(const QString& settingsFolder, const QString& name);
// A device given by its path, which is also its name.
TLinkPort DevicePort(const QString& path);
// The port as the user named it, with its device where that differs: "COM3 (/dev/ttyUSB2)".
QString PortLabel(const TLinkPort& port);

// A COM name with its device.
struct TComPortDevice {
    QString Name;     // "COM1"
    QString Device;   // "/dev/ttyUSB0"
    bool Listed = false; // the device comes from an entry of [Ports]
    bool StoreOnChoice = false; // a cable's stable name, written to [Ports] when the user chooses it
};

// The highest port number that can have a device.
constexpr int LastProbedPort = 256;

// Every name of ports 1 to 256 that has a device, [Ports] entries included, in ascending number.
std::vector<TComPortDevice> ComPortDevices(const QString& settingsFolder);

// Whether this user may use a device now.
enum class TPortAccess {
    Unavailable,  // missing, held by another program, or no serial port
    Free,         // an exclusive read-write open succeeds
    NoPermission, // there, but this user may not read and write it
};
TPortAccess ProbePortAccess(const QString& device);

// Appends "COM" + n for every port that can be opened now (an exclusive read-write open
// succeeds), in ascending number. Ports 1 to 256 are probed, [Ports] entries included. Nothing
// happens without a list.
void ListComPorts(const QString& settingsFolder, QStringList* list);
