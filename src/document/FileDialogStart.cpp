/*
 * Builds a dialog start from the codeplug's path, or from lastFolder with no proposed name when
 * the codeplug has no file.
 */
#include "document/FileDialogStart.h"

#include <QFileInfo>

TFileDialogStart FileDialogStart(const QString& codeplugFile, const QString& lastFolder, const QString& suffix)
{
    if (codeplugFile.isEmpty())
        return {lastFolder, {}};
    const QFileInfo file(codeplugFile);
    return {file.absolutePath(), suffix.isEmpty() ? QString() : file.completeBaseName() + '.' + suffix};
}
