#pragma once
// The station's record of every radio: a CSV file with a title line, one line per radio, appended
// and flushed to the disk line by line. A crash loses at most the line being written, and the
// file is never rewritten: it is what a dealer hands a customer as proof of what went into which
// radio.

#include <QDateTime>
#include <QFile>
#include <QString>

enum class TRadioResult { Passed, Failed, Refused };
enum class TVerifyResult { Same, Differs, Skipped };

struct TStationLogRow {
    QDateTime Time;   // when the radio's result was known
    QString Station;  // the host name
    QString Operator;
    QString Port;     // "COM3"
    QString Device;   // "/dev/ttyUSB0"
    int Radio = 0;    // running number of this run
    QString Model;
    QString Codeplug;  // the file name of the codeplug written, or a name for the program's own
    QString Sha256;    // of the rows written, in hex
    QString Message1;
    QString Message2;
    TRadioResult Result = TRadioResult::Failed;
    QString Reason;
    TVerifyResult Verify = TVerifyResult::Skipped;
    double Seconds = 0.0;
};

// "passed", "failed" or "refused", as the log and the console write it.
QString ResultWord(TRadioResult result);
// The title line's field names, in order.
QString StationLogTitle();
// One row as the log holds it, without the line end.
QString StationLogLine(const TStationLogRow& row);

class TStationLog {
public:
    // Opens the log for appending, writing the title line into an empty or new file. A file that
    // holds anything but a station log is refused, so no other file is ever appended to. Gives
    // false and the reason when the log cannot be used.
    bool Open(const QString& path, QString& reason);
    // Writes one row and has it on the disk before returning; false and the reason otherwise.
    bool Append(const TStationLogRow& row, QString& reason);
    bool IsOpen() const { return m_file.isOpen(); }
    QString Path() const { return m_file.fileName(); }

private:
    bool writeLine(const QString& line, QString& reason);

    QFile m_file;
};
