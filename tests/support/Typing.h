#pragma once
// Typing as the user does: into a field, and into a cell of the channel grid through its in-place
// editor, each ended with Enter.

#include "channels/ChannelTable.h"
#include "channels/ChannelWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

// The field's old text selected and erased, then the keys and Enter.
inline void Type(QLineEdit* field, const QString& keys)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, keys);
    QTest::keyClick(field, Qt::Key_Return);
}

// The cell made current and its in-place editor opened; null when the cell opens none.
inline QLineEdit* OpenGridCellEditor(TfChInfo& grid, int channel, int column)
{
    QTableView* view = grid.gvData;
    const QModelIndex index = grid.Table().index(channel - 1, column - 1);
    view->setCurrentIndex(index);
    view->edit(index);
    return view->viewport()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

inline void TypeIntoGridCell(TfChInfo& grid, int channel, int column, const QString& keys)
{
    QLineEdit* editor = OpenGridCellEditor(grid, channel, column);
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, keys);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    // The closed editor goes at once, so the next edit finds only its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
