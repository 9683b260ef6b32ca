/*
 * Builds the shared program state at start-up and saves its settings at shutdown. DataModuleCreate
 * resets the global state, puts the folders from a TFileLocations into it, and then runs the
 * loaders in a fixed order. The language is loaded last. The remaining helpers find the program
 * folder and the file named on the command line.
 */
#include "app/Startup.h"

#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"
#include "locale/LanguageFile.h"
#include "messages/MessageTable.h"
#include "locale/QtTranslations.h"
#include "locale/SysInfo.h"

#include <QCoreApplication>
#include <QDir>

void DataModuleCreate(const QString& appPath)
{
    DataModuleCreate(PortableLocations(appPath));
}

void DataModuleCreate(const TFileLocations& where)
{
    RecreateGlobalState();
    TALL& all = theAll();
    // The folders go into TALL before LoadSysInfo is handed the same object.
    all.AppPath = where.ProgramFolder;
    all.SettingsFolder = where.SettingsFolder;
    all.DataFolders = where.DataFolders;
    all.BackupFolder = where.BackupFolder;
    all.TestOnline = false;
    theFrqList().FillInitial();
    theMacList().FillInitial();
    all.AppTitle = QStringLiteral("K-640");
    ResetSettings(theFun(), theEnMsg());
    LoadSysInfo(all);
    // This runs after LoadSysInfo, so it loads whatever LanguageName the state holds by then.
    UseLanguageInForce();
    all.GridFilling = false;
}

void UseLanguageInForce()
{
    const TALL& all = theAll();
    const QString folder = LanguageFolder(all, all.LanguageName);
    LoadLanguage(theLanguage(), folder, all.LanguageName);
    UseQtTranslations(folder, all.LanguageName);
}

TFileLocations StartupFileLocations()
{
    const TFileLocations where = ProgramFileLocations(ProgramFolder());
    QString ignored;
    PrepareSettingsFile(where, ignored);
    return where;
}

QString CodeplugArgument(const QStringList& arguments)
{
    // {"k640", "a.dat"} gives "a.dat". {"k640", "-platform", "offscreen"} has three entries, and
    // {"k640", "--x"} starts with '-', so both give an empty string.
    if (arguments.size() != 2 || arguments[1].startsWith('-'))
        return {};
    return arguments[1];
}

QString ProgramFolder()
{
    // absolutePath leaves no trailing slash, so adding '/' gives exactly one separator.
    return QDir(QCoreApplication::applicationDirPath()).absolutePath() + '/';
}

bool SaveSettingsAtShutdown(QString* error)
{
    // The user's folder may be missing when nothing was shipped to make the file from.
    QDir().mkpath(theAll().SettingsFolder);
    return SaveSysInfo(theAll(), error);
}
