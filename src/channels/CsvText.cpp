/*
 * Turns a file's bytes into text, finds its separator, splits the text into records and writes
 * fields back as lines. ParseCsv strips a leading byte order mark, cuts the text at each LF, drops
 * a trailing CR and blank lines, and hands each remaining line to ParseLine. CsvLine goes the
 * other way, quoting a field only where NeedsQuotes asks for it.
 */
#include "channels/CsvText.h"

#include <QStringDecoder>

namespace {

constexpr QChar Quote = u'"';

// Splits one line. Blanks before an opening quote are dropped; a quoted field runs to its closing
// quote, and whatever follows that quote up to the next separator is kept with it.
TCsvRecord ParseLine(const QString& line, int lineNumber, QChar separator)
{
    TCsvRecord record;
    record.Line = lineNumber;
    // For an unquoted field, i stays before its blanks, so they are kept; only blanks before a
    // quote are skipped. With a, "b""c" x,d the fields are a, b"c x and d.
    qsizetype i = 0;
    while (true) {
        QString field;
        qsizetype start = i;
        while (start < line.size() && line[start] == u' ')
            ++start;
        if (start < line.size() && line[start] == Quote) {
            i = start + 1;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == Quote) {
                    if (i + 1 < line.size() && line[i + 1] == Quote) {
                        field += Quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                field += line[i++];
            }
            // With no closing quote, i is already at the line end, so the field holds the rest of
            // the line and its index is recorded.
            if (!closed)
                record.UnterminatedField = int(record.Fields.size());
        }
        while (i < line.size() && line[i] != separator)
            field += line[i++];
        record.Fields.append(field);
        if (i >= line.size())
            break;
        // A separator at the line end starts one more, empty field, so "a," gives a and an empty
        // field.
        ++i;  // the separator
    }
    return record;
}

bool NeedsQuotes(const QString& field, QChar separator)
{
    return field.contains(separator) || field.contains(Quote) || field.contains(u'\n')
        || field.contains(u'\r') || field != field.trimmed();
}

} // namespace

QString CsvFileText(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

QChar FileSeparator(const QString& text)
{
    // With no LF, indexOf gives -1 and left(-1) keeps the whole text, so a one-line text is
    // searched whole.
    return text.left(text.indexOf(u'\n')).contains(u'\t') ? u'\t' : u',';
}

std::vector<TCsvRecord> ParseCsv(const QString& text, QChar separator)
{
    QString body = text;
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    std::vector<TCsvRecord> records;
    const QStringList lines = body.split(u'\n');
    for (int index = 0; index < lines.size(); ++index) {
        QString line = lines[index];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // index + 1 counts the skipped blank lines too, so Line stays the line number in the file.
        records.push_back(ParseLine(line, index + 1, separator));
    }
    return records;
}

QString CsvLine(const QStringList& fields, QChar separator)
{
    QStringList written;
    for (const QString& field : fields) {
        if (NeedsQuotes(field, separator))
            written.append(Quote + QString(field).replace(Quote, QStringLiteral("\"\"")) + Quote);
        else
            written.append(field);
    }
    return written.join(separator);
}
