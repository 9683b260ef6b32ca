/*
 * Records each outermost edit as a before and after pair of whole codeplugs; undo and redo move
 * m_done along the list and write a stored codeplug back, and the modified mark is whether m_done
 * differs from the clean index.
 */
#include "codeplug/EditHistory.h"

TEditHistory::TEditHistory(TEditedCodeplug& codeplug, QObject* parent) : QObject(parent), m_codeplug(codeplug)
{
}

void TEditHistory::Undo()
{
    if (!CanUndo())
        return;
    // Undo moves m_done back first, then writes that step's Before; redo writes the After of the
    // step at m_done, then advances.
    apply(m_steps[--m_done].Before);
    changed();
}

void TEditHistory::Redo()
{
    if (!CanRedo())
        return;
    apply(m_steps[m_done++].After);
    changed();
}

void TEditHistory::Clear()
{
    m_steps.clear();
    m_done = 0;
    m_clean = 0;
    changed();
}

void TEditHistory::MarkClean()
{
    m_clean = m_done;
    changed();
}

void TEditHistory::changed()
{
    m_codeplug.SetModified(m_clean != m_done);
    emit Changed();
}

void TEditHistory::begin()
{
    // Only the outermost begin takes the codeplug; nested steps just count depth, and steps during
    // apply are ignored so that Replace makes no step.
    if (m_applying || m_depth++ > 0)
        return;
    m_before = m_codeplug.Codeplug();
    m_modifiedBefore = m_codeplug.Modified();
}

void TEditHistory::end()
{
    if (m_applying || --m_depth > 0)
        return;
    TCodeplug after = m_codeplug.Codeplug();
    if (after == m_before) {
        m_codeplug.SetModified(m_modifiedBefore);
        emit Changed();
        return;
    }
    // A new step ends every step that could have been redone; a clean state among them is gone.
    m_steps.resize(m_done);
    // Example: clean at 3, undo to 1, then a new step: steps 2 and 3 are gone, index 3 cannot
    // return, and the codeplug stays modified until the next save.
    if (m_clean && *m_clean > m_done)
        m_clean.reset();
    m_steps.push_back({std::move(m_before), std::move(after)});
    ++m_done;
    changed();
}

void TEditHistory::apply(const TCodeplug& codeplug)
{
    m_applying = true;
    m_codeplug.Replace(codeplug);
    m_applying = false;
}

TEditStep::TEditStep(TEditHistory* history) : m_history(history)
{
    if (m_history)
        m_history->begin();
}

TEditStep::~TEditStep()
{
    if (m_history)
        m_history->end();
}
