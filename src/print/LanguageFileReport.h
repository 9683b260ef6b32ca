#pragma once
// The printout of a codeplug, for a program without windows: every text is read from the language
// file the way the windows translate themselves (only for a language after the first of the
// language list, which the windows are designed in), and the messages of the report (Open, Close,
// Channel, Info) from its message table.

#include "print/PrintData.h"

#include <QString>

struct TCodeplug;

// The report titled title, in the language of the file <languageName>.Ini in folder; texts the
// file lacks are the design texts.
TPrintData LanguageFileReport(const TCodeplug& codeplug, const QString& title, const QString& folder,
                              const QString& languageName);
