#pragma once
// CSV text as spreadsheets write it: comma-separated fields, one record per line (LF or CRLF),
// fields in double quotes where they hold commas or quotes, a quote inside doubled. Spreadsheets
// put the same on the clipboard with tabs between the fields.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct TCsvRecord {
    int Line = 0;              // 1-based line number in the text
    QStringList Fields;        // unquoted, blanks kept
    int UnterminatedField = -1;  // index of a field whose opening quote is never closed
};

// The text of a file's bytes: UTF-8, or the UTF-16 or UTF-32 that a byte order mark at the start
// names (a spreadsheet saves "Unicode text" as UTF-16). The mark itself is dropped.
QString CsvFileText(const QByteArray& bytes);

// The separator of a file's fields: a tab when its first line holds one (a spreadsheet saves its
// text files so), otherwise a comma.
QChar FileSeparator(const QString& text);

// The records of the text, blank lines left out. A byte order mark at the start is ignored.
std::vector<TCsvRecord> ParseCsv(const QString& text, QChar separator = u',');

// One line of fields, each quoted only when it needs to be, without the line end.
QString CsvLine(const QStringList& fields, QChar separator = u',');
