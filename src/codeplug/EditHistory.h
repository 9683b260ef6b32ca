#pragma once
// Undo and redo for every change to the codeplug. Code that changes the codeplug for the user
// holds a TEditStep around the change; the outermost step takes the codeplug before and after it
// and, when they differ, puts one step on the stack. The stack's clean state is the codeplug as
// last saved or opened: TALL::Modified follows it through undo and redo.

#include "codeplug/CodeplugSnapshot.h"

#include <QObject>
#include <QUndoStack>

class TEditHistory : public QObject {
    Q_OBJECT
public:
    // The new history is the one steps go to until it is destroyed.
    explicit TEditHistory(QObject* parent = nullptr);
    ~TEditHistory() override;
    static TEditHistory* Active();

    QUndoStack& Stack() { return m_stack; }
    // A new or opened codeplug: no steps, and clean.
    void Clear();
    // The codeplug was saved as it is now.
    void MarkClean();

signals:
    // A step ended, or undo or redo changed the codeplug.
    void Changed();

private:
    friend class TEditStep;
    friend class TSnapshotCommand;
    void begin();
    void end();
    void apply(const TCodeplugSnapshot& snapshot);

    QUndoStack m_stack;
    int m_depth = 0;
    bool m_applying = false;  // undo and redo write the codeplug without making steps of it
    TCodeplugSnapshot m_before;
    bool m_modifiedBefore = false;  // a step that changes nothing leaves the mark as it was
};

// Makes the changes of its lifetime one undoable step; does nothing while no history is active,
// as in a dialog tried on its own.
class TEditStep {
public:
    TEditStep();
    ~TEditStep();
    TEditStep(const TEditStep&) = delete;
    TEditStep& operator=(const TEditStep&) = delete;

private:
    TEditHistory* m_history;
};
