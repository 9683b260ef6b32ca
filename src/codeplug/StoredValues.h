#pragma once
// Which values a codeplug file holds exactly: a value is held when encoding it into its row and
// decoding that row gives the same value back. Whatever Open or a read from a radio brings is
// held, so text that names such values (a JSON document) can be taken without changing them.

#include "codeplug/CodeplugState.h"

#include <QString>

// A frequency in MHz, as eight decimal digits of 10 Hz (0 to 999.99999).
bool HoldsFrequency(double mhz);
// A tone text as the row codec writes it: "67.0", "0.0", "D023N", "D099I"; not the empty text.
bool HoldsTone(const QString& text);
// One function setting: a flag holds 0 and 1, a setting of its own byte 0 to 255.
bool HoldsSetting(int TFun::*member, int value);
// A message line of at most 32 characters, each one byte of the file other than 0xFF.
bool HoldsMessageLine(const QString& line);
