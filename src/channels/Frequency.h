#pragma once
// Frequencies: texts with five decimals of MHz, the 5 kHz / 6.25 kHz raster, and the check
// against the model's limits and the band's edges.

#include <QString>
#include <optional>

struct TALL;

// Moves a frequency (MHz) down onto the 5 kHz raster when its 100 Hz and 10 Hz digits are zero,
// otherwise onto the 6.25 kHz raster. A frequency already on its raster comes back unchanged.
double SnapFrequency(double mhz);

// "462.56250": five decimals, "." as decimal point, no grouping.
QString FrequencyText(double mhz);

// A value as a user writes it, without the trailing zeros of a frequency text: "700", "462.55".
QString ShortFrequencyText(double mhz);

// A frequency text read back; nothing when it is not a number.
std::optional<double> ReadFrequency(const QString& text);

// What a typed frequency may be, for the status bar while it is typed: the model, its lowest and
// highest frequency and the band ("FreqRange").
QString FrequencyRangeHint(const TALL& all);

// The limit rule: beyond the model's limits the nearer band edge replaces the value
// ("FreqReplaced", naming the value, the limit and the band edge); inside them but outside the
// band the value stays ("OutRange"). At most one message, shown with MsgBox under the "Caution"
// title.
double CheckFrequency(const TALL& all, double mhz);
