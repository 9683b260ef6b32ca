/*
 * Reads a whole file under a size bound, checking existence and regular-file type before opening,
 * and reports each failure as a status with a reason text.
 */
#include "codeplug/ReadFile.h"

#include "messages/MessageTable.h"
#include "messages/SystemReason.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>

TReadStatus ReadRegularFile(const QString& path, qint64 limit, QByteArray& bytes, QString& reason)
{
    bytes.clear();
    const QFileInfo info(path);
    if (!info.exists()) {
        reason = theLanguage().ReasonMissing;
        return TReadStatus::Missing;
    }
    if (!info.isFile()) {
        reason = theLanguage().NotRegularFile;
        return TReadStatus::NotRegular;
    }
    QFile file(path);
    // errno is cleared before the open so that SystemReason sees only the code the open set.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        reason = SystemReason(errno, file.errorString());
        return TReadStatus::Failed;
    }
    // One byte more than allowed tells a file that is too large, even one that grows meanwhile.
    QByteArray read = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return TReadStatus::Failed;
    }
    // Example: with a 1 MiB limit, a 1048576-byte file passes; one byte more gives read.size()
    // 1048577 and TooLarge.
    if (read.size() > limit) {
        reason = QStringLiteral("the file is larger than %1")
                     .arg(QLocale::c().formattedDataSize(limit, 0, QLocale::DataSizeIecFormat));
        return TReadStatus::TooLarge;
    }
    bytes = std::move(read);
    return TReadStatus::Read;
}
