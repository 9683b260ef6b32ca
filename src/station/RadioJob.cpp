/*
 * Builds the job for one radio: it copies the run's codeplug, puts the radio's padded number into
 * the numbering's message line, turns the codeplug into write rows and hashes them. If either step
 * fails there is no job, so every job that is returned has its rows and digest.
 */
#include "station/RadioJob.h"

#include <QCryptographicHash>

namespace {

QString RowsSha256(const std::vector<TWriteRow>& rows)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The digest covers each row's bytes back to back in row order, with no separators, so the
    // same rows in another order give another digest.
    for (const TWriteRow& row : rows)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(row.Row.data()), qsizetype(row.Row.size())));
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

std::optional<TRadioJob> MakeRadioJob(int radio, const TCodeplug& codeplug,
                                      const std::optional<TRadioNumbering>& numbering, int number,
                                      const TFrqList& bands)
{
    TRadioJob job{radio, std::nullopt, codeplug, {}, {}};
    if (numbering) {
        const std::optional<QString> line = numbering->LineFor(number);
        if (!line)
            return std::nullopt;
        job.Number = number;
        (numbering->Line == 1 ? job.Codeplug.Message.Line1 : job.Codeplug.Message.Line2) = *line;
    }
    std::optional<std::vector<TWriteRow>> rows = BuildWriteRows(job.Codeplug, bands);
    if (!rows)
        return std::nullopt;
    job.Rows = std::move(*rows);
    job.Sha256 = RowsSha256(job.Rows);
    return job;
}
