/*
 * Runs the radio side of the command line: ports, read and write. It also provides ExitCodeOf,
 * PortArgument and RunTransfer, which diff and station use as well. Each transfer wraps a new
 * serial link in a transfer object, and RunTransfer drives it unattended while printing progress
 * on standard error; the outcome becomes the exit code. write goes through these steps in order:
 * open the file, check it, build the rows, read an optional backup, write, then optionally read
 * the rows back and compare them.
 */
#include "cli/RadioCommands.h"

#include "cli/CheckCommand.h"
#include "cli/CliSession.h"
#include "cli/UnattendedLink.h"
#include "radio/VerifyDifferences.h"
#include "radio/VerifyTransfer.h"
#include "codeplug/CodeplugFile.h"
#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"
#include "radio/ComPorts.h"
#include "radio/PortChoices.h"
#include "radio/QtSerialLink.h"
#include "radio/ReadTransfer.h"
#include "radio/WriteTransfer.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

namespace {

// These options are local to this file; station declares its own --port, which may be repeated.
const QCommandLineOption PortOption(QStringLiteral("port"), QStringLiteral("port name or device path"),
                                    QStringLiteral("NAME-or-PATH"));
const QCommandLineOption OutputOption(QStringLiteral("o"), QStringLiteral("output file"), QStringLiteral("FILE"));
const QCommandLineOption ForceOption(QStringLiteral("force"), QStringLiteral("write a radio of another model"));
const QCommandLineOption VerifyOption(QStringLiteral("verify"), QStringLiteral("read the rows back and compare"));
const QCommandLineOption BackupOption(QStringLiteral("backup"), QStringLiteral("read the radio into a codeplug file first"),
                                      QStringLiteral("FILE.dat"));

} // namespace

int ExitCodeOf(TTransferOutcome outcome)
{
    // Model mismatches count as bad input; every port, line or cancel outcome, even a partial
    // write, counts as a link failure.
    switch (outcome) {
    case TTransferOutcome::Done: return ExitDone;
    case TTransferOutcome::WrongModel:
    case TTransferOutcome::NotForced: return ExitBadInput;
    case TTransferOutcome::PortFailed:
    case TTransferOutcome::NoAnswer:
    case TTransferOutcome::LineFailed:
    case TTransferOutcome::PartlyWritten:
    case TTransferOutcome::NothingWritten:
    case TTransferOutcome::Cancelled:
    case TTransferOutcome::CancelledPartlyWritten: return ExitLinkFailure;
    case TTransferOutcome::VerifyMismatch: return ExitVerifyMismatch;
    }
    // Reached only for a value outside the listed enumerators.
    return ExitLinkFailure;
}

TLinkPort PortArgument(const QString& port)
{
    // A value with a slash is made absolute against the current folder, so "dev/ttyUSB0" is not
    // taken as a bare name.
    if (port.contains(u'/'))
        return DevicePort(QFileInfo(port).absoluteFilePath());  // the serial port takes a bare name as one in /dev
    // Names are upper-cased, so "com3" and "COM3" name the same port; they are resolved within the
    // settings folder.
    return NamedPort(theAll().SettingsFolder, port.toUpper());
}

namespace {

// The progress bar of the transfer, as a line on standard error for every tenth of the way.
class TProgressReport final : public QObject {
public:
    // The connections use this object as their context, so they end when the report is destroyed
    // at the end of RunTransfer.
    TProgressReport(TRadioLink& link, const char* activity)
        : m_activity(activity)
    {
        connect(&link, &TRadioLink::progressMaximumChanged, this, [this](int maximum) { m_maximum = maximum; });
        connect(&link, &TRadioLink::progressChanged, this, [this](int position) {
            // Integer tenths: with a maximum of 250 and a position of 130, 1300/250 gives 5,
            // printed as "50%". With no maximum known yet, nothing is printed.
            const int tenths = m_maximum > 0 ? 10 * position / m_maximum : 0;
            // Progress lines only move forward; a jump from 20% to 50% prints only "50%".
            if (tenths <= m_tenthsShown)
                return;  // also the bar set back to empty after a write
            m_tenthsShown = tenths;
            std::fprintf(stderr, "k640-cli: %s %d%%\n", m_activity, 10 * tenths);
        });
    }

private:
    const char* m_activity;
    int m_maximum = 0;
    // Starting at zero means "0%" is never printed.
    int m_tenthsShown = 0;
};

TLinkPort PortOf(const QCommandLineParser& parser)
{
    return PortArgument(parser.value(PortOption));
}

} // namespace

