#include "app/Artwork.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "locale/MessageBoxPresenter.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// --help and --version are answered before any window is made, so they work without a display.
std::optional<int> AnswerWithoutWindow(int argc, char* argv[])
{
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument(argv[index]);
        if (argument == "--help" || argument == "-h") {
            std::fputs("usage: k640 [FILE.dat]\n"
                       "  Starts the programming software; with FILE.dat it opens that codeplug file.\n\n"
                       "options:\n"
                       "  -h, --help     this text\n"
                       "  --version      the program's version\n"
                       "  Qt's own options are taken too, for example -platform offscreen.\n\n"
                       "The command-line companion k640-cli reads, writes, compares and prints\n"
                       "codeplugs without a window: k640-cli --help.\n",
                       stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (argument == "--version") {
            std::printf("k640 %s\n", K640_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> answered = AnswerWithoutWindow(argc, argv))
        return *answered;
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
