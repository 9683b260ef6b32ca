#pragma once
// A window's caption as the user sees it: the "[*]" placeholder becomes the mark of unsaved
// changes, or disappears.

#include <QString>
#include <QWidget>

inline QString ShownTitle(const QWidget& window)
{
    return QString(window.windowTitle()).replace(QStringLiteral("[*]"), window.isWindowModified() ? "*" : "");
}
