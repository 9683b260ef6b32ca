#pragma once
// The ports the port dialog offers, told so that a user recognises the cable: every COM name whose
// device can be opened now, and every one whose device is there but refused to this user (with
// that remark, so the user learns why the cable is not usable), each with its device and what the
// system knows about it: "COM1 — /dev/ttyUSB0 — FT232R USB UART (FTDI)".

#include "radio/ComPorts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// A serial device the system reports, with what it knows of the hardware.
struct TSystemPort {
    QString Device;       // "/dev/ttyUSB0"
    QString Description;  // the product; empty when unknown
    QString Manufacturer; // empty when unknown
};

struct TPortChoice {
    QString Name;  // "COM1": what is chosen and stored
    QString Label; // what the user sees
    bool NoPermission = false;
};

using TPortProbe = std::function<TPortAccess(const QString& device)>;

// The choices in ascending port number. A device refused for want of permission is offered when
// the system reports it as a serial port or a [Ports] entry names it; other refused device nodes
// (the dozens of /dev/ttyS nodes without a UART behind them) are left out.
std::vector<TPortChoice> ListPortChoices(const QString& settingsFolder, const QList<TSystemPort>& systemPorts,
                                         const TPortProbe& probe);

// The serial devices the system reports now.
QList<TSystemPort> SystemSerialPorts();

// The choices now, from the system's ports and real probes.
std::vector<TPortChoice> PresentPortChoices(const QString& settingsFolder);

// The names of those choices: the ports a stored name is matched against at start-up, so a port
// the user may not open yet is kept, not swapped for another device.
QStringList PresentPortNames(const QString& settingsFolder);
