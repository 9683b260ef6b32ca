/*
 * Runs the print command, which renders a codeplug file as a PDF report. RunPrint first insists
 * that --pdf names a real file rather than standard output. It then settles the language: the one
 * of the settings, or a --language value checked against the language list. Only after that does
 * it read the codeplug and build the report with LanguageFileReport. ReportPdf's bytes are then
 * written to the named file.
 */
#include "cli/PrintCommand.h"

#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"
#include "locale/FileLocations.h"
#include "locale/SysInfo.h"
#include "print/LanguageFileReport.h"
#include "print/ReportPainter.h"

#include <QCommandLineParser>
#include <QDateTime>

namespace {

const QCommandLineOption PdfOption(QStringLiteral("pdf"), QStringLiteral("output PDF file"), QStringLiteral("FILE"));
const QCommandLineOption LanguageOption(QStringLiteral("language"), QStringLiteral("language file name"),
                                        QStringLiteral("NAME"));

int RunPrint(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({PdfOption, LanguageOption});
    if (!ParseArguments(parser, PrintCommand, arguments, 1))
        return ExitUsage;
    // An empty --pdf value is refused the same way as a missing one.
    if (!parser.isSet(PdfOption) || parser.value(PdfOption).isEmpty())
        return UsageError(PrintCommand, QStringLiteral("print needs an output file: --pdf OUT.pdf"));
    // A PDF on standard output is refused, even though WriteOutput takes the standard stream for
    // other commands.
    if (IsStandardStream(parser.value(PdfOption)))
        return UsageError(PrintCommand, QStringLiteral("a PDF is no use on standard output; name a file: --pdf OUT.pdf"));

    // The language in force, or the one named: it must be one of the language list.
    const TALL& all = theAll();
    // The default is the language named in the global settings.
    QString language = all.LanguageName;
    if (parser.isSet(LanguageOption)) {
        QStringList displayNames;
        QStringList fileNames;
        GetLanguageList(all, displayNames, fileNames);
        language = parser.value(LanguageOption);
        // The value is matched against the language file names, not the display names; an empty
        // value is refused before the lookup.
        if (language.isEmpty() || !fileNames.contains(language))
            return UsageError(PrintCommand, QStringLiteral("no language \"%1\"; the languages are %2")
                                                .arg(language, fileNames.join(QStringLiteral(", "))));
    }

    // The codeplug is read only after every argument has been checked, so a usage error never
    // opens the file.
    const TCodeplugFileRead read = ReadCodeplugArgument(parser.positionalArguments()[0]);
    if (!read.Result.Ok())
        return ExitCodeOf(read.Result);
    const TPrintData report =
        LanguageFileReport(read.Codeplug, all.AppTitle, LanguageFolder(all, language), language);
    // The report is given the current time along with its data.
    return WriteOutput(ReportPdf(report, QDateTime::currentDateTime()), parser.value(PdfOption));
}

} // namespace

const TCliCommand PrintCommand{"print", "CODEPLUG.dat --pdf OUT.pdf [--language NAME]",
                               "the printout of the codeplug as a PDF file, in the language named "
                               "(default: the one of the settings file)",
                               RunPrint, true};
