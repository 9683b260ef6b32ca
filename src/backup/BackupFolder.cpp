/*
 * Turns a radio's codeplug into a backup file and reads the folder back again. BackupNamePart
 * reduces a model or port to a safe name part. BackupFileName joins time, parts and sequence, and
 * KeepBackup tries sequences until it finds a name not yet taken. ListBackups parses the names
 * back with the same pattern, maps each model part to a catalog name, and sorts newest first.
 */
#include "backup/BackupFolder.h"

#include "codeplug/ModelCatalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

// The limit is applied before trailing hyphens are chopped, so a part can end up shorter than 40.
constexpr qsizetype NamePartLimit = 40;
const QString TimeFormat = QStringLiteral("yyyy-MM-dd_HHmmss");
const QString Suffix = QStringLiteral(".dat");
const QString DevicePrefix = QStringLiteral("/dev/");

// date_time_model_port[_sequence].dat; the parts hold no underscore, so they split plainly.
const QRegularExpression BackupName(
    QStringLiteral(R"(^(\d{4}-\d{2}-\d{2}_\d{6})_([A-Za-z0-9-]+)_([A-Za-z0-9-]+)(?:_([1-9]\d{0,5}))?\.dat$)"));

// Reverses BackupNamePart as far as it can: the first catalog name whose part matches wins. A part
// that matches no name comes back unchanged.
QString ModelNamed(const TMacList& catalog, const QString& part)
{
    QStringList names;
    catalog.FillNames(names);
    for (const QString& name : names)
        if (BackupNamePart(name) == part)
            return name;
    return part;
}

} // namespace

QString BackupNamePart(const QString& text)
{
    const QString name = text.startsWith(DevicePrefix) ? text.mid(DevicePrefix.size()) : text;
    QString part;
    // Example: "K 640 (UHF)" gives K, '-', 640, '-', then nothing for '(' because a hyphen already
    // ends the part, then UHF and '-', which is "K-640-UHF-". The chop below makes it "K-640-UHF".
    // Leading separators and non-ASCII letters add no letters.
    for (const QChar c : name) {
        if (c.unicode() < 128 && c.isLetterOrNumber())
            part += c;
        else if (!part.isEmpty() && !part.endsWith('-'))
            part += '-';
    }
    part.truncate(NamePartLimit);
    while (part.endsWith('-'))
        part.chop(1);
    return part.isEmpty() ? QStringLiteral("unknown") : part;
}

QString BackupFileName(const QDateTime& time, const QString& model, const QString& port, int sequence)
{
    QString name = time.toString(TimeFormat) + '_' + BackupNamePart(model) + '_' + BackupNamePart(port);
    // The first backup has no sequence suffix. The second is "_2".
    if (sequence > 1)
        name += '_' + QString::number(sequence);
    return name + Suffix;
}

TBackupKept KeepBackup(const QString& folder, const QDateTime& time, const TCodeplug& codeplug,
                       const QString& port, const TFrqList& bands)
{
    // A codeplug without a model gives an empty string, which becomes "unknown".
    const QString model = codeplug.Model ? codeplug.Model->Name : QString();
    // A folder that cannot be made fails the write below, which says why.
    QDir().mkpath(folder);
    const QDir here(folder);
    int sequence = 1;
    // With ..._COM3.dat and ..._COM3_2.dat present, the loop stops at 3.
    while (QFileInfo::exists(here.filePath(BackupFileName(time, model, port, sequence))))
        ++sequence;
    const QString path = here.filePath(BackupFileName(time, model, port, sequence));
    const TFileResult result = WriteCodeplugFile(path, codeplug, bands);
    return {result, result.Ok() ? path : QString()};
}

std::vector<TBackupEntry> ListBackups(const QString& folder, const TMacList& catalog)
{
    std::vector<TBackupEntry> backups;
    const QDir here(folder);
    // "*.dat" is only a first sieve: the pattern and the date check below drop the rest.
    for (const QString& name : here.entryList({QStringLiteral("*") + Suffix}, QDir::Files)) {
        const QRegularExpressionMatch match = BackupName.match(name);
        if (!match.hasMatch())
            continue;
        const QDateTime time = QDateTime::fromString(match.captured(1), TimeFormat);
        if (!time.isValid())
            continue;
        // The suffix is at most six digits, so toInt cannot overflow.
        const int sequence = match.captured(4).isEmpty() ? 1 : match.captured(4).toInt();
        backups.push_back({time, ModelNamed(catalog, match.captured(2)), match.captured(3), here.filePath(name),
                           sequence});
    }
    // Newer times come first, then higher sequences. The path breaks any remaining tie, so the
    // order is fixed.
    std::sort(backups.begin(), backups.end(), [](const TBackupEntry& a, const TBackupEntry& b) {
        if (a.Time != b.Time)
            return a.Time > b.Time;
        if (a.Sequence != b.Sequence)
            return a.Sequence > b.Sequence;
        return a.Path < b.Path;
    });
    return backups;
}

bool DeleteBackup(const TBackupEntry& backup, QString& reason)
{
    QFile file(backup.Path);
    if (file.remove())
        return true;
    reason = file.errorString();
    return false;
}
