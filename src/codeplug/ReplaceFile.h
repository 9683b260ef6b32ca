#pragma once
// Replacing a file's whole content safely: the bytes go to a temporary file beside the target,
// which then takes the target's place, so the path holds either the old or the new content.

#include <QByteArray>
#include <QString>

// Only a regular file is replaced or created; a symbolic link leads to its target. A device, a
// pipe or a folder at the path is refused and left exactly as it is. Gives false with the reason
// (SystemReason: "the disk is full" in the user's language, the system's own words for a rare
// one) when nothing was written; a disk
// that takes only part of the bytes, or fails them only when they are flushed or synced, fails
// the whole replacement too, and no temporary file is left.
bool ReplaceFileContent(const QString& path, const QByteArray& bytes, QString& reason);

// The message for a file that could not be written, after ReplaceFileContent failed: a file that
// is there was there before and is unchanged; otherwise none could be made.
QString FileWriteFailure(const QString& path, const QString& reason);
