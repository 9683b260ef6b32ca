/*
 * Opens help with the file FindHelpFile picks. A missing file is reported to the user, an HTML
 * guide goes to one TfHelp window kept in a QPointer, and a .chm goes to an external viewer
 * process. The viewer command comes from SetViewerCommand or, when none is set, from the Exec line
 * of the desktop's default handler for the HTML Help MIME type; with neither, OpenUrl takes the
 * file. Open does nothing while a started viewer still runs, so only one viewer is launched at a
 * time.
 */
#include "app/HelpLauncher.h"

#include "app/HelpFile.h"
#include "codeplug/CodeplugState.h"
#include "codeplug/GlobalState.h"
#include "messages/MessageTable.h"
#include "messages/MsgBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace {

const QString HelpMimeType = QStringLiteral("application/vnd.ms-htmlhelp");

// The Exec line of the desktop entry that opens help files, with "%f" for the file.
QStringList desktopHandler()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), HelpMimeType});
    // Two seconds at most: a query that hangs or fails gives an empty command, and the file then
    // goes to OpenUrl.
    if (!query.waitForFinished(2000))
        return {};
    const QString entry = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    if (entry.isEmpty())
        return {};
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.startsWith("Exec="))
            continue;
        QStringList command = QProcess::splitCommand(QString::fromUtf8(line.mid(5)).trimmed());
        // Each file or URL field code becomes %f, other field codes such as %i are dropped, and %f
        // is appended when the line had none.
        for (QString& part : command)
            part.replace(QRegularExpression(QStringLiteral("%[fFuU]")), QStringLiteral("%f"));
        command.removeIf([](const QString& part) { return part.startsWith('%') && part != QLatin1String("%f"); });
        if (!command.contains(QStringLiteral("%f")))
            command.append(QStringLiteral("%f"));
        return command;
    }
    return {};
}

} // namespace

THelpLauncher::THelpLauncher(QWidget* owner)
    : QObject(owner)
    , OpenUrl(&QDesktopServices::openUrl)
    , m_owner(owner)
{
}

THelpLauncher::~THelpLauncher()
{
    delete m_window.data();  // a window without owner is the launcher's
}

bool THelpLauncher::ViewerRunning() const
{
    return m_viewer && m_viewer->state() != QProcess::NotRunning;
}

QStringList THelpLauncher::viewerCommand() const
{
    return m_command.isEmpty() ? desktopHandler() : m_command;
}

bool THelpLauncher::startViewer(const QString& path)
{
    QStringList command = viewerCommand();
    if (command.isEmpty())
        return OpenUrl(QUrl::fromLocalFile(path));
    command.replaceInStrings(QStringLiteral("%f"), path);
    // Reached only when the previous viewer has finished, since Open returns early while it runs,
    // so the old process object can go.
    delete m_viewer;
    m_viewer = new QProcess(this);
    m_viewer->setProgram(command.takeFirst());
    m_viewer->setArguments(command);
    m_viewer->start();
    // Waits up to five seconds for the program to start; false when it cannot be found or started,
    // and Open then tells the user.
    return m_viewer->waitForStarted(5000);
}

void THelpLauncher::Open(const TALL& all)
{
    if (ViewerRunning())
        return;
    const TLanguage& language = theLanguage();
    const THelpFile help = FindHelpFile(all.DataFolders, all.HelpName, all.LanguageName);
    const QString shown = QDir::toNativeSeparators(help.Path);
    if (!help.Found) {
        MsgBox(language.Confirmation, language.HelpMissing.arg(shown), MsgInformation);
        return;
    }
    if (!help.Path.endsWith(QStringLiteral(".chm"), Qt::CaseInsensitive)) {
        if (!m_window)
            m_window = new TfHelp(m_owner);
        m_window->ShowGuide(help.Path);
        return;
    }
    if (!startViewer(help.Path))
        MsgBox(language.Confirmation, language.HelpNotOpened.arg(shown), MsgInformation);
}
