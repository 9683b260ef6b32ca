#pragma once
// Squelch tone texts: the None text, CTCSS "67.0" and DCS "D023N"/"D023I"; the tone list every
// tone box offers, and the tone table of the picker.

#include <QString>
#include <QStringList>
#include <optional>

inline const QString BuiltInNoneText = QStringLiteral("None");

// The tone that typed text names: a number becomes a CTCSS value between 30.0 and 290.0 with one
// decimal; "D", one to three code digits and the polarity "N" or "I", in either case, become the
// five-character code ("d23n" is "D023N"). Nothing for text that names no tone ("1.2.3", "D023",
// "DN"). Callers pass trimmed text that is not the None text.
std::optional<QString> NormalizeTone(const QString& text);

// The characters a tone box lets one type: digits, the decimal point and the letters of DCS codes.
bool IsToneCharacter(QChar c);

// The 205 texts of every tone box, the built-in None text first.
const QStringList& ToneList();

// The 133 entries of the tone picker's table: 42 CTCSS "01-67.0-XZ", three empty, 85 DCS
// "1-D023", three empty.
const QStringList& ToneTable();
