// k640-cli: the command-line companion. Each command lives in its own file; this table is the
// only place that lists them.
#include "cli/CliSession.h"
#include "cli/CheckCommand.h"
#include "cli/DiffCommand.h"
#include "cli/FileCommands.h"
#include "cli/PrintCommand.h"
#include "cli/RadioCommands.h"
#include "cli/StationCommand.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

namespace {

// The order here is the order commands appear in the usage text.
const TCliCommand* const Commands[] = {&DumpCommand, &LoadCommand, &ExportCommand, &ImportCommand,
                                       &PrintCommand, &DiffCommand, &CheckCommand, &PortsCommand,
                                       &ReadCommand, &WriteCommand, &StationCommand};

void PrintUsage(std::FILE* stream)
{
    std::fputs("usage: k640-cli COMMAND ARGUMENTS\n       k640-cli --help | --version\n\ncommands:\n", stream);
    for (const TCliCommand* command : Commands)
        std::fprintf(stream, "  %s %s\n      %s\n", command->Name, command->Synopsis, command->Summary);
    std::fputs("\nA file name of - is standard input where a file is read and standard output where one is\n"
               "written (a codeplug file only into a file or a program, a PDF never).\n", stream);
    std::fputs("\nexit codes: 0 done, 1 usage error, 2 bad input (damaged file, no codeplug, unknown model,\n"
               "CSV or JSON error, a radio model refused or not forced), 3 a file that cannot be read or\n"
               "written (also a full disk), 4 a link failure (port cannot be opened, no answer, timeout,\n"
               "line error, hang-up, a write the radio refused, a transfer stopped by Ctrl+C, SIGTERM or\n"
               "SIGHUP), 5 rows read back by --verify differ from those written, or diff found\n"
               "differences, 6 --verify could not read the written rows back; station: the highest of\n"
               "these among its radios\n",
               stream);
}

// Exact, case-sensitive match against each command's Name; nullptr for an unknown name.
const TCliCommand* FindCommand(const QString& name)
{
    for (const TCliCommand* command : Commands)
        if (name == QLatin1String(command->Name))
            return command;
    return nullptr;
}

// A command that draws gets the graphics of Qt on the offscreen platform, so it runs without a
// display; every other command stays with QtCore.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char* argv[])
{
    // The application does not exist yet, so the command is looked up from the raw first argument
    // in the local encoding.
    const TCliCommand* command = argc > 1 ? FindCommand(QString::fromLocal8Bit(argv[1])) : nullptr;
    bool asksForHelp = false;
    // Starts at 2 to skip the program and command names; any later --help or -h means only usage
    // is printed, which needs no graphics.
    for (int index = 2; index < argc; ++index)
        asksForHelp = asksForHelp || qstrcmp(argv[index], "--help") == 0 || qstrcmp(argv[index], "-h") == 0;
    if (command && command->Draws && !asksForHelp) {
        // Set before the QGuiApplication is made, since the platform is chosen when it is
        // constructed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

int main(int argc, char* argv[])
{
    const std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv);
    // Drops the program name; the rest is the command name followed by its own arguments.
    QStringList arguments = app->arguments().mid(1);
    if (arguments.isEmpty()) {
        // No command at all is a usage error, with the usage on standard error rather than
        // standard output.
        PrintUsage(stderr);
        return ExitUsage;
    }
    const QString name = arguments.takeFirst();
    if (name == QLatin1String("help") || name == QLatin1String("--help") || name == QLatin1String("-h")) {
        // Asked-for help goes to standard output and ends with success.
        PrintUsage(stdout);
        return ExitDone;
    }
    if (name == QLatin1String("--version")) {
        std::printf("k640-cli %s\n", K640_VERSION);
        return ExitDone;
    }
    if (const TCliCommand* command = FindCommand(name)) {
        // "k640-cli read --help": that command's usage, wherever among its arguments.
        if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
            std::printf("usage: k640-cli %s %s\n    %s\n", command->Name, command->Synopsis, command->Summary);
            // A failed flush, as on a full disk or a closed pipe, turns the help into a file
            // error.
            return std::fflush(stdout) == 0 ? ExitDone : ExitFileError;
        }
        // The session starts only for a command that really runs, not for help or an unknown name.
        StartCliSession();
        return command->Run(arguments);
    }
    // An unknown name is reported, followed by the full usage on standard error.
    ReportError(QStringLiteral("unknown command \"%1\"").arg(name));
    PrintUsage(stderr);
    return ExitUsage;
}
