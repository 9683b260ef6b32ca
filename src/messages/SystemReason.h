#pragma once
// Why the system refused a file: the common reasons in the language in force, the system's own
// words for the rest.

#include <QString>

// The reason for the error number (errno) of a failed file operation: a missing file or folder,
// no permission, a full disk, a read-only disk or a folder where a file was expected in the
// message table's words; systemText (the system's text for it, as errorString() gives it) for
// any other number and for 0.
QString SystemReason(int error, const QString& systemText);
