/*
 * Builds the port dialog's choices from the stable port devices, a probe of each device, and the
 * serial ports the system reports. Each choice is labelled with its device and hardware text.
 * ListPortChoices takes every outside fact through TPortScene, so PresentPortChoices only fills
 * that scene with the real system list, probe and remark functions.
 */
#include "radio/PortChoices.h"

#include "radio/PortPermission.h"

#include <QFileInfo>
#include <QSerialPortInfo>

namespace {

// The system reports the device itself; a [Ports] entry may name a link to it (/dev/serial/by-id).
const TSystemPort* SystemPortOf(const QList<TSystemPort>& systemPorts, const QString& device)
{
    // canonicalFilePath is empty for a path that does not resolve, so in that case only the exact
    // device string can match.
    const QString target = QFileInfo(device).canonicalFilePath();
    for (const TSystemPort& port : systemPorts) {
        if (port.Device == device || (!target.isEmpty() && port.Device == target))
            return &port;
    }
    return nullptr;
}

// "FT232R USB UART (FTDI)"; the maker is left out when the description names it already.
QString HardwareText(const TSystemPort& port)
{
    // With description "FT232R USB UART" and maker "FTDI", the maker is not contained in the
    // description, so the text becomes "FT232R USB UART (FTDI)". When both are empty, the text is
    // empty and LabelOf leaves it out.
    if (port.Manufacturer.isEmpty() || port.Description.contains(port.Manufacturer, Qt::CaseInsensitive))
        return port.Description;
    if (port.Description.isEmpty())
        return port.Manufacturer;
    return QStringLiteral("%1 (%2)").arg(port.Description, port.Manufacturer);
}

QString LabelOf(const TComPortDevice& port, const TSystemPort* known, const QString& refusal)
{
    QStringList parts{port.Name, port.Device};
    if (known && !HardwareText(*known).isEmpty())
        parts << HardwareText(*known);
    if (!refusal.isEmpty())
        parts << refusal;
    return parts.join(QStringLiteral(" — "));
}

} // namespace

std::vector<TPortChoice> ListPortChoices(const QString& settingsFolder, const TPortScene& scene)
{
    std::vector<TPortChoice> choices;
    for (const TComPortDevice& port : StablePortDevices(settingsFolder, scene.ByIdFolder)) {
        const TPortAccess access = scene.Probe(port.Device);
        const TSystemPort* known = SystemPortOf(scene.System, port.Device);
        // A refused device is kept only when something vouches for it: the system reports it, a
        // [Ports] entry names it, or it is a cable's stable name.
        const bool noPermission = access == TPortAccess::NoPermission && (known || port.Listed || port.StoreOnChoice);
        if (access != TPortAccess::Free && !noPermission)
            continue;
        const QString refusal = noPermission ? scene.Remark(port.Device) : QString();
        choices.push_back({port.Name, port.Device, LabelOf(port, known, refusal), noPermission, refusal, port.StoreOnChoice});
    }
    return choices;
}

bool StoreChosenPort(const QString& settingsFolder, const TPortChoice& choice)
{
    // Returns true without writing anything when the choice needs no [Ports] entry.
    return !choice.StoreOnChoice || StorePortDevice(settingsFolder, choice.Name, choice.Device);
}

QList<TSystemPort> SystemSerialPorts()
{
    QList<TSystemPort> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.append({info.systemLocation(), info.description().trimmed(), info.manufacturer().trimmed()});
    return ports;
}

std::vector<TPortChoice> PresentPortChoices(const QString& settingsFolder)
{
    return ListPortChoices(settingsFolder, {SerialByIdFolder, SystemSerialPorts(), ProbePortAccess, PortPermissionRemark});
}

QStringList PresentPortNames(const QString& settingsFolder)
{
    QStringList names;
    for (const TPortChoice& choice : PresentPortChoices(settingsFolder))
        names << choice.Name;
    return names;
}
