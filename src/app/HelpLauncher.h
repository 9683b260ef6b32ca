#pragma once
// Help: opens the help file FindHelpFile chooses. A .chm goes to the viewer the desktop names for
// such files, and no second viewer starts while the first one is open; the HTML user guide shows
// in the program's help window, one for the program. When there is no help, or nothing opens
// the .chm, the user is told.

#include "app/HelpWindow.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QProcess;
class QUrl;
class QWidget;
struct TALL;

class THelpLauncher : public QObject {
    Q_OBJECT
public:
    // The help window belongs to the owner's window.
    explicit THelpLauncher(QWidget* owner = nullptr);
    ~THelpLauncher() override;

    void Open(const TALL& all);

    // The viewer's command line for .chm files with "%f" for the file; empty asks the desktop
    // which program opens help files. For tests and for users who want a particular viewer.
    void SetViewerCommand(const QStringList& command) { m_command = command; }

    // Hands a .chm to the desktop when no viewer is named for it; false when nothing could take
    // it. Replaceable for tests.
    std::function<bool(const QUrl&)> OpenUrl;

    bool ViewerRunning() const;
    // The help window, once the guide has been shown.
    TfHelp* Window() const { return m_window; }

private:
    QStringList viewerCommand() const;
    bool startViewer(const QString& path);

    QStringList m_command;
    QProcess* m_viewer = nullptr;
    QWidget* m_owner;
    QPointer<TfHelp> m_window;
};
