#pragma once
// Where a file dialog starts, as desktop editors do it: beside the codeplug's file, proposing its
// name for what is made from it.

#include <QString>

struct TFileDialogStart {
    QString Folder;  // empty: the dialog's own choice
    QString Name;    // the file name proposed, empty for none
};

// The folder of the codeplug's file, or lastFolder (the folder of the file last used) when the
// codeplug has none; with a suffix and a file, the codeplug's name with that suffix ("b.dat"
// proposes "b.csv" for an export).
TFileDialogStart FileDialogStart(const QString& codeplugFile, const QString& lastFolder, const QString& suffix);
