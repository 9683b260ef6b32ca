#include "codeplug/ReplaceFile.h"

#include "messages/MessageTable.h"
#include "messages/SystemReason.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Every byte, or false. One write may take only part of the bytes (the disk fills, the file-size
// limit is reached); the next one then fails and tells why.
bool WriteAll(QSaveFile& file, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

bool ReplaceFileContent(const QString& path, const QByteArray& bytes, QString& reason)
{
    // The rename would put a regular file in the place of whatever is there.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        reason = theLanguage().NotRegularFile;
        return false;
    }
    // Unbuffered: a buffered write fails only in the flush when the file is closed, which
    // commit() does not check, and the half-written file would replace the target. The file is
    // synced here so that a disk that refuses the bytes late is still seen. A file never
    // committed is removed with the object, so no temporary file is left behind.
    // errno is read right after the call that failed: the common reasons then speak the
    // user's language.
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteAll(file, bytes)) {
        reason = SystemReason(errno, file.errorString());
        return false;
    }
    if (::fsync(file.handle()) != 0) {
        reason = SystemReason(errno, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        reason = SystemReason(errno, file.errorString());
        return false;
    }
    return true;
}

QString FileWriteFailure(const QString& path, const QString& reason)
{
    const TLanguage& language = theLanguage();
    return (QFileInfo::exists(path) ? language.FileSaveError : language.FileCreateError).arg(path, reason);
}
