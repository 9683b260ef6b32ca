#pragma once
// The ports the port dialog offers, told so that a user recognises the cable: every COM name whose
// device can be opened now, and every one whose device is there but refused to this user (with
// a remark on what would help), each with its device and what the system knows about it:
// "COM1 — /dev/ttyUSB0 — FT232R USB UART (FTDI)". A USB cable is offered under its stable name
// (CableNames): "COM1 — /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0 — ...".

#include "radio/CableNames.h"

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
    QString Name;   // "COM1": what is chosen and stored
    QString Device; // the device or cable link the name stands for
    QString Label;  // what the user sees
    bool NoPermission = false;
    QString Refusal;            // why it may not be used now: empty, or the remark on permission
    bool StoreOnChoice = false; // choosing it writes Name=Device into [Ports] (StoreChosenPort)
};

using TPortProbe = std::function<TPortAccess(const QString& device)>;
// The remark for a device this user may not open.
using TPortRemark = std::function<QString(const QString& device)>;

// The machine's ports as the choices see them.
struct TPortScene {
    QString ByIdFolder;          // where the cables' stable links are
    QList<TSystemPort> System;   // the serial devices the system reports
    TPortProbe Probe;
    TPortRemark Remark;
};

// The choices in ascending port number. A device refused for want of permission is offered when
// the system reports it as a serial port or a [Ports] entry names it; other refused device nodes
// (the dozens of /dev/ttyS nodes without a UART behind them) are left out.
std::vector<TPortChoice> ListPortChoices(const QString& settingsFolder, const TPortScene& scene);

// Stores the chosen port's stable name where it is not stored yet; false when that failed.
bool StoreChosenPort(const QString& settingsFolder, const TPortChoice& choice);

// The serial devices the system reports now.
QList<TSystemPort> SystemSerialPorts();

// The choices now, from the system's ports and real probes.
std::vector<TPortChoice> PresentPortChoices(const QString& settingsFolder);

// The names of those choices: the ports a stored name is matched against at start-up, so a port
// the user may not open yet is kept, not swapped for another device.
QStringList PresentPortNames(const QString& settingsFolder);
