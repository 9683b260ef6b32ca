#pragma once
// Answers the next modal dialog of a given class: the action runs on it as soon as it is shown.
// An answer no dialog took ends with its test (TestMain drops it), so it can neither answer the
// next test's dialog nor touch the variables of a test that has ended.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// The owner of the answers not yet given.
inline QObject& PendingDialogAnswers()
{
    static QObject owner;
    return owner;
}

inline void DropPendingDialogAnswers()
{
    const QObjectList pending = PendingDialogAnswers().children();
    qDeleteAll(pending);
}

template <class Dialog>
void WhenDialogShows(std::function<void(Dialog*)> action)
{
    auto* timer = new QTimer(&PendingDialogAnswers());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action, left = 500]() mutable {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        } else if (--left <= 0) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}
