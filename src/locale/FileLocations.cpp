/*
 * Works out the program's settings, data and backup folders, either all beside a portable program
 * or spread between the user's folders and the shipped data folder. ChooseFileLocations makes the
 * choice with an injectable writable test, and ProgramFileLocations feeds it the standard
 * locations. PrepareSettingsFile is then used to copy a shipped SysInfo.Ini into the settings
 * folder, and FolderHolding finds which data folder holds a given file.
 */
#include "locale/FileLocations.h"

#include "codeplug/CodeplugState.h"
#include "codeplug/ReadFile.h"
#include "codeplug/ReplaceFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString SettingsName = QStringLiteral("SysInfo.Ini");
const QString BackupsName = QStringLiteral("backups");
const qint64 SettingsLimit = 1024 * 1024;  // the largest INI file the program reads

QString withSeparator(const QString& folder)
{
    const QString clean = QDir::cleanPath(folder);
    // cleanPath strips a trailing slash except on the root, so the check avoids turning "/" into
    // "//"; "/opt/k640/" becomes "/opt/k640" and then "/opt/k640/" again.
    return clean.endsWith('/') ? clean : clean + '/';
}

} // namespace

TFileLocations PortableLocations(const QString& folder)
{
    const QString here = withSeparator(folder);
    return {here, here, {here}, here + BackupsName + '/'};
}

TFileLocations ChooseFileLocations(const QString& programFolder, const QString& userFolder,
                                   const QString& userBackupFolder,
                                   const std::function<bool(const QString&)>& writable)
{
    const QString program = withSeparator(programFolder);
    // isFile means a folder that happens to be called SysInfo.Ini does not count as settings.
    const bool holdsSettings = QFileInfo(program + SettingsName).isFile();
    if (holdsSettings && writable(program))
        return PortableLocations(program);
    const QString user = withSeparator(userFolder);
    TFileLocations where{program, user, {user}, withSeparator(userBackupFolder)};
    // A read-only portable copy still ships its files beside the program.
    if (holdsSettings)
        where.DataFolders.append(program);
    where.DataFolders.append(withSeparator(program + QStringLiteral("../share/k640")));
    return where;
}

TFileLocations ProgramFileLocations(const QString& programFolder)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return ChooseFileLocations(programFolder, config + QStringLiteral("/k640"),
                               data + QStringLiteral("/k640/") + BackupsName,
                               [](const QString& folder) { return QFileInfo(folder).isWritable(); });
}

bool PrepareSettingsFile(const TFileLocations& where, QString& reason)
{
    const QString target = where.SettingsFolder + SettingsName;
    if (QFileInfo::exists(target))
        return true;
    for (const QString& folder : where.DataFolders) {
        const QString shipped = folder + SettingsName;
        // In the portable layout the only data folder is the settings folder itself, so this skip
        // leaves nothing to copy there.
        if (folder == where.SettingsFolder || !QFileInfo::exists(shipped))
            continue;
        QByteArray bytes;
        // Only the first shipped copy found is used: if it cannot be read, the function fails
        // without trying later folders, and every reason is given with the path in front.
        if (ReadRegularFile(shipped, SettingsLimit, bytes, reason) != TReadStatus::Read) {
            reason = QDir::toNativeSeparators(shipped) + QStringLiteral(": ") + reason;
            return false;
        }
        if (!QDir().mkpath(where.SettingsFolder)) {
            reason = QDir::toNativeSeparators(where.SettingsFolder) + QStringLiteral(": cannot create the folder");
            return false;
        }
        if (!ReplaceFileContent(target, bytes, reason)) {
            reason = QDir::toNativeSeparators(target) + QStringLiteral(": ") + reason;
            return false;
        }
        return true;
    }
    return true;  // nothing shipped: the built-in settings hold
}

QString FolderHolding(const QStringList& folders, const QString& fileName)
{
    for (const QString& folder : folders)
        if (QFileInfo::exists(folder + fileName))
            return folder;
    // value(0) gives an empty string when the list is empty.
    return folders.value(0);
}

QString LanguageFolder(const TALL& all, const QString& languageName)
{
    // The suffix is matched exactly as ".Ini", as LoadLanguage builds it.
    return FolderHolding(all.DataFolders, languageName + QStringLiteral(".Ini"));
}
