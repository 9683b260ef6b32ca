/*
 * Writes the station log as CSV: a fixed title line, then one line per radio built field by field.
 * Every line goes through writeLine and is pushed to the disk with fsync before the call returns.
 * Open compares an existing file's first line with the title before appending, so only a file that
 * starts as a station log is extended.
 */
#include "station/StationLog.h"

#include "channels/CsvText.h"

#include <QFileInfo>
#include <cstdlib>
#include <unistd.h>

namespace {

// This order is the column order. StationLogLine lists its fields in the same order, and Open
// compares a file's first line against the title built from it.
const char* const Titles[] = {"time", "station", "operator", "port", "device", "radio", "model",
                              "codeplug", "sha256", "message1", "message2", "result", "reason",
                              "verify", "seconds"};

QString VerifyText(TVerifyResult verify)
{
    switch (verify) {
    case TVerifyResult::Same: return QStringLiteral("same");
    case TVerifyResult::Differs: return QStringLiteral("differs");
    case TVerifyResult::Skipped: break;
    }
    return QStringLiteral("skipped");
}

// ISO 8601 with the offset written out, also for UTC.
QString IsoTime(const QDateTime& time)
{
    // The offset is in minutes. UTC+5:30 gives 330, written "+05:30", and UTC itself is written
    // "+00:00".
    const int offset = time.offsetFromUtc() / 60;
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
           + QStringLiteral("%1%2:%3")
                 .arg(offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                 .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                 .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
}

// A spreadsheet runs a field that begins like a formula; a name typed by someone must stay text.
QString Inert(const QString& field)
{
    // A field starting with '=', '+', '-', '@', a tab or a carriage return gets a leading quote,
    // so "=SUM(A1)" is stored as "'=SUM(A1)".
    if (!field.isEmpty() && QStringLiteral("=+-@\t\r").contains(field.front()))
        return u'\'' + field;
    return field;
}

} // namespace

QString ResultWord(TRadioResult result)
{
    switch (result) {
    case TRadioResult::Passed: return QStringLiteral("passed");
    case TRadioResult::Refused: return QStringLiteral("refused");
    case TRadioResult::Failed: break;
    }
    return QStringLiteral("failed");
}

QString StationLogTitle()
{
    QStringList names;
    for (const char* title : Titles)
        names << QString::fromLatin1(title);
    return CsvLine(names);
}

QString StationLogLine(const TStationLogRow& row)
{
    // The digest, the two message lines, the result, the verify word and the numbers are written
    // without Inert.
    const QStringList fields{
        IsoTime(row.Time),
        Inert(row.Station), Inert(row.Operator), Inert(row.Port), Inert(row.Device),
        QString::number(row.Radio), Inert(row.Model), Inert(row.Codeplug), row.Sha256,
        row.Message1, row.Message2, ResultWord(row.Result), Inert(row.Reason),
        VerifyText(row.Verify), QString::number(row.Seconds, 'f', 1),
    };
    return CsvLine(fields);
}

bool TStationLog::Open(const QString& path, QString& reason)
{
    m_file.close();
    const QFileInfo info(path);
    // A device or a pipe is no log, and opening a pipe to append would wait for a reader.
    if (info.exists() && !info.isFile()) {
        reason = QStringLiteral("the path is not a regular file");
        return false;
    }
    if (info.exists() && info.size() > 0) {
        // Only the title line is looked at; a log of many radios may be long.
        QFile existing(path);
        if (!existing.open(QIODevice::ReadOnly)) {
            reason = existing.errorString();
            return false;
        }
        // trimmed drops the line end, including a carriage return, before the comparison with the
        // title.
        const QByteArray title = existing.readLine(4096).trimmed();
        if (title != StationLogTitle().toUtf8()) {
            reason = QStringLiteral("the file is not a station log");
            return false;
        }
    }
    m_file.setFileName(path);
    // Unbuffered keeps QFile from holding bytes in its own buffer, so each write has reached the
    // descriptor that fsync then flushes.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        reason = m_file.errorString();
        return false;
    }
    // A new or empty file gets the title line first. If that write fails the file is closed, so
    // IsOpen reports false.
    if (m_file.size() == 0 && !writeLine(StationLogTitle(), reason)) {
        m_file.close();
        return false;
    }
    return true;
}

bool TStationLog::Append(const TStationLogRow& row, QString& reason)
{
    if (!m_file.isOpen()) {
        reason = QStringLiteral("the log is not open");
        return false;
    }
    return writeLine(StationLogLine(row), reason);
}

bool TStationLog::writeLine(const QString& line, QString& reason)
{
    const QByteArray bytes = (line + u'\n').toUtf8();
    // A short write and a failed fsync both count as failure; the reason is whatever QFile last
    // reported.
    if (m_file.write(bytes) != bytes.size() || ::fsync(m_file.handle()) != 0) {
        reason = m_file.errorString();
        return false;
    }
    return true;
}
