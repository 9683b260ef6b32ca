#pragma once
// What a list of rows shows, as text a test compares at a glance, and a row chosen as the user
// chooses it.

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>
#include <QTest>

// Every row, its cells joined by "|".
inline QStringList ShownRows(const QAbstractItemModel& rows)
{
    QStringList shown;
    for (int row = 0; row < rows.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < rows.columnCount(); ++column)
            cells << rows.index(row, column).data().toString();
        shown << cells.join('|');
    }
    return shown;
}

inline QStringList ColumnTitles(const QAbstractItemModel& rows)
{
    QStringList titles;
    for (int column = 0; column < rows.columnCount(); ++column)
        titles << rows.headerData(column, Qt::Horizontal).toString();
    return titles;
}

// A click on the row's cell of column, then the second press.
inline void DoubleClickRow(QTableView& list, int row, int column)
{
    const QPoint at = list.visualRect(list.model()->index(row, column)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

// The row's cell of column made current, then Enter.
inline void EnterOnRow(QTableView& list, int row, int column)
{
    list.setCurrentIndex(list.model()->index(row, column));
    QTest::keyClick(&list, Qt::Key_Return);
}
