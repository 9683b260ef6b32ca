#include "app/HelpFile.h"

#include "locale/FileLocations.h"

#include <QFileInfo>

namespace {

const QString FallbackLanguage = QStringLiteral("English");

QString guideName(const QString& languageName)
{
    return QStringLiteral("help/") + languageName + QStringLiteral(".html");
}

// The first of the folders holding the file, or nothing.
THelpFile firstHolding(const QStringList& folders, const QString& name)
{
    const QString path = FolderHolding(folders, name) + name;
    return {path, QFileInfo(path).isFile()};
}

} // namespace

THelpFile FindHelpFile(const QStringList& dataFolders, const QString& helpName, const QString& languageName)
{
    for (const QString& name : {helpName + '_' + languageName + QStringLiteral(".chm"), guideName(languageName),
                                guideName(FallbackLanguage)}) {
        const THelpFile file = firstHolding(dataFolders, name);
        if (file.Found)
            return file;
    }
    // The shipped files are in the last folder searched: the guide belongs there.
    return {dataFolders.value(dataFolders.size() - 1) + guideName(languageName), false};
}
