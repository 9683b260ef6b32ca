/*
 * Sends message boxes through one replaceable presenter, held in a file-level pointer that starts
 * at the standard-error presenter. MsgBox drops unknown kinds before any presenter sees them.
 * SetMsgPresenter reports the headless presenter as nullptr, so handing its result back restores
 * the earlier state.
 */
#include "messages/MsgBox.h"

#include <cstdio>

namespace {

// Headless programs have nobody to ask: the message goes to standard error and every question
// gets the answer that changes nothing.
class TStderrPresenter final : public TMsgPresenter {
public:
    int Present(const QString& caption, const QString& text, int kind) override
    {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(text));
        return UnattendedAnswer(kind);
    }
};

TStderrPresenter stderrPresenter;
TMsgPresenter* currentPresenter = &stderrPresenter;

} // namespace

int UnattendedAnswer(int kind)
{
    switch (kind) {
    case MsgYesNo:
    case MsgYesNoDefaultNo: return MsgResultNo;
    case MsgYesNoCancel:
    case MsgRetryCancel: return MsgResultCancel;
    // MsgInformation lands here: its only button is OK.
    default: return MsgResultOk;
    }
}

int MsgBox(const QString& caption, const QString& text, int kind)
{
    if (kind != MsgInformation && kind != MsgYesNo && kind != MsgYesNoCancel && kind != MsgYesNoDefaultNo
        && kind != MsgRetryCancel)
        return MsgResultOk;
    return currentPresenter->Present(caption, text, kind);
}

TMsgPresenter* SetMsgPresenter(TMsgPresenter* presenter)
{
    TMsgPresenter* previous = currentPresenter == &stderrPresenter ? nullptr : currentPresenter;
    // A null argument never leaves the pointer null.
    currentPresenter = presenter ? presenter : &stderrPresenter;
    return previous;
}
