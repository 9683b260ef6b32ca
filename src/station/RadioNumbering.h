#pragma once
// The running number a station writes into one message line of each radio: a template such as
// "UNIT ###", where the run of '#' becomes the number, zero-padded to the run's width. '#' is no
// message character, so the run cannot be mistaken for text of the line.

#include <QString>
#include <optional>

enum class TNumberingFault {
    None,
    NoNumberRun,      // the template has no '#'
    TwoNumberRuns,    // '#' in more than one place
    NotMessageText,   // a character a message line cannot hold
    TooLong,          // longer than a message line
    StartDoesNotFit,  // the first number is negative or wider than the run
};

struct TRadioNumbering {
    QString Prefix;  // the template's text before the run
    QString Suffix;  // and after it
    int Digits = 0;  // the run's width
    int Line = 1;    // the message line it goes into, 1 or 2

    // The line for this number; nothing when the number does not fit the run.
    std::optional<QString> LineFor(int number) const;
};

struct TNumberingParse {
    std::optional<TRadioNumbering> Numbering;
    TNumberingFault Fault = TNumberingFault::None;
};

// Reads a template for the given message line, checked against the first number it will write.
TNumberingParse ParseRadioNumbering(const QString& pattern, int line, int firstNumber);
