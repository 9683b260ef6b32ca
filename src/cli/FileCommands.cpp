/*
 * Runs four file commands: dump, export, import and load. Each one parses its arguments with a
 * QCommandLineParser built from the shared options below, then reads its input and converts it.
 * The result goes out through WriteOutput or WriteCodeplugArgument, and every failure becomes an
 * exit code. dump and load are the two directions of the JSON document. export writes the channel
 * table as CSV in one of two layouts. import builds a codeplug from a CSV file, starting from a
 * codeplug file or from an empty codeplug of a chosen model and band.
 */
#include "cli/FileCommands.h"

#include "channels/ChannelCsv.h"
#include "channels/ChannelTable.h"
#include "channels/ChannelTextValues.h"
#include "channels/CommonCsv.h"
#include "cli/CodeplugJson.h"
#include "codeplug/ModelCatalog.h"

#include <QCommandLineParser>
#include <cstdio>

namespace {

// Unset, parser.value gives an empty path; export passes that on, and its help text says the
// output then goes to standard output.
const QCommandLineOption OutputOption(QStringLiteral("o"), QStringLiteral("output file"), QStringLiteral("FILE"));
const QCommandLineOption FromOption(QStringLiteral("from"), QStringLiteral("base codeplug"), QStringLiteral("FILE"));
const QCommandLineOption ModelOption(QStringLiteral("model"), QStringLiteral("model name or code"), QStringLiteral("MODEL"));
const QCommandLineOption BandOption(QStringLiteral("band"), QStringLiteral("band text"), QStringLiteral("TEXT"));
// The last argument is the default, so without --format the value is "k640".
const QCommandLineOption FormatOption(QStringLiteral("format"), QStringLiteral("k640 or common"), QStringLiteral("FORMAT"),
                                      QStringLiteral("k640"));
// A switch with no value; only import reads it.
const QCommandLineOption PartialOption(QStringLiteral("partial"),
                                       QStringLiteral("take a common-layout file without the lines it cannot carry"));

int RunDump(const QStringList& arguments)
{
    QCommandLineParser parser;
    // The 1 matches the single FILE.dat that the usage names.
    if (!ParseArguments(parser, DumpCommand, arguments, 1))
        return ExitUsage;
    const TCodeplugFileRead read = ReadCodeplugArgument(parser.positionalArguments()[0]);
    if (!read.Result.Ok())
        return ExitCodeOf(read.Result);
    // A newline is added so the printed document ends with a line break; the empty path is the
    // same one export uses for standard output.
    return WriteOutput(CodeplugJson(read.Codeplug, TChannelTexts::BuiltIn()) + '\n', QString());
}

int RunExport(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({OutputOption, FormatOption});
    if (!ParseArguments(parser, ExportCommand, arguments, 1))
        return ExitUsage;
    const QString format = parser.value(FormatOption);
    // The format is checked before the codeplug is read, so a misspelt format never opens the
    // input.
    if (format != QStringLiteral("k640") && format != QStringLiteral("common"))
        return UsageError(ExportCommand, QStringLiteral("no format \"%1\"; the formats are k640 and common").arg(format));
    const TCodeplugFileRead read = ReadCodeplugArgument(parser.positionalArguments()[0]);
    if (!read.Result.Ok())
        return ExitCodeOf(read.Result);
    // "common" chooses the common layout of codeplug tools; "k640", the only other value that gets
    // here, chooses the program's own layout.
    const QString csv = format == QStringLiteral("common") ? CommonCsv(read.Codeplug.Channels) : ChannelsCsv(read.Codeplug.Channels);
    return WriteOutput(csv.toUtf8(), parser.value(OutputOption));
}

// Each catalog model as "Name (Code)", joined with commas, for the message that refuses an unknown
// --model.
QString ModelList()
{
    QStringList names;
    for (int index = 0; index < theMacList().Count(); ++index)
        names.append(QStringLiteral("%1 (%2)").arg(theMacList().Items(index)->Name, theMacList().Items(index)->Code));
    return names.join(QStringLiteral(", "));
}

// The empty codeplug of the chosen model and band, or of the first catalog model with its default
// band; nothing after a usage error.
std::optional<TCodeplug> StartFromModel(const QCommandLineParser& parser)
{
    // Without --model the first catalog model is used, together with its default band.
    const TMacType* model = theMacList().Items(0);
    if (parser.isSet(ModelOption)) {
        const QString name = parser.value(ModelOption);
        // The name is tried before the code, so a value that is one model's name and another's
        // code chooses the model with that name.
        model = theMacList().FindByName(name);
        if (!model)
            model = theMacList().FindByCode(name);
        if (!model) {
            UsageError(ImportCommand, QStringLiteral("no model \"%1\"; the models are %2").arg(name, ModelList()));
            return std::nullopt;
        }
    }
    QString band = model->DefaultBand;
    if (parser.isSet(BandOption)) {
        const QString wanted = parser.value(BandOption);
        // OfferedBand gives an empty text when the model does not offer the band asked for, which
        // is the test on the next line.
        band = model->OfferedBand(wanted);
        if (band.isEmpty()) {
            UsageError(ImportCommand, QStringLiteral("%1 has no band \"%2\"; its bands are %3")
                                          .arg(model->Name, wanted, model->Bands.join(QStringLiteral(", "))));
            return std::nullopt;
        }
    }
    return EmptyCodeplug(*model, band);
}

// The channels of a common-layout file. What the channels do not keep is a note; any other loss
// refuses the file unless partial, and is named line by line on standard error either way.
std::optional<std::vector<std::optional<TChannel>>> TakeCommonCsv(const QString& csv, const QString& path,
                                                                   const TChannelLimits& limits, bool partial)
{
    // Notes are only printed. Losses are printed too, and are marked "(line left out)" when
    // partial is set.
    const TCommonImport import = ReadCommonCsv(csv, limits);
    for (const QString& note : import.Notes)
        std::fprintf(stderr, "%s: note: %s\n", qUtf8Printable(path), qUtf8Printable(note));
    for (const TCsvError& loss : import.Losses)
        std::fprintf(stderr, "%s%s\n", qUtf8Printable(FormatCsvError(path, loss)),
                     partial ? " (line left out)" : "");
    // Without partial, any loss refuses the whole file. With partial, the channels returned lack
    // the lines that were lost.
    if (!import.Losses.empty() && !partial) {
        std::fprintf(stderr, "%s: not imported; --partial takes the other lines\n", qUtf8Printable(path));
        return std::nullopt;
    }
    return import.Channels;
}

int RunImport(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({OutputOption, FromOption, ModelOption, BandOption, PartialOption});
    if (!ParseArguments(parser, ImportCommand, arguments, 1))
        return ExitUsage;
    // import always writes a codeplug file, so -o is required; standard output is never assumed.
    if (!parser.isSet(OutputOption))
        return UsageError(ImportCommand, QStringLiteral("import needs an output file: -o OUT.dat"));
    // A base file brings its own model and band, so combining it with --model or --band is refused
    // rather than one silently winning.
    if (parser.isSet(FromOption) && (parser.isSet(ModelOption) || parser.isSet(BandOption)))
        return UsageError(ImportCommand, QStringLiteral("--from takes model and band from its file; drop --model and --band"));
    // A band is only checked against a model, so --band alone is refused.
    if (parser.isSet(BandOption) && !parser.isSet(ModelOption))
        return UsageError(ImportCommand, QStringLiteral("--band needs --model"));

    const QString csvPath = parser.positionalArguments()[0];
    // The CSV is read before the base codeplug, so a missing CSV fails before the --from file is
    // opened.
    const std::optional<QString> csv = ReadTextFile(csvPath);
    if (!csv)
        return ExitFileError;
    // Filled by one of the two branches below; the third branch returns after StartFromModel has
    // already reported the usage error.
    TCodeplug codeplug;
    if (parser.isSet(FromOption)) {
        const TCodeplugFileRead base = ReadCodeplugArgument(parser.value(FromOption));
        if (!base.Result.Ok())
            return ExitCodeOf(base.Result);
        codeplug = base.Codeplug;
    } else if (const std::optional<TCodeplug> started = StartFromModel(parser)) {
        codeplug = *started;
    } else {
        return ExitUsage;
    }

    // The layout is detected from the file's content, not from its extension or from --format.
    if (IsCommonCsv(*csv)) {
        const std::optional<std::vector<std::optional<TChannel>>> channels =
            TakeCommonCsv(*csv, csvPath, codeplug.Model->ChannelLimits(), parser.isSet(PartialOption));
        if (!channels)
            return ExitBadInput;
        // Only the channels are replaced; the settings and message of a --from base are kept as
        // they were.
        codeplug.Channels = *channels;
    } else {
        // The own layout has no partial mode: any error below refuses the file.
        const TChannelImport import = ReadChannelCsv(*csv, codeplug.Model->ChannelLimits(), TChannelTexts::BuiltIn());
        for (const TCsvError& error : import.Errors)
            std::fprintf(stderr, "%s\n", qUtf8Printable(FormatCsvError(InputName(csvPath), error)));
        if (!import.Errors.empty())
            return ExitBadInput;
        codeplug.Channels = import.Channels;
    }
    // The output is written only after every check has passed, so any earlier failure leaves the
    // output file untouched.
    return ExitCodeOf(WriteCodeplugArgument(parser.value(OutputOption), codeplug));
}

int RunLoad(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOption(OutputOption);
    if (!ParseArguments(parser, LoadCommand, arguments, 1))
        return ExitUsage;
    if (!parser.isSet(OutputOption))
        return UsageError(LoadCommand, QStringLiteral("load needs an output file: -o OUT.dat"));

    const QString jsonPath = parser.positionalArguments()[0];
    const std::optional<QByteArray> json = ReadWholeFile(jsonPath);
    if (!json)
        return ExitFileError;
    // Read with the same built-in texts, catalog and band list that dump and diff use, so a dumped
    // document loads back.
    const TCodeplugJsonRead document = ReadCodeplugJson(*json, TChannelTexts::BuiltIn(), theMacList(), theFrqList());
    // All faults are printed before refusing, each prefixed with the input's name.
    for (const QString& fault : document.Faults)
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(InputName(jsonPath)), qUtf8Printable(fault));
    if (!document.Faults.isEmpty())
        return ExitBadInput;

    return ExitCodeOf(WriteCodeplugArgument(parser.value(OutputOption), document.Codeplug));
}

} // namespace

// Each entry holds the command's name, its usage, its one-line help and the function that runs it.
const TCliCommand DumpCommand{"dump", "FILE.dat", "the whole codeplug as JSON on standard output", RunDump};
const TCliCommand ExportCommand{"export", "FILE.dat [-o FILE.csv] [--format k640|common]",
                                "the channel table as CSV, in our layout or the common layout of codeplug tools "
                                "(on standard output without -o)",
                                RunExport};
const TCliCommand LoadCommand{"load", "CODEPLUG.json -o OUT.dat",
                              "a codeplug built from the JSON document that dump prints", RunLoad};
const TCliCommand ImportCommand{"import",
                                "FILE.csv -o OUT.dat [--from BASE.dat | --model NAME-or-CODE [--band TEXT]] [--partial]",
                                "a codeplug with the channels of the CSV file, in either layout", RunImport};
