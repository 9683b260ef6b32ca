#pragma once
// Undo and redo for every change to the codeplug. Code that changes the codeplug for the user
// holds a TEditStep around the change; the outermost step takes the edited codeplug before and
// after it and, when they differ, keeps both as one step. The clean state is the codeplug as last
// saved or opened: the modified mark follows it through undo and redo.

#include "codeplug/Codeplug.h"

#include <QObject>
#include <optional>
#include <vector>

// What a history keeps the steps of: a codeplug that can be taken as a value and replaced by one,
// with its modified mark. The program's document is one.
class TEditedCodeplug {
public:
    virtual TCodeplug Codeplug() const = 0;
    virtual void Replace(const TCodeplug& codeplug) = 0;
    virtual bool Modified() const = 0;
    virtual void SetModified(bool modified) = 0;

protected:
    ~TEditedCodeplug() = default;
};

class TEditHistory : public QObject {
    Q_OBJECT
public:
    explicit TEditHistory(TEditedCodeplug& codeplug, QObject* parent = nullptr);

    int StepCount() const { return static_cast<int>(m_steps.size()); }
    bool CanUndo() const { return m_done > 0; }
    bool CanRedo() const { return m_done < m_steps.size(); }
    void Undo();
    void Redo();
    // A new or opened codeplug: no steps, and clean.
    void Clear();
    // The codeplug was saved as it is now.
    void MarkClean();

signals:
    // A step ended, undo or redo changed the codeplug, or the clean state moved.
    void Changed();

private:
    friend class TEditStep;
    void begin();
    void end();
    void apply(const TCodeplug& codeplug);
    void changed();

    struct TStep {
        TCodeplug Before;
        TCodeplug After;
    };

    TEditedCodeplug& m_codeplug;
    std::vector<TStep> m_steps;
    size_t m_done = 0;                        // steps done; the rest can be redone
    std::optional<size_t> m_clean = size_t(0);  // m_done at the clean state; nothing once dropped
    int m_depth = 0;
    bool m_applying = false;  // undo and redo write the codeplug without making steps of it
    TCodeplug m_before;
    bool m_modifiedBefore = false;  // a step that changes nothing leaves the mark as it was
};

// Makes the changes of its lifetime one undoable step of the history; does nothing without one,
// as in a window tried on its own.
class TEditStep {
public:
    explicit TEditStep(TEditHistory* history);
    explicit TEditStep(TEditHistory& history) : TEditStep(&history) {}
    ~TEditStep();
    TEditStep(const TEditStep&) = delete;
    TEditStep& operator=(const TEditStep&) = delete;

private:
    TEditHistory* m_history;
};
