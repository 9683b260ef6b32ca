#pragma once
// How the end of a safe write is told: one message for the whole sequence, in the language in
// force, or nothing for an end the user has just seen come (a question answered No or Cancel,
// the dialog closed before anything was written, the changes declined).

#include "radio/SafeWrite.h"

#include <optional>

// Lists of differences longer than this end with a count of the rest.
constexpr int DifferenceLinesShown = 12;

std::optional<QString> SafeWriteEndMessage(const TSafeWriteOutcome& outcome, const TLinkPort& port,
                                           const TCompareTexts& texts);