TTransferOutcome RunTransfer(TRadioLink& link, bool force, const char* activity)
{
    // Built before the run starts so that it catches the first progress signals.
    const TProgressReport progress(link, activity);
    TUnattendedLink run(link, force);
    const TTransferOutcome outcome = run.Run();
    // Only a cancel is reported here; the other failures are left to the callers.
    if (outcome == TTransferOutcome::Cancelled)
        ReportError(QStringLiteral("%1 was stopped before the end").arg(QString::fromLatin1(activity)));
    // The time is printed only when the link reports a completed run.
    if (link.RunCompleted())
        // In milliseconds, as the benchmark gives the protocol's floor.
        std::fprintf(stderr, "k640-cli: %s took %lld ms\n", activity, static_cast<long long>(run.ElapsedMs()));
    return outcome;
}

namespace {

int RunPorts(const QStringList& arguments)
{
    QCommandLineParser parser;
    if (!ParseArguments(parser, PortsCommand, arguments, 0))
        return ExitUsage;
    // As the port dialog lists them; a port this user may not open says what would help.
    const std::vector<TPortChoice> choices = PresentPortChoices(theAll().SettingsFolder);
    // No ports is reported on standard error, yet the command still exits with ExitDone after
    // printing nothing.
    if (choices.empty())
        ReportError(QStringLiteral("no serial port is present now"));
    for (const TPortChoice& choice : choices) {
        // Tab-separated columns: name and device, plus a third column only for a port this user
        // may not open.
        QStringList columns{choice.Name, choice.Device};
        if (!choice.Refusal.isEmpty())
            columns << choice.Refusal;
        std::printf("%s\n", qUtf8Printable(columns.join(u'\t')));
    }
    return std::fflush(stdout) == 0 ? ExitDone : ExitFileError;
}

// Reads the radio on the port into a codeplug file.
int ReadInto(const TLinkPort& port, const QString& path, const char* activity)
{
    // Reading never forces, so a radio of another model still ends in WrongModel.
    TReadTransfer transfer(std::make_unique<TQtSerialLink>(), port, theMacList(), theFrqList());
    const TTransferOutcome outcome = RunTransfer(transfer.Link(), false, activity);
    if (outcome != TTransferOutcome::Done)
        return ExitCodeOf(outcome);
    // The file is written only after a completed read, so a failed read leaves any existing file
    // as it was.
    return ExitCodeOf(WriteCodeplugArgument(path, transfer.Codeplug()));
}

int RunRead(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({PortOption, OutputOption});
    if (!ParseArguments(parser, ReadCommand, arguments, 0))
        return ExitUsage;
    // read needs both options; the parser allows each to be absent, so they are checked here.
    if (!parser.isSet(PortOption) || !parser.isSet(OutputOption))
        return UsageError(ReadCommand, QStringLiteral("read needs a port and an output file: --port NAME-or-PATH -o FILE.dat"));

    return ReadInto(PortOf(parser), parser.value(OutputOption), "reading");
}

QString HexOf(const TRow& row)
{
    // Each byte becomes two hex digits, separated by spaces, such as "0a ff 10".
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(row.data()), qsizetype(row.size())).toHex(' '));
}

