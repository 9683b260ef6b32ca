#pragma once
// The check a write runs before it touches a radio, in the program: errors are shown and nothing
// is written; warnings are listed in a question whose No writes nothing. The write dialog and the
// production station ask it once, before their first radio.

#include "check/CodeplugCheck.h"

// Gives whether the write may go on, after showing or asking through MsgBox.
bool ConfirmCheckedWrite(const TCodeplug& codeplug, const TCompareTexts& texts, TCheckRules rules);
