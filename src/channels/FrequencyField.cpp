/*
 * A line edit that takes only digits and points and reports typed text once, through entered. Show
 * and Commit share the modified flag, so only text the user typed and has not yet entered is
 * emitted. Tab commits before the focus moves on.
 */
#include "channels/FrequencyField.h"

#include "channels/CommaAsPoint.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

TFrequencyField::TFrequencyField(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this));
    TakeCommaAsPoint(this);
    connect(this, &QLineEdit::editingFinished, this, &TFrequencyField::Commit);
}

void TFrequencyField::Show(const QString& text)
{
    setText(text);
    setModified(false);
}

void TFrequencyField::Commit()
{
    if (!isModified())
        return;
    // Cleared before the signal so that the editingFinished that follows a Tab, or a second Tab,
    // does not enter the same text again.
    setModified(false);
    emit entered(text());
}

bool TFrequencyField::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            Commit();
            // Entering may already have moved the focus on (TX hands it to the decode tone).
            if (!hasFocus())
                return true;
        }
    }
    return QLineEdit::event(event);
}

void TFrequencyField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A mouse click keeps its caret where it landed; any other way in selects the whole text.
    if (event->reason() != Qt::MouseFocusReason)
        selectAll();
}
