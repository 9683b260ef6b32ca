#pragma once
// What a list of rows shows, as text a test compares at a glance.

#include <QAbstractItemModel>
#include <QStringList>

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
