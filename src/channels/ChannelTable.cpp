/*
 * Holds the channel grid as rows of cells and serves them as a Qt table model. Each cell has a
 * shown text (Fore) and a value text (Back): list columns keep their item index in Back, and the
 * channel column's Back marks a row that has been given its defaults. Every change copies a row,
 * edits the copy and writes it back with storeRow, which sends dataChanged at once, or only when
 * the outermost BulkUpdate ends. The words shown (None, item captions, titles) come from m_texts,
 * and relabelCells turns rows from one set of texts into another.
 */
#include "channels/ChannelTable.h"

#include "channels/ChannelTextValues.h"
#include "channels/Frequency.h"
#include "channels/Tones.h"
#include "codeplug/CodeplugState.h"
#include "codeplug/GlobalState.h"
#include "messages/MessageTable.h"
#include "codeplug/TextNumbers.h"
#include "messages/MsgBox.h"

#include <algorithm>
#include <utility>

// One entry per column, in column order.
const int ChannelColumnWidths[ChannelColumnCount] = {80, 90, 90, 75, 75, 70, 70, 70, 70, 80};
// Read by AlignmentOf: 1 is left, 3 is right, and any other code is centred.
const int ChannelColumnAlignCodes[ChannelColumnCount] = {2, 3, 3, 3, 3, 2, 2, 2, 2, 2};

namespace {

// Item indexes of the defaults a row gets with its first RX frequency.
constexpr int DefaultPower = 1;       // "High"
// Item indexes into the captions of TChannelTexts::ItemsOf.
constexpr int DefaultBandwidth = 0;   // "Wide"
constexpr int DefaultYesNo = 1;       // "No"

// Set in the channel column's Back once a row has its defaults; SetForeText gives defaults only to
// a row without it.
const QString RowMarker = QStringLiteral("1");

bool IsFrequencyColumn(int column) { return column == ColRx || column == ColTx; }
bool IsToneColumn(int column) { return column == ColDecode || column == ColEncode; }
bool IsListColumn(int column) { return column >= ColPower && column <= ColBusyLockout; }

// Any code other than 1 or 3, including 2, centres the text.
Qt::Alignment AlignmentOf(int code)
{
    switch (code) {
    case 1: return Qt::AlignLeft | Qt::AlignVCenter;
    case 3: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignCenter;
    }
}

// The tone a cell holds, empty when it shows the None text.
QString ToneOfCell(const QString& fore, const QString& noneText)
{
    // Surrounding spaces are ignored for both the comparison and the returned tone.
    const QString tone = fore.trimmed();
    return tone == noneText ? QString() : tone;
}

} // namespace

// Empty text or the None text gives the None text; anything else is left to NormalizeTone, whose
// nothing means the text is not a tone.
std::optional<QString> ToneBoxText(const QString& typed, const QString& noneText)
{
    const QString text = typed.trimmed();
    if (text.isEmpty() || text == noneText)
        return noneText;
    return NormalizeTone(text);
}

// Same as ToneBoxText, and also shows the refusal with the untrimmed text trimmed into the
// message.
std::optional<QString> EnteredTone(const QString& typed, const QString& noneText)
{
    const std::optional<QString> tone = ToneBoxText(typed, noneText);
    if (!tone)
        MsgBox(theLanguage().Caution, theLanguage().ErrTone.arg(typed.trimmed()), MsgInformation);
    return tone;
}

TChannelTexts TChannelTexts::BuiltIn()
{
    TChannelTexts texts;
    texts.Titles = {"Channel No.", "RX Frequency", "TX Frequency", "QT/DQT Dec", "QT/DQT Enc",
                    "TX Power",    "W/N",          "Scan Add",     "Beat Shift", "Busy Lockout"};
    texts.None = BuiltInNoneText;
    texts.Power = {"Low", "High"};
    texts.Bandwidth = {"Wide", "Narrow"};
    texts.YesNo = {"Yes", "No"};
    return texts;
}

// The three flag columns share YesNo; any other column has no items.
const QStringList& TChannelTexts::ItemsOf(int column) const
{
    static const QStringList noItems;
    switch (column) {
    case ColPower: return Power;
    case ColBandwidth: return Bandwidth;
    case ColScanAdd:
    case ColBeatShift:
    case ColBusyLockout: return YesNo;
    default: return noItems;
    }
}

