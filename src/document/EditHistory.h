#pragma once
// Undo and redo for every change to the codeplug. Code that changes the codeplug for the user
// holds a TEditStep around the change; the outermost step takes the document's codeplug before
// and after it and, when they differ, keeps both as one step. The clean state is the codeplug as
// last saved or opened: the modified mark follows it through undo and redo.

#include "codeplug/Codeplug.h"

#include <QObject>
#include <optional>
#include <vector>

class TDocument;

class TEditHistory : public QObject {
    Q_OBJECT
public:
    // The new history is the one steps go to until it is destroyed.
    explicit TEditHistory(TDocument& document, QObject* parent = nullptr);
    ~TEditHistory() override;
    static TEditHistory* Active();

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

    TDocument& m_document;
    std::vector<TStep> m_steps;
    size_t m_done = 0;                        // steps done; the rest can be redone
    std::optional<size_t> m_clean = size_t(0);  // m_done at the clean state; nothing once dropped
    int m_depth = 0;
    bool m_applying = false;  // undo and redo write the codeplug without making steps of it
    TCodeplug m_before;
    bool m_modifiedBefore = false;  // a step that changes nothing leaves the mark as it was
};

// Makes the changes of its lifetime one undoable step; does nothing while no history is active,
// as in a dialog tried on its own.
class TEditStep {
public:
    TEditStep();
    explicit TEditStep(TEditHistory& history);
    ~TEditStep();
    TEditStep(const TEditStep&) = delete;
    TEditStep& operator=(const TEditStep&) = delete;

private:
    TEditHistory* m_history;
};
