/*
 * Two paths share the same check. The check command prints every finding on standard output and
 * turns the levels into its exit code. CheckBeforeWrite, used by write and station, reports only
 * errors and warnings, each prefixed by the file path. Both word their findings in the built-in
 * texts.
 */
#include "cli/CheckCommand.h"

#include "check/CodeplugCheck.h"
#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"

#include <QCommandLineParser>
#include <cstdio>

namespace {

const QCommandLineOption NarrowbandOption(QStringLiteral("narrowband"),
                                          QStringLiteral("warn of wide channels, as the setting Narrowband Only does"));

int RunCheck(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOption(NarrowbandOption);
    if (!ParseArguments(parser, CheckCommand, arguments, 1))
        return ExitUsage;
    const TCodeplugFileRead opened = ReadCodeplugFile(parser.positionalArguments()[0], theMacList(), theFrqList());
    if (!opened.Result.Ok())
        return ExitCodeOf(opened.Result);

    const TCompareTexts texts = BuiltInCompareTexts();
    const std::vector<TCheckFinding> findings =
        CheckCodeplug(opened.Codeplug, texts, {theAll().NarrowbandOnly || parser.isSet(NarrowbandOption)});
    for (const TCheckFinding& finding : findings)
        std::printf("%s\n", qUtf8Printable(FindingLine(finding, texts.Messages)));
    if (findings.empty())
        std::printf("%s\n", qUtf8Printable(texts.Messages.CheckClean));
    // A failed flush of the printed findings counts as a file error before the levels decide the
    // exit code.
    if (std::fflush(stdout) != 0)
        return ExitFileError;
    if (CountOf(findings, TCheckLevel::Error) > 0)
        return ExitBadInput;
    // Errors outweigh warnings: any error gives ExitBadInput, and warnings alone give
    // ExitCheckWarnings.
    return CountOf(findings, TCheckLevel::Warning) > 0 ? ExitCheckWarnings : ExitDone;
}

} // namespace

int CheckBeforeWrite(const TCodeplug& codeplug, const QString& path)
{
    const TCompareTexts texts = BuiltInCompareTexts();
    const std::vector<TCheckFinding> findings = CheckCodeplug(codeplug, texts, {theAll().NarrowbandOnly});
    for (const TCheckFinding& finding : findings)
        if (finding.Level != TCheckLevel::Note)
            ReportError(QStringLiteral("%1: %2").arg(path, FindingLine(finding, texts.Messages)));
    if (CountOf(findings, TCheckLevel::Error) == 0)
        return ExitDone;
    ReportError(QStringLiteral("nothing was written: %1 has errors").arg(path));
    return ExitBadInput;
}

const TCliCommand CheckCommand{"check", "FILE.dat [--narrowband]",
                               "check a codeplug before it goes into radios, a finding per line; exit 2 with errors, "
                               "6 with warnings only",
                               RunCheck};
