/*
 * Gives the command-line commands their shared plumbing: argument parsing with usage errors, file
 * results turned into exit codes, and reading and writing where "-" stands for standard input or
 * output. Every error goes to standard error behind the program's name. Reading standard input
 * stops once it passes a byte limit. Codeplug bytes are never written to a terminal. A named path
 * goes through ReadCodeplugFile and WriteCodeplugFile, while the standard streams go through
 * DecodeCodeplugFile and BuildCodeplugFileImage.
 */
#include "cli/CliCommand.h"

#include "channels/CsvText.h"
#include "codeplug/ModelCatalog.h"
#include "codeplug/ReadFile.h"
#include "codeplug/ReplaceFile.h"
#include "messages/MessageTable.h"
#include "messages/SystemReason.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QLocale>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

void ReportError(const QString& text)
{
    std::fprintf(stderr, "k640-cli: %s\n", qUtf8Printable(text));
}

int UsageError(const TCliCommand& command, const QString& text)
{
    ReportError(text);
    // Printed after the error line, so the reason comes first and the synopsis second; the caller
    // passes on the ExitUsage it gives.
    std::fprintf(stderr, "usage: k640-cli %s %s\n", command.Name, command.Synopsis);
    return ExitUsage;
}

bool ParseArguments(QCommandLineParser& parser, const TCliCommand& command, const QStringList& arguments,
                    int positionalCount)
{
    // QCommandLineParser::parse takes the first element as the program name, so the command's own
    // arguments are put behind one.
    if (!parser.parse(QStringList{QStringLiteral("k640-cli")} + arguments)) {
        UsageError(command, parser.errorText());
        return false;
    }
    // An option given an empty value ("-o ''", "--port ''") names nothing: a slip, not a file.
    for (const QString& name : parser.optionNames()) {
        for (const QString& value : parser.values(name)) {
            if (value.trimmed().isEmpty()) {
                // One-letter names are shown with one dash and others with two: "o" becomes "-o",
                // "port" becomes "--port".
                UsageError(command, QStringLiteral("%1%2 is empty").arg(name.size() == 1 ? "-" : "--", name));
                return false;
            }
        }
    }
    // Counted after the option checks, so an empty option value is reported before a wrong count
    // of file names.
    if (parser.positionalArguments().size() != positionalCount) {
        UsageError(command, QStringLiteral("%1 takes %2 file name(s), %3 given")
                                .arg(QString::fromLatin1(command.Name)).arg(positionalCount)
                                .arg(parser.positionalArguments().size()));
        return false;
    }
    return true;
}

int ExitCodeOf(const TFileResult& result)
{
    if (!result.Ok())
        ReportError(result.Message);
    switch (result.Status) {
    case TFileStatus::Done: return ExitDone;
    case TFileStatus::CannotOpen:
    case TFileStatus::CannotSave: return ExitFileError;
    case TFileStatus::NotCodeplug:
    case TFileStatus::UnknownModel:
    case TFileStatus::Damaged:
    case TFileStatus::InvalidChannel: return ExitBadInput;
    }
    // Reached only for a status outside the listed ones, which is taken as bad input.
    return ExitBadInput;
}

bool IsStandardStream(const QString& path)
{
    return path == QLatin1String("-");
}

QString InputName(const QString& path)
{
    return IsStandardStream(path) ? QStringLiteral("standard input") : path;
}