TChannelTable::TChannelTable(TALL& all, QObject* parent)
    : QAbstractTableModel(parent), m_all(all), m_texts(TChannelTexts::BuiltIn())
{
}

// A flat table: only the invisible root has rows.
int TChannelTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ChannelCount();
}

int TChannelTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ChannelColumnCount;
}

QVariant TChannelTable::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // Model indexes count from 0, channels and columns from 1.
    const int channel = index.row() + 1;
    const int column = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
    // Display and edit both use the shown text; ValueTextRole gives the value text behind it.
    case Qt::EditRole: return Cell(channel, column).Fore;
    case ValueTextRole: return Cell(channel, column).Back;
    // As an int: the item delegates of this Qt version read the alignment with toInt().
    case Qt::TextAlignmentRole: return int(AlignmentOf(ChannelColumnAlignCodes[index.column()]));
    case ButtonFaceRole: return column == ColChannel;
    // E.g. "<Channel> 3, RX Frequency, 145.500"; the channel column and empty cells give no text
    // part.
    case Qt::AccessibleTextRole: {
        const QString cell = QStringLiteral("%1 %2, %3").arg(theLanguage().Channel).arg(channel).arg(m_texts.Titles.value(index.column()));
        const QString& text = Cell(channel, column).Fore;
        return column == ColChannel || text.isEmpty() ? cell : cell + QStringLiteral(", ") + text;
    }
    default: return {};
    }
}

QVariant TChannelTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: return m_texts.Titles.value(section);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    default: return {};
    }
}

// Only RX, and TX on a row that holds a channel, are edited through setData, and only when the
// cell is not read-only. Tones and lists go through ComBoxSetData.
Qt::ItemFlags TChannelTable::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    const int channel = index.row() + 1;
    const int column = index.column() + 1;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool editable = !Cell(channel, column).ReadOnly
                          && (column == ColRx || (column == ColTx && HoldsChannel(channel)));
    if (editable)
        result |= Qt::ItemIsEditable;
    return result;
}

bool TChannelTable::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    return SetForeText(index.row() + 1, index.column() + 1, value.toString());
}

// at() throws for a channel or column outside the table.
const TCell& TChannelTable::Cell(int channel, int column) const
{
    return rowOf(channel).at(static_cast<size_t>(column - 1));
}

const TRowCells& TChannelTable::rowOf(int channel) const
{
    return m_rows.at(static_cast<size_t>(channel - 1));
}

// A row holds a channel exactly when its RX text is not blank.
bool TChannelTable::HoldsChannel(int channel) const
{
    return !Cell(channel, ColRx).Fore.trimmed().isEmpty();
}

// With an unchanged count, the rows are cleared in place and send one dataChanged. Any other count
// rebuilds all rows inside a model reset, and each new row gets its number text and an editable
// RX.
void TChannelTable::ResetChannelRows()
{
    const int count = std::max(0, m_all.ChannelCount);
    if (count == ChannelCount()) {
        BulkUpdate bulk(*this);
        for (int channel = 1; channel <= count; ++channel) {
            TRowCells cells = rowOf(channel);
            clearCells(cells);
            storeRow(channel, cells);
        }
        return;
    }
    beginResetModel();
    m_rows.assign(static_cast<size_t>(count), {});
    for (int channel = 1; channel <= count; ++channel) {
        TRowCells& cells = m_rows[static_cast<size_t>(channel - 1)];
        cells[ColChannel - 1].Fore = QString::number(channel);
        cells[ColRx - 1].ReadOnly = false;
    }
    endResetModel();
}

// The defaults a row gets with its first RX frequency. TX copies RX when empty, both tones show
// None with value 0, and each list takes its default: Power item 1 shows Power[1], "High" in the
// built-in texts.
void TChannelTable::initCells(TRowCells& cells) const
{
    cells[ColChannel - 1].Back = RowMarker;
    TCell& tx = cells[ColTx - 1];
    if (tx.Fore.trimmed().isEmpty())
        tx.Fore = cells[ColRx - 1].Fore;
    tx.ReadOnly = false;
    for (int column : {ColDecode, ColEncode}) {
        cells[column - 1].Fore = m_texts.None;
        cells[column - 1].Back = QStringLiteral("0");
    }
    const std::pair<int, int> defaults[] = {
        {ColPower, DefaultPower},   {ColBandwidth, DefaultBandwidth},
        {ColScanAdd, DefaultYesNo}, {ColBeatShift, DefaultYesNo},
        {ColBusyLockout, DefaultYesNo},
    };
    for (const auto& [column, item] : defaults) {
        cells[column - 1].Fore = m_texts.ItemsOf(column).value(item);
        cells[column - 1].Back = QString::number(item);
    }
}

