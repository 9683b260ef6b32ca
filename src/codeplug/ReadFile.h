#pragma once
// Reading a whole file of bounded size, safely: only a regular file is opened, because a FIFO
// would block the open and a device may never end.

#include <QByteArray>
#include <QString>

// The largest text file the programs read: a channel list or a codeplug document is a few
// kilobytes; this bound keeps a device or a huge file from filling the memory.
constexpr qint64 MostTextBytes = 1 << 20;

enum class TReadStatus { Read, Missing, NotRegular, TooLarge, Failed };

// Reads the file at path (a symbolic link leads to its target) into bytes when it holds at most
// limit bytes. On any other status bytes is empty and reason says why, in the user's language
// where the message table has the text.
TReadStatus ReadRegularFile(const QString& path, qint64 limit, QByteArray& bytes, QString& reason);
