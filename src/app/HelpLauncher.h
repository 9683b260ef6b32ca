#pragma once
// Help: opens the help file FindHelpFile chooses. A .chm goes to the viewer the desktop names for
// such files, and no second viewer starts while the first one is open; the HTML user guide goes
// to the desktop's browser. When there is no help, or nothing opens it, the user is told.

#include <QObject>
#include <QStringList>
#include <functional>

class QProcess;
class QUrl;
struct TALL;

class THelpLauncher : public QObject {
    Q_OBJECT
public:
    explicit THelpLauncher(QObject* parent = nullptr);

    void Open(const TALL& all);

    // The viewer's command line for .chm files with "%f" for the file; empty asks the desktop
    // which program opens help files. For tests and for users who want a particular viewer.
    void SetViewerCommand(const QStringList& command) { m_command = command; }

    // Hands a file to the desktop; false when nothing could take it. Replaceable for tests.
    std::function<bool(const QUrl&)> OpenUrl;

    bool ViewerRunning() const;

private:
    QStringList viewerCommand() const;
    bool startViewer(const QString& path);

    QStringList m_command;
    QProcess* m_viewer = nullptr;
};
