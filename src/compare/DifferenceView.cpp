/*
 * Shows codeplug differences in a read-only table fed by a standard item model through a
 * case-insensitive filter proxy. SetDifferences refills the model and its words, the filter field
 * narrows the rows shown, and a label counts the rows shown against the total. Each channel cell
 * carries its number under ChannelRole. choose reads that number back through the proxy and emits
 * channelChosen, on a double-click or on Enter caught by the event filter.
 */
#include "compare/DifferenceView.h"

#include "locale/TranslateForm.h"
#include "messages/MessageTable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// This order must match the header labels set in SetDifferences and the cell order in appendRow.
enum TColumn { ColumnChannel, ColumnField, ColumnBefore, ColumnAfter, ColumnCount };

// The number is kept apart from the display text because a row with channel 0 shows an empty cell.
constexpr int ChannelRole = Qt::UserRole;

QStandardItem* cell(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setToolTip(text);  // a whole channel's values may not fit their column
    return item;
}

} // namespace

TDifferenceView::TDifferenceView(QWidget* parent)
    : QWidget(parent),
      lFilter(new QLabel(this)),
      edFilter(new QLineEdit(this)),
      lCount(new QLabel(this)),
      tvDifferences(new QTableView(this)),
      lEqual(new QLabel(this)),
      m_rows(new QStandardItemModel(0, ColumnCount, this)),
      m_filter(new QSortFilterProxyModel(this))
{
    // The labels and the column titles show the message table's words, so the window's language
    // file leaves them alone: the labels have no name, the list keeps its titles.
    edFilter->setObjectName(QStringLiteral("edFilter"));
    tvDifferences->setObjectName(QStringLiteral("tvDifferences"));
    SetComponentTag(tvDifferences, TagKeepItems);
    lFilter->setBuddy(edFilter);
    edFilter->setClearButtonEnabled(true);

    m_filter->setSourceModel(m_rows);
    m_filter->setFilterKeyColumn(-1);  // a row is shown when any of its texts holds the filter
    m_filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    tvDifferences->setModel(m_filter);
    tvDifferences->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvDifferences->setSelectionMode(QAbstractItemView::SingleSelection);
    tvDifferences->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvDifferences->setAlternatingRowColors(true);
    tvDifferences->setWordWrap(false);
    tvDifferences->verticalHeader()->hide();
    // The names as wide as they are, the two codeplugs' values sharing the rest.
    QHeaderView* titles = tvDifferences->horizontalHeader();
    // Every column is set to stretch first; the two name columns are then switched to fit their
    // contents.
    titles->setSectionResizeMode(QHeaderView::Stretch);
    titles->setSectionResizeMode(ColumnChannel, QHeaderView::ResizeToContents);
    titles->setSectionResizeMode(ColumnField, QHeaderView::ResizeToContents);
    // The filter sees Enter before the dialog does, which keeps it away from the default button.
    tvDifferences->installEventFilter(this);

    QFont larger = lEqual->font();
    larger.setBold(true);
    // A font of 8 points becomes 10.
    larger.setPointSizeF(larger.pointSizeF() * 1.25);
    lEqual->setFont(larger);
    lEqual->setAlignment(Qt::AlignCenter);
    lEqual->hide();

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(lFilter);
    filterRow->addWidget(edFilter, 1);
    filterRow->addSpacing(12);
    filterRow->addWidget(lCount);
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    body->addLayout(filterRow);
    body->addWidget(tvDifferences, 1);
    // Both take the stretch, but only one of the two is visible at a time.
    body->addWidget(lEqual, 1);

    connect(edFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
        // A fixed string is matched literally, so a dot typed in a frequency such as 462.5 matches
        // only a dot.
        m_filter->setFilterFixedString(text);
        showCount();
    });
    connect(tvDifferences, &QAbstractItemView::doubleClicked, this, &TDifferenceView::choose);
}

void TDifferenceView::SetDifferences(const std::vector<TCodeplugDifference>& differences,
                                     const QString& beforeTitle, const QString& afterTitle)
{
    const TLanguage& words = theLanguage();
    lFilter->setText(words.CompareFilter);
    lEqual->setText(words.CompareEqual);
    m_rows->setHorizontalHeaderLabels({words.Channel, words.CompareField, beforeTitle, afterTitle});
    // A screen reader names the list by the two codeplugs it sets side by side.
    tvDifferences->setAccessibleName(QStringLiteral("%1 / %2").arg(beforeTitle, afterTitle));
    // Removing the rows keeps the column count and the header labels. The proxy applies the filter
    // text still in edFilter to the new rows.
    m_rows->removeRows(0, m_rows->rowCount());
    for (const TCodeplugDifference& difference : differences) {
        // Model, band, setting and message rows show an empty channel cell but still store 0 under
        // ChannelRole.
        QStandardItem* channel = cell(difference.Channel > 0 ? QString::number(difference.Channel) : QString());
        channel->setData(difference.Channel, ChannelRole);
        channel->setTextAlignment(Qt::AlignCenter);
        m_rows->appendRow({channel, cell(difference.Field), cell(difference.Before), cell(difference.After)});
    }

    const bool equal = differences.empty();
    // With no differences, the filter, count and table are hidden and lEqual takes their place.
    for (QWidget* part : std::initializer_list<QWidget*>{lFilter, edFilter, lCount, tvDifferences})
        part->setVisible(!equal);
    lEqual->setVisible(equal);
    showCount();
}

int TDifferenceView::ShownCount() const
{
    return m_filter->rowCount();
}

void TDifferenceView::showCount()
{
    // The first argument is the number of rows shown and the second the total. A filter hiding
    // seven of ten rows gives 3 and 10.
    lCount->setText(theLanguage().CompareCount.arg(ShownCount()).arg(m_rows->rowCount()));
}

void TDifferenceView::choose(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // index belongs to the proxy. The channel cell is read through the proxy on the same row, so
    // choosing any cell of a row works and the filter's row order is respected.
    const int channel = m_filter->index(index.row(), ColumnChannel).data(ChannelRole).toInt();
    // Rows of channel 0 emit nothing.
    if (channel > 0)
        emit channelChosen(channel);
}

bool TDifferenceView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tvDifferences && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key is consumed even on a row without a channel, so Enter never reaches the window's
        // default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose(tvDifferences->currentIndex());
            return true;
        }
    }
    // Every other event takes QWidget's normal path.
    return QWidget::eventFilter(watched, event);
}