int Verify(const TCodeplug& codeplug, const std::vector<TWriteRow>& written, const TLinkPort& port)
{
    // The read-back uses a new link on the same port and compares against the rows the write was
    // given.
    TVerifyTransfer verify(std::make_unique<TQtSerialLink>(), port, written);
    const TTransferOutcome outcome = RunTransfer(verify.Link(), false, "verifying");
    if (outcome == TTransferOutcome::Done) {
        std::fprintf(stderr, "k640-cli: verified %zu rows\n", written.size());
        return ExitDone;
    }
    // The write itself finished, so a failed read-back gets ExitVerifyUnread, which is not the
    // same as a mismatch.
    if (outcome != TTransferOutcome::VerifyMismatch) {
        ReportError(QStringLiteral("the codeplug was written in full, but reading it back failed: the radio is not verified"));
        return ExitVerifyUnread;
    }
    const TCompareTexts texts = BuiltInCompareTexts();
    const std::vector<TRowDifference> named =
        NameRowDifferences(codeplug, theFrqList(), verify.ReadBack(), verify.Differences(), texts);
    // named runs parallel to verify.Differences(): its n-th entry describes the row whose index is
    // the n-th difference, in both written and ReadBack.
    for (size_t n = 0; n < named.size(); ++n) {
        const size_t index = verify.Differences()[n];
        const TWriteRow& row = written[index];
        // The address is padded to four hex digits, such as "0x00a0", followed by the written and
        // read bytes.
        QString text = QStringLiteral("verify failed: the row at 0x%1 differs\n  written: %2\n  read:    %3")
                           .arg(row.Address, 4, 16, QLatin1Char('0'))
                           .arg(HexOf(row.Row), HexOf(verify.ReadBack()[index]));
        for (const QString& line : RowDifferenceLines({named[n]}, texts))
            text += QStringLiteral("\n  ") + line;
        ReportError(text);
    }
    // The outcome here is always VerifyMismatch, which maps to ExitVerifyMismatch.
    return ExitCodeOf(outcome);
}

int RunWrite(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({PortOption, ForceOption, VerifyOption, BackupOption});
    if (!ParseArguments(parser, WriteCommand, arguments, 1))
        return ExitUsage;
    if (!parser.isSet(PortOption))
        return UsageError(WriteCommand, QStringLiteral("write needs a port: --port NAME-or-PATH"));

    const TCodeplugFileRead opened = ReadCodeplugArgument(parser.positionalArguments()[0]);
    if (!opened.Result.Ok())
        return ExitCodeOf(opened.Result);
    const TCodeplug& codeplug = opened.Codeplug;
    // Any exit code other than ExitDone from the check stops the command before the radio is
    // touched.
    if (const int checked = CheckBeforeWrite(codeplug, parser.positionalArguments()[0]); checked != ExitDone)
        return checked;
    // The rows the write will send, for the verify; a codeplug that cannot be written is refused
    // before the radio is touched.
    const std::optional<std::vector<TWriteRow>> rows = BuildWriteRows(codeplug, theFrqList());
    if (!rows) {
        ReportError(QStringLiteral("the codeplug of %1 cannot be written").arg(parser.positionalArguments()[0]));
        return ExitBadInput;
    }

    const TLinkPort port = PortOf(parser);
    // The backup runs before the write; if it fails, the write is never started.
    if (parser.isSet(BackupOption)) {
        const int backedUp = ReadInto(port, parser.value(BackupOption), "backing up");
        if (backedUp != ExitDone) {
            ReportError(QStringLiteral("nothing was written: the radio could not be backed up"));
            return backedUp;
        }
    }
    TWriteTransfer transfer(std::make_unique<TQtSerialLink>(), port, codeplug, 0, theMacList(), theFrqList());
    const TTransferOutcome outcome = RunTransfer(transfer.Link(), parser.isSet(ForceOption), "writing");
    // NotForced maps to ExitBadInput just below; this line only adds the hint about --force.
    if (outcome == TTransferOutcome::NotForced)
        ReportError(QStringLiteral("nothing was written: the radio is of another model; --force writes it all the same"));
    // A verify runs only after a completed write, and only when --verify was given.
    if (outcome != TTransferOutcome::Done || !parser.isSet(VerifyOption))
        return ExitCodeOf(outcome);
    // The rows built before the write are reused as the reference for the comparison.
    return Verify(codeplug, *rows, port);
}

} // namespace

const TCliCommand PortsCommand{"ports", "", "the serial ports present, each with its device; one this user may not open with what would help", RunPorts};
const TCliCommand ReadCommand{"read", "--port NAME-or-PATH -o FILE.dat", "read the radio into a codeplug file", RunRead};
const TCliCommand WriteCommand{"write", "--port NAME-or-PATH FILE.dat [--backup FILE.dat] [--force] [--verify]",
                               "write a codeplug file into the radio", RunWrite};
