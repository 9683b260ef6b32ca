/*
 * Runs the station command, which writes one codeplug into radio after radio on one or more ports.
 * RunStation turns the options into TStationSettings through SettingsOf, then reads and checks the
 * codeplug and hands everything to TStation. It then runs an event loop until the station reports
 * that it has finished. TStationConsole follows the station, giving the closing summary and the
 * final exit code. TStopSignals makes the first stop request stop taking new radios, and any later
 * request end the radios under way.
 */
#include "cli/StationCommand.h"

#include "cli/CheckCommand.h"
#include "cli/RadioCommands.h"
#include "cli/StationConsole.h"
#include "cli/StopSignals.h"
#include "codeplug/CodeplugFile.h"
#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"
#include "radio/QtSerialLink.h"
#include "station/Station.h"

#include <QCommandLineParser>
#include <QEventLoop>
#include <QFileInfo>
#include <optional>
#include <variant>

namespace {

const QCommandLineOption PortOption(QStringLiteral("port"), QStringLiteral("a port of the station (repeat for more)"),
                                    QStringLiteral("NAME-or-PATH"));
const QCommandLineOption LogOption(QStringLiteral("log"), QStringLiteral("the per-radio log"), QStringLiteral("FILE.csv"));
const QCommandLineOption CountOption(QStringLiteral("count"), QStringLiteral("end after this many radios"),
                                     QStringLiteral("N"));
const QCommandLineOption NoVerifyOption(QStringLiteral("no-verify"), QStringLiteral("do not read the radios back"));
const QCommandLineOption ForceOption(QStringLiteral("force"), QStringLiteral("write radios of another model"));
const QCommandLineOption NumberOption(QStringLiteral("number"), QStringLiteral("a message line with a running number"),
                                      QStringLiteral("TEMPLATE"));
const QCommandLineOption NumberLineOption(QStringLiteral("number-line"), QStringLiteral("the message line it replaces"),
                                          QStringLiteral("1|2"));
const QCommandLineOption NumberFromOption(QStringLiteral("number-from"), QStringLiteral("the first number"),
                                          QStringLiteral("N"));
const QCommandLineOption OperatorOption(QStringLiteral("operator"), QStringLiteral("the operator's name for the log"),
                                        QStringLiteral("NAME"));

// Each text completes the message "the template "X" …" that SettingsOf prints.
QString NumberingFault(TNumberingFault fault)
{
    switch (fault) {
    case TNumberingFault::NoNumberRun: return QStringLiteral("has no # for the number");
    case TNumberingFault::TwoNumberRuns: return QStringLiteral("has # in more than one place");
    case TNumberingFault::NotMessageText: return QStringLiteral("holds a character a message line cannot show");
    case TNumberingFault::TooLong: return QStringLiteral("is longer than a message line");
    case TNumberingFault::StartDoesNotFit: return QStringLiteral("has too few # for the first number");
    // None is not a fault, so it gives an empty text.
    case TNumberingFault::None: break;
    }
    return {};
}

// A whole number of at least the least; nothing otherwise.
std::optional<int> NumberArgument(const QString& text, int least)
{
    bool ok = false;
    // toInt fails on non-digits and on values beyond int. With least 0, "-1" is refused, and so is
    // "abc".
    const int number = text.toInt(&ok);
    return ok && number >= least ? std::optional<int>(number) : std::nullopt;
}

// The settings of the arguments; on a fault reports it and gives the exit code instead.
std::variant<TStationSettings, int> SettingsOf(const QCommandLineParser& parser)
{
    TStationSettings settings;
    // At least one --port is required before anything else is checked.
    if (!parser.isSet(PortOption))
        return UsageError(StationCommand, QStringLiteral("station needs at least one port: --port NAME-or-PATH"));
    // Every --port value is kept in order, duplicates included; Start reports a repeated port as
    // PortTwice.
    for (const QString& port : parser.values(PortOption))
        settings.Ports.push_back(PortArgument(port));
    if (parser.isSet(CountOption)) {
        const std::optional<int> count = NumberArgument(parser.value(CountOption), 1);
        if (!count)
            return UsageError(StationCommand, QStringLiteral("--count takes a number of radios from 1 on"));
        settings.Count = *count;
    }
    // --number-line and --number-from alone are refused; they only mean something alongside a
    // template.
    if (!parser.isSet(NumberOption) && (parser.isSet(NumberLineOption) || parser.isSet(NumberFromOption)))
        return UsageError(StationCommand, QStringLiteral("--number-line and --number-from go with --number TEMPLATE"));
    if (parser.isSet(NumberOption)) {
        const QString line = parser.value(NumberLineOption);
        if (parser.isSet(NumberLineOption) && line != u'1' && line != u'2')
            return UsageError(StationCommand, QStringLiteral("--number-line is 1 or 2"));
        const std::optional<int> first =
            parser.isSet(NumberFromOption) ? NumberArgument(parser.value(NumberFromOption), 0) : 1;
        if (!first)
            return UsageError(StationCommand, QStringLiteral("--number-from takes a number from 0 on"));
        const QString pattern = parser.value(NumberOption);
        // Only "2" picks the second message line; "1" or an empty value picks the first.
        const TNumberingParse numbering = ParseRadioNumbering(pattern, line == u'2' ? 2 : 1, *first);
        if (!numbering.Numbering)
            return UsageError(StationCommand,
                              QStringLiteral("the template \"%1\" %2").arg(pattern, NumberingFault(numbering.Fault)));
        settings.Numbering = numbering.Numbering;
        settings.FirstNumber = *first;
    }
    // Verifying is on unless --no-verify is given. An unset operator or log gives an empty text.
    settings.Verify = !parser.isSet(NoVerifyOption);
    settings.WriteOtherModels = parser.isSet(ForceOption);
    settings.Operator = parser.value(OperatorOption);
    settings.LogPath = parser.value(LogOption);
    return settings;
}

int StartFailure(const TStationStart& start, const QString& codeplugPath, const QString& logPath)
{
    switch (start.Fault) {
    case TStationFault::NoPorts:
    // The break falls through to ExitUsage after the switch.
    case TStationFault::NumberDoesNotFit: break;  // the arguments were checked for these
    case TStationFault::PortTwice:
        return UsageError(StationCommand, QStringLiteral("the port %1 is named twice").arg(start.Detail));
    case TStationFault::NoCodeplug:
        ReportError(QStringLiteral("the codeplug of %1 cannot be written").arg(codeplugPath));
        return ExitBadInput;
    case TStationFault::LogRefused:
        ReportError(QStringLiteral("the log %1 cannot be used: %2").arg(logPath, start.Detail));
        return ExitFileError;
    case TStationFault::None: return ExitDone;
    }
    return ExitUsage;
}

int RunStation(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({PortOption, LogOption, CountOption, NoVerifyOption, ForceOption, NumberOption, NumberLineOption,
                       NumberFromOption, OperatorOption});
    if (!ParseArguments(parser, StationCommand, arguments, 1))
        return ExitUsage;
    std::variant<TStationSettings, int> checked = SettingsOf(parser);
    if (const int* code = std::get_if<int>(&checked))
        return *code;
    // A reference into the variant, so the settings are filled in place and later moved into
    // Start.
    TStationSettings& settings = std::get<TStationSettings>(checked);

    const QString path = parser.positionalArguments()[0];
    const TCodeplugFileRead opened = ReadCodeplugFile(path, theMacList(), theFrqList());
    if (!opened.Result.Ok())
        return ExitCodeOf(opened.Result);
    if (const int checked = CheckBeforeWrite(opened.Codeplug, path); checked != ExitDone)
        return checked;
    settings.Codeplug = opened.Codeplug;
    settings.CodeplugName = QFileInfo(path).fileName();
    // Copied out before settings is moved into Start, because StartFailure still needs it.
    const QString logPath = settings.LogPath;
    const int portCount = int(settings.Ports.size());

    // The factory gives each port its own new serial link.
    TStation station([](const TLinkPort&) { return std::make_unique<TQtSerialLink>(); }, theMacList(), theFrqList());
    TStationConsole console(station, logPath);
    QEventLoop loop;
    // Connected before Start, so a station that finishes quickly still ends the loop.
    QObject::connect(&station, &TStation::finished, &loop, &QEventLoop::quit);
    TStopSignals stopSignals;
    // The first request lets the radios under way finish; the second and any later one end them at
    // once.
    QObject::connect(&stopSignals, &TStopSignals::stopAsked, &station, [&station, &console](int times) {
        if (times == 1) {
            station.StopTaking();
            return;
        }
        console.Notice(QStringLiteral("stopping now: the radios under way are ended"));
        station.Stop();
    });
    const TStationStart start = station.Start(std::move(settings));
    // A failed start returns before the loop runs.
    if (!start.Ok())
        return StartFailure(start, path, logPath);
    console.Notice(QStringLiteral("writing %1 on %2 port(s); Ctrl+C stops taking new radios")
                       .arg(QFileInfo(path).fileName())
                       .arg(portCount));
    // Blocks until the station emits finished.
    loop.exec();
    console.Notice(console.Summary());
    // The exit code is the worst result among the radios, as the console gives it.
    return console.WorstExit();
}

} // namespace

const TCliCommand StationCommand{
    "station",
    "FILE.dat --port NAME-or-PATH [--port NAME-or-PATH ...] [--log FILE.csv] [--count N] [--no-verify] [--force] "
    "[--number TEMPLATE [--number-line 1|2] [--number-from N]] [--operator NAME]",
    "write the codeplug into radio after radio on one or more ports, each radio once", RunStation};
