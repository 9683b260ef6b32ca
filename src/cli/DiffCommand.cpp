/*
 * Compares two codeplugs named on the command line and prints what differs between them. RunDiff
 * has ParseSources split the arguments into exactly two sources in the order typed, each a file
 * path or a radio port. ReadSource loads each one: a file goes through the JSON reader or the .dat
 * decoder, and a radio goes through an unattended read transfer. Every read yields either a
 * codeplug or an exit code, and the first exit code ends the command before anything is compared.
 * The differences go to standard output one per line, and the exit code tells whether there were
 * any.
 */
#include "cli/DiffCommand.h"

#include "cli/CodeplugJson.h"
#include "cli/RadioCommands.h"
#include "codeplug/ModelCatalog.h"
#include "compare/CodeplugCompare.h"
#include "radio/QtSerialLink.h"
#include "radio/ReadTransfer.h"

#include <cstdio>
#include <variant>

namespace {

// One side of the comparison, in the order the arguments name them.
struct TRadioSource {
    // Kept as typed; PortArgument turns it into a link port only when ReadRadioSource opens the
    // radio.
    QString Port;
};
using TSource = std::variant<QString, TRadioSource>;  // a file's path or a radio

// The sources in the order given: "--port P" or "--port=P" names a radio, any other argument a
// file. QCommandLineParser would lose the order of a port among the files.
std::optional<std::vector<TSource>> ParseSources(const QStringList& arguments)
{
    std::vector<TSource> sources;
    const QString portOption = QStringLiteral("--port");
    // The index is also advanced inside the loop, so the value after a bare "--port" is taken as
    // its port and is never read again as a file.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == portOption) {
            // "--port" as the last argument, or followed by an empty one, is refused; for example
            // "diff a.dat --port" stops here.
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                UsageError(DiffCommand, QStringLiteral("--port needs a port name or device path"));
                return std::nullopt;
            }
            sources.push_back(TRadioSource{arguments[++i]});
        } else if (argument.startsWith(portOption + QLatin1Char('='))) {
            // mid skips the six characters of "--port" and the "=", so "--port=COM3" gives "COM3"
            // and "--port=" gives an empty port.
            const QString port = argument.mid(portOption.size() + 1);
            if (port.isEmpty()) {
                UsageError(DiffCommand, QStringLiteral("--port needs a port name or device path"));
                return std::nullopt;
            }
            sources.push_back(TRadioSource{port});
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            UsageError(DiffCommand, QStringLiteral("unknown option %1").arg(argument));
            return std::nullopt;
        } else {
            sources.push_back(argument);
        }
    }
    // Counted only after every argument is taken, so one source and three sources are both refused
    // with the same message.
    if (sources.size() != 2) {
        UsageError(DiffCommand, QStringLiteral("diff compares two codeplugs: files, JSON documents or --port NAME-or-PATH"));
        return std::nullopt;
    }
    // A radio source has no path, so get_if gives null and it never counts as standard input.
    const auto fromInput = [](const TSource& source) {
        const QString* path = std::get_if<QString>(&source);
        return path && IsStandardStream(*path);
    };
    if (fromInput(sources[0]) && fromInput(sources[1])) {
        UsageError(DiffCommand, QStringLiteral("only one side can come from standard input (-)"));
        return std::nullopt;
    }
    return sources;
}

// A .dat file, or a JSON document when its first character that is no blank is "{".
std::variant<TCodeplug, int> ReadFileSource(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes)
        return ExitFileError;
    // trimmed drops leading blanks, so a file starting with a newline and then "{" is still read
    // as JSON; anything else is decoded as a .dat file.
    if (bytes->trimmed().startsWith('{')) {
        const TCodeplugJsonRead document = ReadCodeplugJson(*bytes, TChannelTexts::BuiltIn(), theMacList(), theFrqList());
        // Every fault is printed, prefixed with the input's name, before the file is refused, so
        // all of them show at once.
        for (const QString& fault : document.Faults)
            std::fprintf(stderr, "%s: %s\n", qUtf8Printable(InputName(path)), qUtf8Printable(fault));
        if (!document.Faults.isEmpty())
            return ExitBadInput;
        return document.Codeplug;
    }
    const TCodeplugFileRead opened =
        DecodeCodeplugFile(*bytes, InputName(path), theMacList(), theFrqList());
    if (!opened.Result.Ok())
        return ExitCodeOf(opened.Result);
    return opened.Codeplug;
}

std::variant<TCodeplug, int> ReadRadioSource(const TRadioSource& radio)
{
    TReadTransfer transfer(std::make_unique<TQtSerialLink>(), PortArgument(radio.Port), theMacList(), theFrqList());
    const TTransferOutcome outcome = RunTransfer(transfer.Link(), false, "reading");
    if (outcome != TTransferOutcome::Done)
        return ExitCodeOf(outcome);
    return transfer.Codeplug();
}

std::variant<TCodeplug, int> ReadSource(const TSource& source)
{
    if (const auto* radio = std::get_if<TRadioSource>(&source))
        return ReadRadioSource(*radio);
    return ReadFileSource(std::get<QString>(source));
}

int RunDiff(const QStringList& arguments)
{
    const std::optional<std::vector<TSource>> sources = ParseSources(arguments);
    if (!sources)
        return ExitUsage;
    std::vector<TCodeplug> codeplugs;
    for (const TSource& source : *sources) {
        // The sources are read in order and the first failure returns at once, so when the first
        // side fails the second, even a radio, is never read.
        std::variant<TCodeplug, int> read = ReadSource(source);
        if (const int* code = std::get_if<int>(&read))
            return *code;
        codeplugs.push_back(std::move(std::get<TCodeplug>(read)));
    }

    const TCompareTexts texts = BuiltInCompareTexts();
    // codeplugs holds exactly two here: ParseSources guarantees two sources and every failed read
    // has already returned.
    const std::vector<TCodeplugDifference> differences = CompareCodeplugs(codeplugs[0], codeplugs[1], texts);
    for (const TCodeplugDifference& difference : differences)
        std::printf("%s\n", qUtf8Printable(DifferenceLine(difference, texts)));
    // A failed flush of standard output, such as a closed pipe, becomes ExitFileError instead of a
    // result that looks complete.
    if (std::fflush(stdout) != 0)
        return ExitFileError;
    // No differences gives ExitDone; any difference gives ExitVerifyMismatch, the exit code the
    // help text promises.
    return differences.empty() ? ExitDone : ExitVerifyMismatch;
}

} // namespace

const TCliCommand DiffCommand{"diff", "A B (each FILE.dat, FILE.json as dump prints it, or --port NAME-or-PATH)",
                              "print what differs between two codeplugs, one difference per line; exit 5 when they differ",
                              RunDiff};
