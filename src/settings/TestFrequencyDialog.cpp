/*
 * Shows and edits the test frequency table: one row per test channel, with RX and TX columns.
 * FormShow copies the 1-based entries of theTestFre into 0-based rows. A cell edit goes through
 * the delegate to gvDataSetForeText, which checks the entry with TestFrequencyEntryText and writes
 * only accepted text. OK copies every cell back. An accepted edit sets m_edited, so done shows a
 * notice once when the dialog closes, whether by OK or Cancel.
 */
#include "settings/TestFrequencyDialog.h"

#include "channels/FrequencyCellDelegate.h"
#include "codeplug/GlobalState.h"
#include "messages/MessageTable.h"
#include "messages/MsgBox.h"
#include "locale/TranslateForm.h"
#include "settings/TestFrequencyEntry.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

constexpr int ChannelColumn = 0;
constexpr int RxColumn = 1;
constexpr int TxColumn = 2;
// Fixed widths whose sum, plus the frame, gives the table its exact width, since there are no
// scroll bars.
constexpr int ColumnWidths[] = {60, 100, 100};
constexpr int RowHeight = 22;

// Edits a frequency cell with a field that takes up to five integer and five decimal digits, and
// hands an entry that differs from the cell's text to the dialog.
class TFrequencyDelegate final : public TFrequencyCellDelegate {
public:
    // The pattern also allows partial entries such as "145." or ".5", and an empty one.
    TFrequencyDelegate(std::function<void(int row, int column, const QString&)> entered, QObject* parent)
        : TFrequencyCellDelegate(QRegularExpression(QStringLiteral("[0-9]{0,5}(\\.[0-9]{0,5})?")), parent),
          m_entered(std::move(entered))
    {
    }

    // Nothing is written to the model here; an edit that differs goes to the dialog, which checks
    // it. Committing an untouched editor therefore raises no error message and does not mark the
    // table as edited.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const QString text = static_cast<QLineEdit*>(editor)->text();
        if (text != index.data(Qt::EditRole).toString())
            m_entered(index.row(), index.column(), text);
    }

private:
    std::function<void(int, int, const QString&)> m_entered;
};

QTableWidgetItem* frequencyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

TfTestFrequency::TfTestFrequency(QWidget* parent)
    : TFormDialog(parent),
      gvData(new QTableWidget(TestFrequencyCount, 3, this)),
      Label1(new QLabel(QStringLiteral("Test Frequency mismatch.#10#13Execute read data from radio or write to radio."), this)),
      btnOk(new QPushButton(QStringLiteral("&Ok"), this)),
      btnCancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("fTestFrequency"));
    setWindowTitle(QStringLiteral("Test Frequency"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();

    gvData->setObjectName(QStringLiteral("gvData"));
    gvData->setHorizontalHeaderLabels({QStringLiteral("Channel"), QStringLiteral("RX [MHz]"), QStringLiteral("TX [MHz]")});
    gvData->verticalHeader()->hide();
    gvData->verticalHeader()->setDefaultSectionSize(RowHeight);
    gvData->horizontalHeader()->setSectionsMovable(false);
    gvData->horizontalHeader()->setHighlightSections(false);
    gvData->setSelectionMode(QAbstractItemView::SingleSelection);
    gvData->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    gvData->setItemDelegate(new TFrequencyDelegate(
        [this](int row, int column, const QString& text) { gvDataSetForeText(row, column, text); }, gvData));
    // The frame on both sides plus the column widths. Example: a frame width of 1 gives 2 + 60 +
    // 100 + 100 = 262.
    int width = 2 * gvData->frameWidth();
    for (int column = 0; column < 3; ++column) {
        gvData->setColumnWidth(column, ColumnWidths[column]);
        width += ColumnWidths[column];
    }
    for (int row = 0; row < TestFrequencyCount; ++row) {
        auto* number = new QTableWidgetItem(QString::number(row + 1));
        // Enabled only, so channel numbers can be neither selected nor edited.
        number->setFlags(Qt::ItemIsEnabled);
        number->setTextAlignment(Qt::AlignCenter);
        number->setBackground(palette().button());
        gvData->setItem(row, ChannelColumn, number);
    }
    gvData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gvData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Height is both frames plus the header plus one 22-pixel row per test channel, so every row
    // shows without scrolling.
    gvData->setFixedSize(width, 2 * gvData->frameWidth() + gvData->horizontalHeader()->sizeHint().height()
                                    + TestFrequencyCount * RowHeight);

    auto* body = new QVBoxLayout(this);
    body->addWidget(gvData);
    body->addWidget(okCancelButtons(btnOk, btnCancel));
    connect(btnOk, &QPushButton::clicked, this, &TfTestFrequency::btnOkClick);
}

void TfTestFrequency::FormShow()
{
    TranslateIntoLanguageInForce(this, true);
    gvData->setAccessibleName(windowTitle());  // a screen reader names the table by the window
    const TTestFre& table = theTestFre();
    for (int row = 0; row < TestFrequencyCount; ++row) {
        // The table arrays are indexed from 1: row 0 shows entry 1.
        gvData->setItem(row, RxColumn, frequencyItem(table.RxFreq[size_t(row + 1)]));
        gvData->setItem(row, TxColumn, frequencyItem(table.TxFreq[size_t(row + 1)]));
    }
    // Cleared after loading, so only user edits made during this show trigger the notice in done.
    m_edited = false;
}

void TfTestFrequency::gvDataSetForeText(int row, int column, const QString& text)
{
    // Only the frequency columns take entries.
    if (column != RxColumn && column != TxColumn)
        return;
    // No value means the entry was rejected and a message was shown; the cell keeps its old text.
    // An empty entry yields an empty string and clears the cell.
    if (const std::optional<QString> taken = TestFrequencyEntryText(theAll(), text)) {
        gvData->item(row, column)->setText(*taken);
        m_edited = true;
    }
}

void TfTestFrequency::btnOkClick()
{
    TTestFre& table = theTestFre();
    for (int row = 0; row < TestFrequencyCount; ++row) {
        // Every row is written back, edited or not, as the cell text.
        table.RxFreq[size_t(row + 1)] = gvData->item(row, RxColumn)->text();
        table.TxFreq[size_t(row + 1)] = gvData->item(row, TxColumn)->text();
    }
    accept();
}

// Runs on both accept and reject, so the notice also appears after a cancel.
void TfTestFrequency::done(int result)
{
    // The table lives only in the program: after an edit the radio no longer matches it.
    if (m_edited) {
        // Cleared before the box so a second call to done does not show the notice again.
        m_edited = false;
        // The hidden Label1 only holds the notice text. Its #10#13 marks become line breaks here.
        MsgBox(theLanguage().Confirmation, WithLineBreaks(Label1->text()), MsgInformation);
    }
    TFormDialog::done(result);
}
