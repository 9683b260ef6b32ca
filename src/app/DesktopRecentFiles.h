#pragma once
// The desktop's list of recently used files ($XDG_DATA_HOME/recently-used.xbel, the freedesktop
// bookmark format), which file choosers and menus of every program on the desktop share.

#include <QDateTime>
#include <QString>

// The type of a codeplug file, as the shared MIME database installed with the program names it.
inline const QString CodeplugMimeType = QStringLiteral("application/x-k640-codeplug");

enum class TRecentListOutcome {
    Added,      // the file is in the list, with the time given
    LeftAlone,  // the list could not be read or is no bookmark list: it stays as it was
    NotWritten, // the list could not be written: it stays as it was
};

// Where the desktop keeps the list: recently-used.xbel in the user's data folder.
QString DesktopRecentFilesPath();

// Puts the codeplug file into the list at listPath, used at time now. The file gets one entry:
// a file already listed keeps the time it was first added and every other program's use of it,
// and takes now as its last use. Every other entry of the list is kept. A list that does not yet
// exist (or is empty) is made.
TRecentListOutcome AddDesktopRecentFile(const QString& listPath, const QString& file, const QDateTime& now);