namespace {

const QString StandardOutputName = QStringLiteral("standard output");

bool WriteStandardOutput(const QByteArray& bytes)
{
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    // Flushes even when the write fell short, so buffered bytes are pushed out; success needs
    // both, and errno is left for the caller to describe a failure.
    return std::fflush(stdout) == 0 && written;
}

// Standard input to its end, up to limit bytes; one byte more tells input that is too large,
// without reading an endless stream to its end. A pipe gives its bytes in pieces: read on until
// the end.
TReadStatus ReadStandardInput(qint64 limit, QByteArray& bytes, QString& reason)
{
    bytes.clear();
    char piece[65536];
    // Reading goes on while no more than limit bytes are held, and one read past that ends the
    // loop. With limit 100, input of 100 bytes and then its end gives Read, while 101 bytes give
    // TooLarge. A piece holds up to 65536 bytes, so the bytes held may pass the limit by more than
    // one before the test sees it; they are cleared either way.
    while (bytes.size() <= limit) {
        const ssize_t count = ::read(STDIN_FILENO, piece, sizeof piece);
        if (count == 0)
            return TReadStatus::Read;
        if (count < 0) {
            // A read interrupted by a signal is tried again rather than reported.
            if (errno == EINTR)
                continue;
            reason = SystemReason(errno, QString::fromLocal8Bit(std::strerror(errno)));
            bytes.clear();
            return TReadStatus::Failed;
        }
        bytes.append(piece, count);
    }
    reason = QStringLiteral("the input is larger than %1")
                 .arg(QLocale::c().formattedDataSize(limit, 0, QLocale::DataSizeIecFormat));
    bytes.clear();
    return TReadStatus::TooLarge;
}

} // namespace

int WriteOutput(const QByteArray& bytes, const QString& path)
{
    // An empty path writes to standard output just as "-" does.
    if (path.isEmpty() || IsStandardStream(path)) {
        if (WriteStandardOutput(bytes))
            return ExitDone;
        // errno still holds what the failed write or flush set, so the reason is taken from it
        // here.
        ReportError(FileWriteFailure(StandardOutputName, SystemReason(errno, QString())));
        return ExitFileError;
    }
    QString reason;
    if (ReplaceFileContent(path, bytes, reason))
        return ExitDone;
    ReportError(FileWriteFailure(path, reason));
    return ExitFileError;
}

std::optional<QByteArray> ReadWholeFile(const QString& path)
{
    QByteArray bytes;
    QString reason;
    // Both sources share the MostTextBytes limit, so standard input can be no larger than a file.
    const TReadStatus read = IsStandardStream(path) ? ReadStandardInput(MostTextBytes, bytes, reason)
                                                    : ReadRegularFile(path, MostTextBytes, bytes, reason);
    if (read != TReadStatus::Read) {
        ReportError(theLanguage().FileOpenError.arg(InputName(path), reason));
        return std::nullopt;
    }
    return bytes;
}

std::optional<QString> ReadTextFile(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;
    return CsvFileText(*bytes);
}

TCodeplugFileRead ReadCodeplugArgument(const QString& path)
{
    if (!IsStandardStream(path))
        return ReadCodeplugFile(path, theMacList(), theFrqList());
    QByteArray image;
    QString reason;
    if (ReadStandardInput(MostTextBytes, image, reason) != TReadStatus::Read)
        return {{TFileStatus::CannotOpen, theLanguage().FileOpenError.arg(InputName(path), reason)}, {}};
    return DecodeCodeplugFile(image, InputName(path), theMacList(), theFrqList());
}

TFileResult WriteCodeplugArgument(const QString& path, const TCodeplug& codeplug)
{
    if (!IsStandardStream(path))
        return WriteCodeplugFile(path, codeplug, theFrqList());
    // Checked before the image is built, so nothing is built when the output would go to a
    // terminal.
    if (::isatty(STDOUT_FILENO))
        return {TFileStatus::CannotSave,
                FileWriteFailure(StandardOutputName, QStringLiteral("a codeplug file is not shown on a terminal; "
                                                                    "send the output into a file or a program"))};
    QByteArray image;
    QString reason;
    // The image is stamped with the current time; if building fails, the reason is reported as
    // InvalidChannel before any byte reaches standard output.
    if (!BuildCodeplugFileImage(QDateTime::currentDateTime(), codeplug, theFrqList(), image, reason))
        return {TFileStatus::InvalidChannel, FileWriteFailure(StandardOutputName, reason)};
    if (!WriteStandardOutput(image))
        return {TFileStatus::CannotSave, FileWriteFailure(StandardOutputName, SystemReason(errno, QString()))};
    return {};
}
