/*
 * Maps an errno value to the loaded language's wording for common file failures, and hands back
 * the caller's system text for every other number.
 */
#include "messages/SystemReason.h"

#include "messages/MessageTable.h"

#include <cerrno>

QString SystemReason(int error, const QString& systemText)
{
    const TLanguage& language = theLanguage();
    switch (error) {
    case ENOENT:
    case ENOTDIR: return language.ReasonMissing;
    case EACCES:
    case EPERM: return language.ReasonNoAccess;
    case ENOSPC:
    case EDQUOT: return language.ReasonNoSpace;
    case EROFS: return language.ReasonReadOnly;
    case EISDIR: return language.ReasonIsFolder;
    default: return systemText;
    }
}
