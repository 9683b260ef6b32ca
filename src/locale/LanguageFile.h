#pragma once
// The message table from a language file, and the word the user gets about a file too large to read.

#include "messages/MessageTable.h"

class TIniFile;

// Tells the user, with the texts of language, when the file was refused for its size.
void ReportTooLargeFile(const TIniFile& file, const TLanguage& language);

// Fills every member from section "Language" of <appPath><languageName>.Ini; a missing file or
// key leaves the built-in default.
void LoadLanguage(TLanguage& language, const QString& appPath, const QString& languageName);
