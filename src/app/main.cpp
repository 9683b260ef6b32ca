#include "app/Artwork.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "locale/MessageBoxPresenter.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("K-640"));
    // Qt's own file dialog speaks the language chosen in the program; the desktop's speaks the
    // desktop's.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Lets the desktop match the window with the installed desktop entry and its icon.
    app.setDesktopFileName(QStringLiteral("org.k640.k640"));
    // Every window and the About box show the program's icon.
    QApplication::setWindowIcon(ApplicationIcon());
    const TMessageBoxPresenter messageBoxes;
    DataModuleCreate(StartupFileLocations());
    TfMainFrm window;
    // As it was left; the first time maximised. Without a window manager a maximised window keeps
    // its size: give it the screen first.
    if (window.RestoreGeometry()) {
        window.show();
    } else {
        window.setGeometry(window.screen()->availableGeometry());
        window.showMaximized();
    }
    const QString file = CodeplugArgument(app.arguments());
    if (!file.isEmpty())
        QTimer::singleShot(0, &window, [&window, file] { window.OpenCodeplugFile(file); });
    return app.exec();
}
