/*
 * Gives USB cables port names that survive replugging. StablePortDevices first gathers the devices
 * and numbers that [Ports] entries claim. It then renames each unlisted numbered device that a
 * by-id link leads to, and finally hands out fresh COM numbers to leftover cables before sorting
 * everything by number.
 */
#include "radio/CableNames.h"

#include "locale/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <set>

namespace {

constexpr int FirstUnnumberedPort = 193;

// The device a by-id link leads to; the link need not resolve, a cable's link is there only
// while the cable is.
QString DeviceBehind(const QString& path)
{
    const QFileInfo info(path);
    // A path that is not a link is its own device.
    return info.isSymLink() ? info.symLinkTarget() : path;
}

int NumberOf(const TComPortDevice& port)
{
    // Names without a number count as 0 and so sort first.
    return ComPortNumber(port.Name).value_or(0);
}

} // namespace

std::vector<TCableLink> CableLinks(const QString& byIdFolder)
{
    std::vector<TCableLink> links;
    const QFileInfoList entries = QDir(byIdFolder).entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink())
            links.push_back({entry.absoluteFilePath(), entry.symLinkTarget()});
    }
    return links;
}

std::vector<TComPortDevice> StablePortDevices(const QString& settingsFolder, const QString& byIdFolder)
{
    const std::vector<TComPortDevice> ports = ComPortDevices(settingsFolder);
    const std::vector<TCableLink> links = CableLinks(byIdFolder);
    std::set<QString> entered;  // devices behind the [Ports] entries
    std::set<int> enteredNumbers;
    for (const TComPortDevice& port : ports) {
        if (port.Listed) {
            // Resolved, so an entry that stores a by-id link is compared by the device it leads
            // to.
            entered.insert(DeviceBehind(port.Device));
            enteredNumbers.insert(NumberOf(port));
        }
    }

    std::vector<TComPortDevice> named;
    std::set<QString> placed;  // cables given the name of their numbered device
    for (TComPortDevice port : ports) {
        const auto cable = std::find_if(links.begin(), links.end(),
                                        [&](const TCableLink& link) { return link.Device == port.Device; });
        if (!port.Listed && cable != links.end()) {
            // An entry already names this cable, so its numbered device is dropped rather than
            // listed twice.
            if (entered.count(cable->Device))
                continue;
            port.Device = cable->Link;
            port.StoreOnChoice = true;
            placed.insert(cable->Device);
        }
        named.push_back(std::move(port));
    }
    int number = FirstUnnumberedPort;
    for (const TCableLink& cable : links) {
        if (entered.count(cable.Device) || placed.count(cable.Device))
            continue;
        // Example: with entries COM193 and COM194, the first leftover cable gets COM195 and the
        // next COM196.
        while (enteredNumbers.count(number))
            ++number;
        // Cables beyond the last probed port get no name at all.
        if (number > LastProbedPort)
            break;
        named.push_back({QStringLiteral("COM%1").arg(number++), cable.Link, false, true});
    }
    std::stable_sort(named.begin(), named.end(),
                     [](const TComPortDevice& a, const TComPortDevice& b) { return NumberOf(a) < NumberOf(b); });
    return named;
}

bool StorePortDevice(const QString& settingsFolder, const QString& name, const QString& device)
{
    // The folder is joined without a separator, so it must end in one.
    return TIniFile(settingsFolder + QStringLiteral("SysInfo.Ini")).WriteString(QStringLiteral("Ports"), name, device);
}
