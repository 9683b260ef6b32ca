/*
 * Turns the codeplug check into a yes-or-no for a write. Any error is shown and refuses the write.
 * With no warnings the write goes on without asking; otherwise the warnings are listed in a
 * question. Notes are never shown here.
 */
#include "check/CheckBeforeWrite.h"

#include "messages/MsgBox.h"

#include <QStringList>

namespace {

// One FindingLine for each finding of the level, joined by newlines, in the order the check gave
// them.
QString LinesOf(const std::vector<TCheckFinding>& findings, TCheckLevel level, const TLanguage& words)
{
    QStringList lines;
    for (const TCheckFinding& finding : findings)
        if (finding.Level == level)
            lines.append(FindingLine(finding, words));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

bool ConfirmCheckedWrite(const TCodeplug& codeplug, const TCompareTexts& texts, TCheckRules rules)
{
    const std::vector<TCheckFinding> findings = CheckCodeplug(codeplug, texts, rules);
    const TLanguage& words = texts.Messages;
    if (CountOf(findings, TCheckLevel::Error) > 0) {
        MsgBox(words.Caution, words.CheckNotWritten + QStringLiteral("\n\n") + LinesOf(findings, TCheckLevel::Error, words), MsgInformation);
        return false;
    }
    if (CountOf(findings, TCheckLevel::Warning) == 0)
        return true;
    return MsgBox(words.Confirmation, words.CheckAskWrite + QStringLiteral("\n\n") + LinesOf(findings, TCheckLevel::Warning, words),
                  MsgYesNoDefaultNo)
           == MsgResultYes;
}