void TChannelTable::InitChannelRow(int channel)
{
    TRowCells cells = rowOf(channel);
    initCells(cells);
    storeRow(channel, cells);
}

// The channel number text stays; the marker, every value and TX's editability go, so the next RX
// sets defaults again.
void TChannelTable::clearCells(TRowCells& cells)
{
    cells[ColChannel - 1].Back.clear();
    for (int column = ColRx; column <= ColBusyLockout; ++column) {
        cells[column - 1].Fore.clear();
        cells[column - 1].Back.clear();
    }
    cells[ColTx - 1].ReadOnly = true;
}

void TChannelTable::ClearChannelRow(int channel)
{
    TRowCells cells = rowOf(channel);
    clearCells(cells);
    storeRow(channel, cells);
}

// Modified is set before the text is checked, so a refused number still marks the codeplug
// changed. Columns other than RX and TX take the text as it is.
bool TChannelTable::SetForeText(int channel, int column, const QString& text)
{
    m_all.Modified = true;
    TRowCells cells = rowOf(channel);
    TCell& cell = cells[column - 1];
    if (!IsFrequencyColumn(column)) {
        cell.Fore = text;
    } else if (text.trimmed().isEmpty()) {
        // An emptied RX ends the channel; an emptied TX leaves a receive-only channel that keeps
        // its encode tone.
        if (column == ColRx)
            clearCells(cells);
        else
            cell.Fore.clear();
    } else {
        const std::optional<double> typed = ReadFrequency(text);
        if (!typed) {
            MsgBox(theLanguage().Caution, theLanguage().ErrRange, MsgInformation);
            return false;
        }
        // A typed frequency is limited and snapped, then shown in the standard format; only an
        // unmarked row gets its defaults.
        cell.Fore = FrequencyText(SnapFrequency(CheckFrequency(m_all, *typed)));
        if (column == ColRx && cells[ColChannel - 1].Back.isEmpty())
            initCells(cells);
    }
    storeRow(channel, cells);
    return true;
}

// Tones are checked and normalised; a list item must be within its column's captions. Any other
// column, or an unchanged tone text, is ignored without marking the codeplug changed.
void TChannelTable::ComBoxSetData(int channel, int column, int itemIndex, const QString& text)
{
    // Lists open only over channels; an empty row takes no list values.
    if (m_all.GridFilling || !HoldsChannel(channel))
        return;
    TRowCells cells = rowOf(channel);
    TCell& cell = cells[column - 1];
    if (IsToneColumn(column)) {
        if (text == cell.Fore)
            return;
        const std::optional<QString> tone = EnteredTone(text, m_texts.None);
        if (!tone)
            return;
        cell.Fore = *tone;
    } else if (IsListColumn(column)) {
        if (itemIndex < 0 || itemIndex >= m_texts.ItemsOf(column).size())
            return;
        cell.Back = QString::number(itemIndex);
        cell.Fore = text;
    } else {
        return;
    }
    m_all.Modified = true;
    storeRow(channel, cells);
}

// Only a channel's cells change. The None text is swapped between languages, and other tones stay
// as they are; each list's caption is looked up again from its item index. A cell whose index
// cannot be read keeps its caption.
void TChannelTable::relabelCells(TRowCells& cells, const TChannelTexts& from, const TChannelTexts& to)
{
    if (cells[ColRx - 1].Fore.trimmed().isEmpty())
        return;
    for (int column : {ColDecode, ColEncode}) {
        if (cells[column - 1].Fore == from.None)
            cells[column - 1].Fore = to.None;
    }
    for (int column = ColPower; column <= ColBusyLockout; ++column) {
        const std::optional<int> item = ReadInteger(cells[column - 1].Back);
        const QStringList& captions = to.ItemsOf(column);
        if (item && *item >= 0 && *item < captions.size())
            cells[column - 1].Fore = captions.at(*item);
    }
}

