#pragma once
// Stable names for USB cables. The system numbers USB-serial devices in the order they appear
// (/dev/ttyUSB0, 1, ...), so a cable may be another device after the next plugging; the links in
// /dev/serial/by-id name a cable by its maker, product and serial number. The port dialog offers
// such a link in place of the numbered device, and choosing it stores it as an entry of [Ports],
// so the port name stays with the cable.

#include "radio/ComPorts.h"

#include <QString>
#include <vector>

inline const QString SerialByIdFolder = QStringLiteral("/dev/serial/by-id");

struct TCableLink {
    QString Link;   // "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0"
    QString Device; // "/dev/ttyUSB0"
};
// The links of the folder, in the order of their names.
std::vector<TCableLink> CableLinks(const QString& byIdFolder);

// ComPortDevices with the cables' links in place of their numbered devices. A cable that no
// [Ports] entry names yet takes the name of its numbered device, or, where [Ports] gave that name
// to another device, the first name from COM193 (past the numbered devices) that [Ports] does not
// use (cables in the order of their links' names); its StoreOnChoice is set: the entry is written when the user chooses it. The numbered
// device of a cable that an entry names already is left out: the entry stands for the cable.
std::vector<TComPortDevice> StablePortDevices(const QString& settingsFolder, const QString& byIdFolder);

// Writes the [Ports] entry of a port; false when SysInfo.Ini cannot be written.
bool StorePortDevice(const QString& settingsFolder, const QString& name, const QString& device);
