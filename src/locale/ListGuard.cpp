/*
 * Keeps combo boxes and spin boxes from reacting to the wheel unless they have the focus.
 * KeepListsStill finds them in a window, and keepStill installs a filter on each one at most once.
 * The filter then uses IsStrayWheel to drop wheel events that arrive while the widget has no
 * focus.
 */
#include "locale/ListGuard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace {

class TStillFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Returning true consumes the event, so a stray wheel never reaches the widget and its
        // value stays the same.
        return widget && IsStrayWheel(*widget, *event);
    }
};

void keepStill(QWidget* widget)
{
    const char* const keptStill = "KeptStill";
    // The property stops a dialog that is shown again from getting a second filter.
    if (widget->property(keptStill).toBool())
        return;
    widget->setProperty(keptStill, true);
    widget->setFocusPolicy(Qt::StrongFocus);  // the wheel gives it no focus, so IsStrayWheel holds
    // The filter is parented to the widget, so it is deleted together with it.
    widget->installEventFilter(new TStillFilter(widget));
}

} // namespace

bool IsStrayWheel(const QWidget& widget, const QEvent& event)
{
    if (event.type() != QEvent::Wheel)
        return false;
    if (!qobject_cast<const QComboBox*>(&widget) && !qobject_cast<const QAbstractSpinBox*>(&widget))
        return false;
    // An editable list's focus is in its text field.
    return !widget.hasFocus();
}

void KeepStill(QComboBox* list)
{
    keepStill(list);
}

void KeepStill(QAbstractSpinBox* spin)
{
    keepStill(spin);
}

void KeepListsStill(QWidget* window)
{
    // findChildren searches recursively, so lists inside nested frames and layouts are covered
    // too.
    for (QComboBox* list : window->findChildren<QComboBox*>())
        KeepStill(list);
    for (QAbstractSpinBox* spin : window->findChildren<QAbstractSpinBox*>())
        KeepStill(spin);
}