void TChannelTable::RetranslateGrid(const TChannelTexts& texts)
{
    // The rows are relabelled from the texts in force before these become m_texts; then the header
    // is told its titles changed.
    BulkUpdate bulk(*this);
    for (int channel = 1; channel <= ChannelCount(); ++channel) {
        if (!HoldsChannel(channel))
            continue;
        TRowCells cells = rowOf(channel);
        relabelCells(cells, m_texts, texts);
        storeRow(channel, cells);
    }
    m_texts = texts;
    emit headerDataChanged(Qt::Horizontal, 0, ChannelColumnCount - 1);
}

// All shown texts come from ChannelText in the current words, and list item indexes go into Back;
// the row is marked and TX made editable.
void TChannelTable::StoreChannel(int channel, const TChannel& values)
{
    TRowCells cells = rowOf(channel);
    cells[ColChannel - 1].Back = RowMarker;
    for (int column = ColRx; column <= ColBusyLockout; ++column)
        cells[column - 1].Fore = ChannelText(values, column, m_texts);
    cells[ColTx - 1].ReadOnly = false;
    const std::pair<int, int> lists[] = {
        {ColPower, values.Power},         {ColBandwidth, values.Bandwidth},
        {ColScanAdd, values.ScanAdd},     {ColBeatShift, values.BeatShift},
        {ColBusyLockout, values.BusyLockout},
    };
    for (const auto& [column, item] : lists)
        cells[column - 1].Back = QString::number(item);
    storeRow(channel, cells);
}

// Empty when there is no RX text; Invalid when a frequency or list index does not read. The values
// are left untouched unless Channel is returned.
TChannelRead TChannelTable::ReadChannel(int channel, TChannel& values) const
{
    if (!HoldsChannel(channel))
        return TChannelRead::Empty;
    const std::optional<double> rx = ReadFrequency(Cell(channel, ColRx).Fore);
    const QString txText = Cell(channel, ColTx).Fore.trimmed();
    // An empty TX reads as -1, a receive-only channel.
    const std::optional<double> tx = txText.isEmpty() ? -1.0 : ReadFrequency(txText);
    if (!rx || !tx)
        return TChannelRead::Invalid;
    int TChannel::*const listMembers[] = {&TChannel::Power, &TChannel::Bandwidth,
                                          &TChannel::ScanAdd, &TChannel::BeatShift,
                                          &TChannel::BusyLockout};
    TChannel read;
    for (int column = ColPower; column <= ColBusyLockout; ++column) {
        const std::optional<int> item = ReadInteger(Cell(channel, column).Back);
        if (!item)
            return TChannelRead::Invalid;
        read.*listMembers[column - ColPower] = *item;
    }
    read.Rx = *rx;
    read.Tx = *tx;
    read.Decode = ToneOfCell(Cell(channel, ColDecode).Fore, m_texts.None);
    read.Encode = ToneOfCell(Cell(channel, ColEncode).Fore, m_texts.None);
    values = read;
    return TChannelRead::Channel;
}

// The outer BulkUpdate holds the signals of the reset and of the stores for one dataChanged at its
// end.
void TChannelTable::TakeStagedChannels(const std::vector<std::optional<TChannel>>& staged)
{
    BulkUpdate bulk(*this);
    ResetChannelRows();
    StoreChannels(1, staged);
}

void TChannelTable::StoreChannels(int first, const std::vector<std::optional<TChannel>>& channels)
{
    BulkUpdate bulk(*this);
    m_all.Modified = true;
    // E.g. first 5 with 3 channels stores 5 to 7, cut at the last channel.
    const int last = std::min(ChannelCount(), first + static_cast<int>(channels.size()) - 1);
    // A first below 1 skips the leading entries: index channel - first still picks the matching
    // entry.
    for (int channel = std::max(first, 1); channel <= last; ++channel) {
        const std::optional<TChannel>& values = channels[static_cast<size_t>(channel - first)];
        if (values)
            StoreChannel(channel, *values);
        else
            ClearChannelRow(channel);
    }
}

void TChannelTable::ClearChannels(const QList<int>& channels)
{
    BulkUpdate bulk(*this);
    m_all.Modified = true;
    for (int channel : channels)
        ClearChannelRow(channel);
}

