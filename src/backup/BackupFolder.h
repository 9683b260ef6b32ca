#pragma once
// The backups of radios, kept before a write puts another codeplug into them: one codeplug file
// each in the backup folder, named by the date and time it was taken, the radio's model and the
// port, as 2026-12-13_104500_K-640-UHF_COM3.dat. The names sort by time, hold only letters,
// digits, hyphens and underscores (valid on any file system), and a second backup of the same
// second, model and port is numbered (_2, _3, ...) rather than put over the first.

#include "codeplug/CodeplugFile.h"

#include <QDateTime>
#include <QString>
#include <vector>

class TFrqList;
class TMacList;

struct TBackupEntry {
    QDateTime Time;    // local time, to the second
    QString Model;     // the catalog's name of the model, or the name's model part for another
    QString Port;      // the name's port part: "COM3", "ttyUSB0"
    QString Path;
    int Sequence = 1;  // the n-th backup of its second, model and port

    bool operator==(const TBackupEntry&) const = default;
};

// A model or port as a part of a backup's name: a leading /dev/ dropped, every run of other
// characters than ASCII letters and digits a hyphen, none at either end, at most 40 characters.
QString BackupNamePart(const QString& text);

// The name of the sequence-th backup of this time, model and port.
QString BackupFileName(const QDateTime& time, const QString& model, const QString& port, int sequence);

struct TBackupKept {
    TFileResult Result;
    QString Path;  // where the backup went, when the result is Ok
};

// Keeps a radio's codeplug, read at time through the port of that name, as a new backup in the
// folder, which is made when missing. An existing backup is never replaced. Written as any
// codeplug file is: a failure (a full disk, a folder that cannot be made) leaves no file and
// says why.
TBackupKept KeepBackup(const QString& folder, const QDateTime& time, const TCodeplug& codeplug,
                       const QString& port, const TFrqList& bands);

// Every backup of the folder, newest first; files of other names are no backups and left out.
std::vector<TBackupEntry> ListBackups(const QString& folder, const TMacList& catalog);

// Removes a backup; false with the system's reason when it cannot.
bool DeleteBackup(const TBackupEntry& backup, QString& reason);
