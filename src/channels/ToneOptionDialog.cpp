/*
 * Tone picker with three tables, CTCSS, DCS-N and DCS-I, stacked in one cell of the group box. The
 * checked radio button decides which table is visible, and the caption at the radio's tag in the
 * hidden lbSel list titles the group. FormShow lays out all three grids from the tone texts in the
 * hidden lbValue list each time the dialog opens, then sizes them alike. A double-click, Enter or
 * Space on a cell of a marked column stores that cell's text in SelectedTone and closes with
 * accept; otherwise SelectedTone stays empty.
 */
#include "channels/ToneOptionDialog.h"

#include "channels/Tones.h"
#include "locale/TranslateForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The DCS tables have the most rows; the CTCSS table's rows share the same height between them.
constexpr int DcsRowHeight = 20;
// 11 rows of 20 pixels make the 220-pixel area that every grid fills.
constexpr int GridRows = 11;
constexpr int GridAreaHeight = GridRows * DcsRowHeight;

// Marks the first row's cell of a column that can be picked, as the value text "1".
constexpr int ValueTextRole = Qt::UserRole;

} // namespace

TfToneOption::TfToneOption(QWidget* parent)
    : TFormDialog(parent),
      gbVoice(new QGroupBox(QStringLiteral("Channel Voice Selection"), this)),
      rCTCSS(new QRadioButton(QStringLiteral("CTCSS"), gbVoice)),
      rDCSN(new QRadioButton(QStringLiteral("DCS-N"), gbVoice)),
      rDCSI(new QRadioButton(QStringLiteral("DCS-I"), gbVoice)),
      lbSel(new QListWidget(this)),
      gbList(new QGroupBox(QStringLiteral(" Code List"), this)),
      gvCtcss(makeGrid("gvCtcss")),
      gvDcsN(makeGrid("gvDcsN")),
      gvDcsI(makeGrid("gvDcsI")),
      lbValue(new QListWidget(this))
{
    setObjectName(QStringLiteral("fToneOption"));
    setWindowTitle(QStringLiteral("Channel Tone Option"));
    gbVoice->setObjectName(QStringLiteral("gbVoice"));
    gbList->setObjectName(QStringLiteral("gbList"));

    // Each radio's tag is its table's index (0 CTCSS, 1 DCS-N, 2 DCS-I); rCTCSSClick uses it to
    // pick the caption in lbSel.
    const std::pair<QRadioButton*, const char*> radios[] = {{rCTCSS, "rCTCSS"}, {rDCSN, "rDCSN"}, {rDCSI, "rDCSI"}};
    auto* radioRow = new QHBoxLayout(gbVoice);
    for (int tag = 0; tag < 3; ++tag) {
        QRadioButton* radio = radios[tag].first;
        radio->setObjectName(QString::fromLatin1(radios[tag].second));
        SetComponentTag(radio, tag);
        radioRow->addWidget(radio);
        // The clicked radio is passed on, so its tag chooses the caption.
        connect(radio, &QRadioButton::clicked, this, [this, radio] { rCTCSSClick(radio); });
    }
    radioRow->addStretch();
    rCTCSS->setChecked(true);

    lbSel->setObjectName(QStringLiteral("lbSel"));
    // Both lists stay hidden and only hold texts: lbSel the three captions, lbValue the tone table
    // the grids are laid out from.
    lbSel->addItems({QStringLiteral("CTCSS"), QStringLiteral("DCS-N"), QStringLiteral("DCS-I")});
    lbSel->hide();
    lbValue->setObjectName(QStringLiteral("lbValue"));
    SetComponentTag(lbValue, TagKeepItems);
    lbValue->addItems(ToneTable());
    lbValue->hide();

    // The three tables share one place; only one is visible at a time.
    auto* tables = new QGridLayout(gbList);
    for (QTableWidget* grid : {gvCtcss, gvDcsN, gvDcsI}) {
        tables->addWidget(grid, 0, 0);
        // Filtered so that Enter and Space on a grid pick the current cell.
        grid->installEventFilter(this);
        connect(grid, &QTableWidget::cellDoubleClicked, this,
                [this, grid](int row, int column) { PickTone(grid, row, column); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbVoice);
    layout->addWidget(gbList);
}

QTableWidget* TfToneOption::makeGrid(const char* name)
{
    auto* grid = new QTableWidget(gbList);
    grid->setObjectName(QString::fromLatin1(name));
    // The fixed widths and heights are below the style's smallest section.
    for (QHeaderView* header : {grid->horizontalHeader(), grid->verticalHeader()}) {
        header->setMinimumSectionSize(1);
        header->hide();
    }
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setContextMenuPolicy(Qt::NoContextMenu);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setTextElideMode(Qt::ElideNone);
    grid->setWordWrap(false);
    grid->hide();
    return grid;
}

int TfToneOption::fillGrid(QTableWidget* grid, TToneTableKind kind, const QStringList& toneTable)
{
    const TToneGrid layout = ToneGridLayout(kind, toneTable);

    // Painting is off while the grid is cleared and refilled, so it is drawn once with its new
    // content.
    grid->setUpdatesEnabled(false);
    grid->clear();
    const int rows = static_cast<int>(layout.Rows.size());
    const int columns = static_cast<int>(layout.Columns.size());
    grid->setRowCount(rows);
    grid->setColumnCount(columns);
    // Integer division shares the fixed area among the rows: 12 rows get 18 pixels each and leave
    // 4 of the 220 unused.
    const int rowHeight = GridAreaHeight / rows;
    for (int r = 0; r < rows; ++r)
        grid->setRowHeight(r, rowHeight);

    // The sum of the column widths is returned, so FillToneGrids can size all three grids to the
    // widest.
    int width = 0;
    QFont toneFont = grid->font();
    toneFont.setBold(true);
    for (int c = 0; c < columns; ++c) {
        const TToneColumn& column = layout.Columns[static_cast<size_t>(c)];
        grid->setColumnWidth(c, column.Width);
        width += column.Width;
        const QColor colour(column.Colour.Red, column.Colour.Green, column.Colour.Blue);
        for (int r = 0; r < rows; ++r) {
            auto* cell = new QTableWidgetItem(layout.Rows[static_cast<size_t>(r)][c]);
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setBackground(colour);
            cell->setForeground(Qt::black);
            if (column.Tone)
                cell->setFont(toneFont);
            grid->setItem(r, c, cell);
        }
        // Only the first row carries the marker, yet PickTone looks for it there for any row of
        // the column, so every cell of a tone column can be picked and no cell of another column
        // can.
        if (column.Tone)
            grid->item(0, c)->setData(ValueTextRole, QStringLiteral("1"));
    }
    grid->setUpdatesEnabled(true);
    return width;
}

void TfToneOption::FillToneGrids()
{
    // The grids take their texts from lbValue as it holds them now, not from ToneTable directly.
    QStringList toneTable;
    for (int i = 0; i < lbValue->count(); ++i)
        toneTable << lbValue->item(i)->text();
    const int widest = std::max({fillGrid(gvCtcss, TToneTableKind::Ctcss, toneTable),
                                 fillGrid(gvDcsN, TToneTableKind::DcsNormal, toneTable),
                                 fillGrid(gvDcsI, TToneTableKind::DcsInverted, toneTable)});
    // All three fill the same area, so switching tables never resizes the dialog.
    const int frame = 2 * gvCtcss->frameWidth();
    for (QTableWidget* grid : {gvCtcss, gvDcsN, gvDcsI})
        grid->setFixedSize(widest + frame, GridAreaHeight + frame);
}

void TfToneOption::FormShow()
{
    FillToneGrids();
    // Cleared on every show, so a tone picked while the dialog was open before does not count as
    // picked now.
    SelectedTone.clear();
    TranslateIntoLanguageInForce(this, false);
    rCTCSS->setChecked(true);
    // A screen reader names each table by its caption.
    QTableWidget* const grids[] = {gvCtcss, gvDcsN, gvDcsI};
    // Accessible names come from lbSel after translation; the bound keeps a shorter list from
    // being read past its end.
    for (int table = 0; table < 3 && table < lbSel->count(); ++table)
        grids[table]->setAccessibleName(lbSel->item(table)->text());
    // With CTCSS checked just above, this shows the CTCSS table.
    rCTCSSClick(this);
}

void TfToneOption::rCTCSSClick(const QObject* sender)
{
    gbList->setEnabled(false);
    // Visibility follows the checked state of the three radios, which share a parent and so check
    // one another out; one grid shows.
    gvCtcss->setVisible(rCTCSS->isChecked());
    gvDcsN->setVisible(rDCSN->isChecked());
    gvDcsI->setVisible(rDCSI->isChecked());
    // item() gives null for a tag outside lbSel, and then the title stays as it was.
    if (const QListWidgetItem* caption = lbSel->item(ComponentTag(sender)))
        gbList->setTitle(caption->text());
    gbList->setEnabled(true);
}

void TfToneOption::PickTone(QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* marker = grid->item(0, column);
    const QTableWidgetItem* cell = grid->item(row, column);
    // A cell in a column without the marker, or a missing item, picks nothing and leaves the
    // dialog open.
    if (!marker || !cell || marker->data(ValueTextRole).toString() != QStringLiteral("1"))
        return;
    SelectedTone = cell->text();
    accept();
}

bool TfToneOption::eventFilter(QObject* watched, QEvent* event)
{
    auto* grid = qobject_cast<QTableWidget*>(watched);
    if (grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            if (grid->currentItem())
                PickTone(grid, grid->currentRow(), grid->currentColumn());
            // The key is consumed even with no current cell, so it does not go on to the dialog.
            return true;
        }
    }
    return TFormDialog::eventFilter(watched, event);
}