// The channel and RX columns clear the whole row; TX is emptied only when it holds text; a tone
// goes back to None. Other columns and empty rows are left as they are.
void TChannelTable::ClearCell(int channel, int column)
{
    if (!HoldsChannel(channel))
        return;
    switch (column) {
    case ColChannel:
    case ColRx: ClearChannels({channel}); break;
    case ColTx:
        if (!Cell(channel, ColTx).Fore.isEmpty())
            SetForeText(channel, ColTx, QString());
        break;
    case ColDecode:
    case ColEncode: ComBoxSetData(channel, column, 0, m_texts.None); break;
    default: break;
    }
}

// Only a step of one row up or down, within the table, is done; anything else returns false and
// changes nothing.
bool TChannelTable::MoveChannels(int first, int last, int offset)
{
    if (first < 1 || last > ChannelCount() || first > last || (offset != -1 && offset != 1)
        || first + offset < 1 || last + offset > ChannelCount())
        return false;
    // The rows from first to last and the one they pass turn round by one place; every row keeps
    // its own channel number.
    std::vector<TRowCells> moved(m_rows.begin() + (std::min(first, first + offset) - 1),
                                 m_rows.begin() + std::max(last, last + offset));
    // E.g. first 3, last 5, offset -1 copies rows 2 to 5 and turns them to 3, 4, 5, 2, so the
    // block moves up and row 2 drops below it.
    if (offset < 0)
        std::rotate(moved.begin(), moved.begin() + 1, moved.end());
    else
        std::rotate(moved.rbegin(), moved.rbegin() + 1, moved.rend());
    BulkUpdate bulk(*this);
    m_all.Modified = true;
    int channel = std::min(first, first + offset);
    for (TRowCells& cells : moved) {
        // The channel number goes with the place, not with the row's contents.
        cells[ColChannel - 1].Fore = QString::number(channel);
        storeRow(channel++, cells);
    }
    return true;
}

// A copy of the row in other words, for a copy that is to be read in those texts.
TRowCells TChannelTable::CellsIn(int channel, const TChannelTexts& texts) const
{
    TRowCells cells = rowOf(channel);
    relabelCells(cells, m_texts, texts);
    return cells;
}

// Rows saved in other texts are relabelled into the current ones. A different row count needs a
// model reset; the same count is stored row by row.
void TChannelTable::RestoreRows(const std::vector<TRowCells>& rows, const TChannelTexts& textsOfRows)
{
    std::vector<TRowCells> relabelled = rows;
    for (TRowCells& cells : relabelled)
        relabelCells(cells, textsOfRows, m_texts);
    if (relabelled.size() != m_rows.size()) {
        beginResetModel();
        m_rows = relabelled;
        endResetModel();
        return;
    }
    BulkUpdate bulk(*this);
    for (int channel = 1; channel <= ChannelCount(); ++channel)
        storeRow(channel, relabelled[static_cast<size_t>(channel - 1)]);
}

// Sets both texts verbatim, without checks or relabelling.
void TChannelTable::SetCell(int channel, int column, const QString& fore, const QString& back)
{
    TRowCells cells = rowOf(channel);
    cells[column - 1].Fore = fore;
    cells[column - 1].Back = back;
    storeRow(channel, cells);
}

void TChannelTable::storeRow(int channel, const TRowCells& cells)
{
    m_rows.at(static_cast<size_t>(channel - 1)) = cells;
    // Inside a bulk update the row is only marked dirty; the signal waits for the outermost update
    // to end.
    if (m_bulkDepth > 0) {
        m_bulkDirty = true;
        return;
    }
    emit dataChanged(index(channel - 1, 0), index(channel - 1, ChannelColumnCount - 1));
}

TChannelTable::BulkUpdate::BulkUpdate(TChannelTable& table) : m_table(table)
{
    // Updates nest: only the depth is counted.
    ++m_table.m_bulkDepth;
}

TChannelTable::BulkUpdate::~BulkUpdate()
{
    // Only the outermost update signals, and only if a row was stored, with one range over the
    // whole table.
    if (--m_table.m_bulkDepth > 0 || !m_table.m_bulkDirty)
        return;
    m_table.m_bulkDirty = false;
    if (m_table.ChannelCount() > 0)
        emit m_table.dataChanged(m_table.index(0, 0),
                                 m_table.index(m_table.ChannelCount() - 1, ChannelColumnCount - 1));
}
