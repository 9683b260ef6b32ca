/*
 * Splits a '#' template into the text before the run, the run's width and the text after it, and
 * fills the run with a number when asked.
 */
#include "station/RadioNumbering.h"

#include "settings/MessageText.h"

std::optional<QString> TRadioNumbering::LineFor(int number) const
{
    const QString digits = QString::number(number);
    // The width check uses the unpadded digits. With Digits 3, 42 gives "042", and 1000 has four
    // digits and gives nothing. A negative number is refused before its minus sign could count as
    // a digit.
    if (number < 0 || digits.size() > Digits)
        return std::nullopt;
    return Prefix + digits.rightJustified(Digits, u'0') + Suffix;
}

TNumberingParse ParseRadioNumbering(const QString& pattern, int line, int firstNumber)
{
    const qsizetype first = pattern.indexOf(u'#');
    if (first < 0)
        return {std::nullopt, TNumberingFault::NoNumberRun};
    qsizetype end = first;
    while (end < pattern.size() && pattern[end] == u'#')
        ++end;
    // Any '#' after the end of the first run means there is a second run, as in "A##B#".
    if (pattern.indexOf(u'#', end) >= 0)
        return {std::nullopt, TNumberingFault::TwoNumberRuns};
    TRadioNumbering numbering{pattern.left(first), pattern.mid(end), int(end - first), line};
    for (const QChar c : numbering.Prefix + numbering.Suffix)
        if (!IsMessageCharacter(c))
            return {std::nullopt, TNumberingFault::NotMessageText};
    if (pattern.size() > MessageLineLength)
        return {std::nullopt, TNumberingFault::TooLong};
    if (!numbering.LineFor(firstNumber))
        return {std::nullopt, TNumberingFault::StartDoesNotFit};
    return {numbering, TNumberingFault::None};
}
