#include "codeplug/EditHistory.h"

#include "codeplug/GlobalState.h"

namespace {

TEditHistory* activeHistory = nullptr;

} // namespace

// One step: the codeplug before and after it. Pushing it runs redo, when the change is already
// made.
class TSnapshotCommand final : public QUndoCommand {
public:
    TSnapshotCommand(TEditHistory& history, TCodeplugSnapshot before, TCodeplugSnapshot after)
        : m_history(history), m_before(std::move(before)), m_after(std::move(after))
    {
    }

    void undo() override { m_history.apply(m_before); }
    void redo() override
    {
        if (m_pushed)
            m_history.apply(m_after);
        m_pushed = true;
    }

private:
    TEditHistory& m_history;
    TCodeplugSnapshot m_before;
    TCodeplugSnapshot m_after;
    bool m_pushed = false;
};

TEditHistory::TEditHistory(QObject* parent) : QObject(parent)
{
    activeHistory = this;
    connect(&m_stack, &QUndoStack::indexChanged, this, [this] {
        theAll().Modified = !m_stack.isClean();
        emit Changed();
    });
}

TEditHistory::~TEditHistory()
{
    // The stack empties itself as it goes; that is no undo, and its owner may be half gone already.
    disconnect(&m_stack, nullptr, this, nullptr);
    if (activeHistory == this)
        activeHistory = nullptr;
}

TEditHistory* TEditHistory::Active()
{
    return activeHistory;
}

void TEditHistory::Clear()
{
    m_stack.clear();
    theAll().Modified = false;
    emit Changed();
}

void TEditHistory::MarkClean()
{
    m_stack.setClean();
    emit Changed();
}

void TEditHistory::begin()
{
    if (m_applying || m_depth++ > 0)
        return;
    m_before = TakeSnapshot();
    m_modifiedBefore = theAll().Modified;
}

void TEditHistory::end()
{
    if (m_applying || --m_depth > 0)
        return;
    TCodeplugSnapshot after = TakeSnapshot();
    if (after == m_before) {
        theAll().Modified = m_modifiedBefore;
        emit Changed();
        return;
    }
    m_stack.push(new TSnapshotCommand(*this, std::move(m_before), std::move(after)));
}

void TEditHistory::apply(const TCodeplugSnapshot& snapshot)
{
    m_applying = true;
    RestoreSnapshot(snapshot);
    m_applying = false;
}

TEditStep::TEditStep() : m_history(activeHistory)
{
    if (m_history)
        m_history->begin();
}

TEditStep::~TEditStep()
{
    if (m_history)
        m_history->end();
}
