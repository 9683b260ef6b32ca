#pragma once
// The differences of two codeplugs as a list any window can hold: a filter field, the count of
// rows shown, and four columns (channel, field, the first codeplug's value, the second's). Two
// codeplugs without differences show "No differences." in place of the list. A channel's row
// double-clicked, or Enter on it, asks to go to that channel; Enter never reaches the window's
// default button, so a list inside a question cannot answer it.
//
// Every word comes from the message table in force when the differences are set, so the window
// holding the list needs no texts of its own for it.

#include "compare/CodeplugCompare.h"

#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

class TDifferenceView final : public QWidget {
    Q_OBJECT
public:
    explicit TDifferenceView(QWidget* parent = nullptr);

    // Lists the differences; beforeTitle and afterTitle head the columns of their two values.
    // A filter typed earlier stays.
    void SetDifferences(const std::vector<TCodeplugDifference>& differences, const QString& beforeTitle,
                        const QString& afterTitle);
    // The rows the filter lets through.
    int ShownCount() const;

    QLabel* lFilter;
    QLineEdit* edFilter;
    QLabel* lCount;
    QTableView* tvDifferences;
    QLabel* lEqual;

signals:
    // The channel (1-based) of the row the user chose.
    void channelChosen(int channel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const QModelIndex& index);
    void showCount();

    QStandardItemModel* m_rows;
    QSortFilterProxyModel* m_filter;
};
