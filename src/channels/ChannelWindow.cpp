/*
 * Shows the channel table in a grid and edits it in place. Frequencies are typed into a line field
 * from the grid delegate, which reaches the table through setData. The tone and list cells are
 * edited through five hidden lists, laid over the current cell by ShowCellList, which reach the
 * table through ComBoxSetData. The current cell's channel and column are kept in CurRow and
 * CurCol, numbered from 1, and every list command reads them. Every change to the table runs
 * inside a TEditStep on the history. Hidden widgets carry the translatable titles, column widths
 * and None text, which textsFromWidgets hands to the table.
 */
#include "channels/ChannelWindow.h"

#include "channels/ChannelCsv.h"
#include "channels/ChannelTable.h"
#include "channels/ChannelTextValues.h"
#include "channels/ChannelWindowNames.h"
#include "channels/EditorForm.h"
#include "channels/Frequency.h"
#include "channels/FrequencyCellDelegate.h"
#include "channels/LanguageChannelTexts.h"
#include "channels/SetColumnValue.h"
#include "channels/SetValueDialog.h"
#include "channels/ToneBox.h"
#include "channels/Tones.h"
#include "codeplug/EditHistory.h"
#include "codeplug/GlobalState.h"
#include "messages/MessageTable.h"
#include "messages/MsgBox.h"
#include "locale/ListGuard.h"
#include "locale/TranslateForm.h"

#include <QApplication>
#include <algorithm>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusTipEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>
#include <map>

namespace {

// Both the main keyboard's Return and the keypad's Enter count as Enter.
bool IsEnterKey(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// Keys that move on through the grid rather than through a closed list's entries: up, down,
// page up, page down, Tab and Backtab; left, right, Home and End too unless text is being typed.
bool IsGridMoveKey(const QKeyEvent& key, bool typing)
{
    // A key held with Alt or Ctrl is left to its shortcut and never taken as a grid move.
    if (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    // While text is being typed, these keys move the text cursor, so they are not grid moves.
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return !typing;
    default:
        return false;
    }
}

// A key that types a character: over a list cell it goes to the cell's list.
bool TypesCharacter(const QKeyEvent& key)
{
    // Only the first character of the key's text is checked; Alt and Ctrl combinations are
    // shortcuts, not typing.
    return !(key.modifiers() & (Qt::AltModifier | Qt::ControlModifier)) && !key.text().isEmpty()
           && key.text()[0].isPrint();
}

} // namespace

// Paints the title column in the button-face colour and edits frequencies with a field that takes
// only digits and points. Enter in the field takes the value, then runs OnEnter; Alt+Enter hands
// the text to OnAltEnter, which sets it elsewhere, and closes the field when that took it.
class TGridDelegate final : public TFrequencyCellDelegate {
public:
    // The pattern admits only digits and points, so a typed letter never reaches the frequency
    // rules.
    TGridDelegate(TEditHistory* history, QObject* parent)
        : TFrequencyCellDelegate(QRegularExpression(QStringLiteral("[0-9.]*")), parent), m_history(history)
    {
    }

    // Runs after the base has handled a plain Enter in the field; the window uses it to move one
    // row down.
    std::function<void()> OnEnter;
    // Returns true when it took the text; the Alt+Enter key is then consumed and goes no further.
    std::function<bool(const QString& typed)> OnAltEnter;

    // The field open now, or null; EndEditing commits and closes it before any command.
    QLineEdit* OpenEditor() const { return m_editor; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Kept in a mutable QPointer, because createEditor is const and the pointer turns null if
        // the field is deleted elsewhere.
        m_editor = static_cast<QLineEdit*>(TFrequencyCellDelegate::createEditor(parent, option, index));
        // The main window's status bar says what the model and band take while one is typed.
        if (isFrequency(index))
            showStatusTip(parent, FrequencyRangeHint(theAll()));
        return m_editor;
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        // Only the field being recorded is forgotten, so destroying some other editor leaves the
        // open one known.
        if (editor == m_editor)
            m_editor = nullptr;
        // Clears the range hint that createEditor showed for a frequency cell.
        if (isFrequency(index))
            showStatusTip(editor->parentWidget(), QString());
        TFrequencyCellDelegate::destroyEditor(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The table only hears of a text that differs from the cell's, as the grid did.
        const QString text = static_cast<QLineEdit*>(editor)->text();
        // With identical text no history step is opened and the table is not told, so the document
        // is not marked modified.
        if (text != index.data(Qt::EditRole).toString()) {
            TEditStep step(m_history);
            model->setData(index, text, Qt::EditRole);
        }
    }

protected:
    bool eventFilter(QObject* editor, QEvent* event) override
    {
        // The text is read before the field closes. It closes with NoHint and without commitData,
        // so what was typed is not stored into this cell.
        const bool enter = event->type() == QEvent::KeyPress && IsEnterKey(*static_cast<QKeyEvent*>(event));
        if (enter && (static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier) && OnAltEnter) {
            auto* field = static_cast<QLineEdit*>(editor);
            const QString typed = field->text();
            emit closeEditor(field, QAbstractItemDelegate::NoHint);
            if (OnAltEnter(typed))
                return true;
        }
        // A plain Enter commits through the base first; OnEnter then moves down only when the base
        // took the key.
        const bool handled = TFrequencyCellDelegate::eventFilter(editor, event);
        if (enter && handled && OnEnter)
            OnEnter();
        return handled;
    }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        TFrequencyCellDelegate::initStyleOption(option, index);
        // Cells for which the table reports ButtonFaceRole are filled with the palette's button
        // brush.
        if (index.data(TChannelTable::ButtonFaceRole).toBool())
            option->backgroundBrush = option->palette.button();
    }

private:
    static bool isFrequency(const QModelIndex& index)
    {
        // The view's columns count from 0, and the column constants from 1.
        const int column = index.column() + 1;
        return column == ColRx || column == ColTx;
    }
    // A status tip goes up the parents to the window whose status bar shows it.
    static void showStatusTip(QWidget* from, const QString& tip)
    {
        QStatusTipEvent event(tip);
        QCoreApplication::sendEvent(from, &event);
    }

    TEditHistory* m_history;
    mutable QPointer<QLineEdit> m_editor;
};

namespace {

// The box stays hidden until ShowCellList places it over a tone cell.
TToneBox* makeToneList(QWidget* parent, const char* name)
{
    auto* list = new TToneBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->hide();
    return list;
}

QComboBox* makeFixedList(QWidget* parent, const char* name, const QStringList& items)
{
    // The list stays hidden until ShowCellList places it over one of its cells.
    QComboBox* list = NewFixedList(parent, name, items);
    list->hide();
    return list;
}

} // namespace

TfChInfo::TfChInfo(TChannelTable& table, TEditHistory* history, QWidget* parent)
    : QWidget(parent)
    , m_table(table), m_history(history)
{
    setObjectName(QString::fromLatin1(ChannelWindowName));
    setWindowTitle(QStringLiteral("Channel Information"));

    // The grid shows the table model itself, so every table change reaches it through the model's
    // signals.
    gvData = new QTableView(this);
    gvData->setObjectName(QStringLiteral("gvData"));
    gvData->setProperty(TagProperty, TagKeepItems);  // the titles come from BColText
    gvData->setModel(&m_table);
    // Parented to the grid, so it is deleted with it.
    m_delegate = new TGridDelegate(m_history, gvData);
    m_delegate->OnEnter = [this] { moveDown(); };
    // A TX typed with Alt+Enter sets every selected channel's TX at the offset typed for this one.
    m_delegate->OnAltEnter = [this](const QString& typed) {
        TChannel current;
        if (CurCol != ColTx || m_table.ReadChannel(CurRow, current) != TChannelRead::Channel)
            return false;
        // An empty offset means the typed text gave no usable offset from this channel's RX. The
        // message is shown and true is still returned, so the field stays closed with nothing
        // stored.
        const QString offset = OffsetText(current.Rx, typed);
        if (offset.isEmpty())
            MsgBox(theLanguage().Caution, theLanguage().ErrRange, MsgInformation);
        else
            SetValueOnSelection({ColTx, offset, 0});
        return true;
    };
    gvData->setItemDelegate(m_delegate);
    gvData->verticalHeader()->hide();
    // Each row is 20 pixels high.
    gvData->verticalHeader()->setDefaultSectionSize(20);
    gvData->horizontalHeader()->setSectionsMovable(false);
    gvData->horizontalHeader()->setHighlightSections(false);
    // Several rows can be selected for the row commands; a click or a move selects one cell.
    gvData->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gvData->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Editing starts on a typed key or the platform's edit key, not on a double click. Clicks on
    // frequency cells open the editor through gvDataMouseDown.
    gvData->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    gvData->setWordWrap(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gvData);

    // Holds the None text, taken from the first item of the decode tone list once the form is
    // translated.
    lNone = new QLabel(BuiltInNoneText, this);
    lNone->setObjectName(QStringLiteral("lNone"));
    lNone->hide();

    // Thirty items: ten column titles, then ten widths and ten alignment codes, all as text.
    // textsFromWidgets reads the titles, and BuildColumns reads the widths as items 10 to 19.
    BColText = new QListWidget(this);
    BColText->setObjectName(QString::fromLatin1(ColumnTitlesName));
    BColText->hide();
    const TChannelTexts builtIn = TChannelTexts::BuiltIn();
    BColText->addItems(builtIn.Titles);
    for (int width : ChannelColumnWidths)
        BColText->addItem(QString::number(width));
    for (int align : ChannelColumnAlignCodes)
        BColText->addItem(QString::number(align));

    // The lists are children of the viewport, so the grid's visualRect coordinates place them
    // directly over a cell.
    QWidget* viewport = gvData->viewport();
    cbQT = makeToneList(viewport, DecodeToneListName);
    cbDQT = makeToneList(viewport, "cbDQT");
    cbfsgl = makeFixedList(viewport, PowerListName, builtIn.Power);
    cbkz = makeFixedList(viewport, BandwidthListName, builtIn.Bandwidth);
    cbHave = makeFixedList(viewport, YesNoListName, builtIn.YesNo);

    for (TToneBox* list : {cbQT, cbDQT}) {
        // The filter sits on the box's line field, so keys typed into the text reach eventFilter,
        // which maps the field to its box.
        list->lineEdit()->installEventFilter(this);
        connect(list, &TToneBox::toneEntered, this, [this, list] { ComBoxSetData(list); });
    }
    for (QComboBox* list : {cbfsgl, cbkz, cbHave})
        connect(list, &QComboBox::activated, this, [this, list] { ComBoxSetData(list); });
    for (QComboBox* list : allLists())
        list->installEventFilter(this);

    // Each move of the current cell hides the open list and lays the new cell's list over it.
    connect(gvData->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { gvDataSelectCell(current); });
    gvData->installEventFilter(this);
    // Any cell change can empty or fill a TX, which decides whether the encode cell takes a tone;
    // the picker's enabled state follows.
    connect(&m_table, &QAbstractItemModel::dataChanged, this, [this] { refreshTonePicker(); });
    connect(gvData, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) { gvDataMouseDown(index); });
    gvData->setContextMenuPolicy(Qt::CustomContextMenu);
    // The viewport filter catches right-button presses before the view moves the current cell.
    gvData->viewport()->installEventFilter(this);
    connect(gvData, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (m_contextActions.isEmpty())
            return;
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("pmGrid"));
        menu.addActions(m_contextActions);
        menu.exec(gvData->viewport()->mapToGlobal(at));
    });
    // A rebuilt table (another model, another channel count) leaves no list over a stale cell.
    connect(&m_table, &QAbstractItemModel::modelReset, this, [this] {
        hideLists();
        refreshTonePicker();
    });
}

std::array<QComboBox*, 5> TfChInfo::allLists() const
{
    // The yes/no list serves three columns, so five lists cover seven list columns.
    return {cbQT, cbDQT, cbfsgl, cbkz, cbHave};
}

int TfChInfo::CurrentChannel() const
{
    const QModelIndex current = gvData->currentIndex();
    // Without a current cell, channel 1 is reported.
    return current.isValid() ? current.row() + 1 : 1;
}

QList<int> TfChInfo::SelectedChannels() const
{
    // One entry per selected cell, in any column. For example, cells in view rows 4, 2 and 4 give
    // channels 5, 3 and 5, which are then sorted and made unique as 3 and 5.
    QList<int> channels;
    for (const QModelIndex& index : gvData->selectionModel()->selectedIndexes())
        channels.append(index.row() + 1);
    std::sort(channels.begin(), channels.end());
    channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
    // With nothing selected, the current cell's channel stands for the selection.
    if (channels.isEmpty() && gvData->currentIndex().isValid())
        channels.append(CurrentChannel());
    return channels;
}

void TfChInfo::SelectChannels(int first, int last, int column)
{
    const QModelIndex current = m_table.index(first - 1, column - 1);
    // NoUpdate moves the current cell without touching the selection; the next call selects whole
    // rows first to last across all ten columns.
    gvData->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    gvData->selectionModel()->select(QItemSelection(m_table.index(first - 1, 0),
                                                    m_table.index(last - 1, ChannelColumnCount - 1)),
                                     QItemSelectionModel::ClearAndSelect);
}

void TfChInfo::GoToChannel(int channel)
{
    // Numbers outside 1 to the channel count are ignored.
    if (channel < 1 || channel > m_table.ChannelCount())
        return;
    SelectChannels(channel, channel);
    gvData->scrollTo(gvData->currentIndex());
    gvData->setFocus();
}

void TfChInfo::SetContextActions(const QList<QAction*>& actions)
{
    m_contextActions = actions;
    // Adding the actions to the grid as well lets their shortcuts act while the grid has the
    // focus.
    gvData->addActions(actions);
}

void TfChInfo::CopyRows()
{
    const QList<int> channels = SelectedChannels();
    if (channels.isEmpty())
        return;
    std::vector<TNumberedChannel> rows;
    for (int channel : channels) {
        TChannel values;
        // An empty row, or a row whose RX or TX is not a number, goes out as a numbered row
        // without a channel.
        const bool holds = m_table.ReadChannel(channel, values) == TChannelRead::Channel;
        rows.push_back({channel, holds ? std::optional<TChannel>(values) : std::nullopt});
    }
    auto* data = new QMimeData;
    // The text in the words the grid shows, for a spreadsheet; the CSV in the file format's words,
    // as Export writes them, so that it imports. Paste reads either, in any language offered.
    data->setText(ChannelLines(rows, u'\t', m_table.Texts()));
    data->setData(QStringLiteral("text/csv"), ChannelLines(rows, u',', TChannelTexts::BuiltIn()).toUtf8());
    QGuiApplication::clipboard()->setMimeData(data);
}

void TfChInfo::PasteRows()
{
    const QList<int> selected = SelectedChannels();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (selected.isEmpty() || !data)
        return;
    // Plain text comes first. The CSV format is read only when the clipboard has no text.
    const QString text = data->hasText() ? data->text() : QString::fromUtf8(data->data(QStringLiteral("text/csv")));
    const TALL& all = theAll();
    const TChannelLimits limits{all.ChannelCount, all.ModelMinFreq, all.ModelMaxFreq};
    // The table's own words come first, then every language's. Text copied in any offered language
    // is read.
    std::vector<TChannelTexts> words{m_table.Texts()};
    for (const TChannelTexts& language : ChannelTextsOfEveryLanguage(all))
        words.push_back(language);
    const TChannelImport rows = ReadChannelRowsInAny(text, selected.front(), limits, words);
    // Any error refuses the whole paste, so no row changes.
    if (!rows.Errors.empty()) {
        const TLanguage& language = theLanguage();
        MsgBox(language.Confirmation, language.PasteRefused + u'\n' + CsvErrorList(rows.Errors), MsgInformation);
        return;
    }
    if (rows.Channels.empty())
        return;
    {
        TEditStep step(m_history);
        m_table.StoreChannels(selected.front(), rows.Channels);
    }
    // The pasted rows start at the first selected channel: two rows pasted with channels 3 and 7
    // selected land in 3 and 4, and 3 to 4 are selected.
    SelectChannels(selected.front(), selected.front() + int(rows.Channels.size()) - 1);
}

void TfChInfo::SetValue()
{
    // What is still being typed is committed first, so the dialog and the set run on the table as
    // the user sees it.
    EndEditing();
    TfSetValue dialog(m_table.Texts(), CurCol, this);
    if (dialog.exec() == QDialog::Accepted)
        SetValueOnSelection(dialog.Value());
}

void TfChInfo::SetValueOnSelection(const TColumnValue& value)
{
    const TLanguage& language = theLanguage();
    const QList<int> selected = SelectedChannels();
    // Refused when no selected channel holds an RX frequency.
    if (std::none_of(selected.begin(), selected.end(), [this](int channel) { return m_table.HoldsChannel(channel); })) {
        MsgBox(language.Caution, language.SetValueNoChannel, MsgInformation);
        return;
    }
    const auto channelList = [](const QList<int>& channels) {
        QStringList numbers;
        for (int channel : channels)
            numbers.append(QString::number(channel));
        return numbers.join(QStringLiteral(", "));
    };
    TSetValueOutcome outcome;
    {
        TEditStep step(m_history);
        outcome = SetColumnValue(m_table, theAll(), selected, value);
    }
    switch (outcome.Refusal) {
    case TSetRefusal::None: break;
    case TSetRefusal::NoColumn: return;
    case TSetRefusal::NotATone: MsgBox(language.Caution, language.ErrTone.arg(value.Text.trimmed()), MsgInformation); return;
    case TSetRefusal::NotAnOffset:
        MsgBox(language.Caution, language.SetValueNotOffset.arg(value.Text.trimmed()), MsgInformation);
        return;
    case TSetRefusal::OutsideLimits:
        MsgBox(language.Caution, language.SetValueOutside.arg(channelList(outcome.Outside)), MsgInformation);
        return;
    }
    // A value outside the band is still set; the message only warns.
    if (outcome.OutsideBand)
        MsgBox(language.Caution, language.OutRange, MsgInformation);
    // The channels that now hold the value, changed or not.
    QList<int> holding;
    for (int channel : selected)
        if (m_table.HoldsChannel(channel) && !outcome.Kept.contains(channel))
            holding.append(channel);
    QString text = language.SetValueDone.arg(m_table.Texts().Titles.value(value.Column - 1), channelList(holding));
    if (!outcome.Kept.isEmpty())
        text += u' ' + language.SetValueKept.arg(channelList(outcome.Kept));
    // The report goes out through the said signal, not through a message box.
    emit said(text);
}

void TfChInfo::DeleteSelection()
{
    QModelIndexList cells = gvData->selectionModel()->selectedIndexes();
    if (cells.isEmpty() && gvData->currentIndex().isValid())
        cells.append(gvData->currentIndex());
    if (cells.isEmpty())
        return;
    // Counts the selected cells in each row, so a row with all ten cells selected is emptied as a
    // whole.
    std::map<int, int> selectedInRow;
    for (const QModelIndex& cell : cells)
        ++selectedInRow[cell.row() + 1];
    QList<int> wholeRows;
    // A row is emptied whole when its Channel No. cell is selected or all its cells are. For
    // example, cells 2 and 4 of channel 6 are cleared one by one, while channel 5 with all ten
    // selected is emptied.
    for (const QModelIndex& cell : cells)
        if (cell.column() + 1 == ColChannel || selectedInRow[cell.row() + 1] == ChannelColumnCount)
            wholeRows.append(cell.row() + 1);
    // Lists are hidden before the rows change, so none stays over a cell that is emptied.
    hideLists();
    TEditStep step(m_history);
    // One history step and one grouped notification cover every cleared cell and row.
    TChannelTable::BulkUpdate bulk(m_table);
    for (const QModelIndex& cell : cells)
        if (!wholeRows.contains(cell.row() + 1))
            m_table.ClearCell(cell.row() + 1, cell.column() + 1);
    if (!wholeRows.isEmpty())
        m_table.ClearChannels(wholeRows);
}

bool TfChInfo::onToneCell() const
{
    const QModelIndex current = gvData->currentIndex();
    if (!current.isValid() || !m_table.HoldsChannel(current.row() + 1))
        return false;
    const int column = current.column() + 1;
    // A receive-only channel has no encode tone, just as ShowCellList opens no encode list without
    // a TX.
    return column == ColDecode || (column == ColEncode && !m_table.Cell(current.row() + 1, ColTx).Fore.isEmpty());
}

void TfChInfo::refreshTonePicker()
{
    // The action may not be set yet; until it is, nothing is refreshed.
    if (m_tonePicker)
        m_tonePicker->setEnabled(onToneCell());
}

void TfChInfo::SetTonePickerAction(QAction* action)
{
    m_tonePicker = action;
    refreshTonePicker();
}

void TfChInfo::PickTone()
{
    // onToneCell and CurCol both follow the current cell, so the list below is one of the two tone
    // boxes.
    if (!onToneCell())
        return;
    ShowCellList();
    static_cast<TToneBox*>(listOfColumn(CurCol))->PickTone();
}

void TfChInfo::moveDown()
{
    const QModelIndex current = gvData->currentIndex();
    // On the last row the current cell stays where it is.
    if (current.isValid() && current.row() + 1 < m_table.rowCount())
        gvData->setCurrentIndex(m_table.index(current.row() + 1, current.column()));
}

void TfChInfo::MoveRows(int offset)
{
    // The block from the first to the last selected channel moves, together with any unselected
    // channels between them.
    const QList<int> channels = SelectedChannels();
    if (channels.isEmpty())
        return;
    hideLists();
    const int column = gvData->currentIndex().isValid() ? gvData->currentIndex().column() + 1 : ColChannel;
    bool moved = false;
    {
        TEditStep step(m_history);
        moved = m_table.MoveChannels(channels.front(), channels.back(), offset);
    }
    // The moved block stays selected in its new place: channels 4 to 6 moved up by one select 3 to
    // 5, in the same column.
    if (moved)
        SelectChannels(channels.front() + offset, channels.back() + offset, column);
}

void TfChInfo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The columns are built once, at the first showing, when the form's texts can be translated.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfChInfo::FormShow()
{
    // The hidden widgets take the language in force first, because the None label and BuildColumns
    // read their texts.
    TranslateIntoLanguageInForce(this, true);
    gvData->setAccessibleName(windowTitle());  // a screen reader names the grid by the window
    lNone->setText(cbQT->itemText(0));
    BuildColumns();
}

TChannelTexts TfChInfo::textsFromWidgets() const
{
    TChannelTexts texts;
    // The first ten items of the titles list are the column titles, in column order.
    for (int c = 0; c < ChannelColumnCount && c < BColText->count(); ++c)
        texts.Titles.append(BColText->item(c)->text());
    // The None text is the first item of the decode tone list.
    texts.None = cbQT->itemText(0);
    const auto items = [](const QComboBox* list) {
        QStringList result;
        for (int i = 0; i < list->count(); ++i)
            result.append(list->itemText(i));
        return result;
    };
    texts.Power = items(cbfsgl);
    texts.Bandwidth = items(cbkz);
    texts.YesNo = items(cbHave);
    return texts;
}

void TfChInfo::BuildColumns()
{
    m_table.RetranslateGrid(textsFromWidgets());
    int total = 0;
    for (int c = 0; c < ChannelColumnCount; ++c) {
        // A width that is missing or not positive falls back to the built-in width. The title's
        // own width is the least a column gets.
        const QListWidgetItem* entry = BColText->item(ChannelColumnCount + c);
        const int width = entry ? entry->text().toInt() : 0;
        gvData->setColumnWidth(c, std::max(width > 0 ? width : ChannelColumnWidths[c], titleWidth(c)));
        total += gvData->columnWidth(c);
    }
    // The rows are rebuilt only after the texts are set, so the rows take the captions of the
    // language in force.
    m_table.ResetChannelRows();
    // The width leaves 30 pixels beyond the columns. The height is capped at 30 pixels per
    // channel, so 100 channels cap it at 3000.
    m_preferredSize = QSize(total + 30, std::min(m_preferredSize.height(), 30 * theAll().ChannelCount));
    updateGeometry();
}

void TfChInfo::RetranslateGrid()
{
    // Typed text is committed under the old texts before the captions change.
    EndEditing();
    TranslateForm(this, theAll().LanguageName, true);
    gvData->setAccessibleName(windowTitle());
    m_table.RetranslateGrid(textsFromWidgets());
    lNone->setText(cbQT->itemText(0));
    for (int c = 0; c < ChannelColumnCount; ++c)
        gvData->setColumnWidth(c, std::max(gvData->columnWidth(c), titleWidth(c)));
}

QList<int> TfChInfo::ColumnWidths() const
{
    QList<int> widths;
    for (int c = 0; c < ChannelColumnCount; ++c)
        widths.append(gvData->columnWidth(c));
    return widths;
}

void TfChInfo::SetColumnWidths(const QList<int>& widths)
{
    // Extra entries are ignored; missing ones leave their columns as they were.
    for (int c = 0; c < ChannelColumnCount && c < widths.size(); ++c)
        gvData->setColumnWidth(c, widths[c]);
}

int TfChInfo::titleWidth(int column) const
{
    // A title wider than its column in this font gets the room it needs, so none is cut.
    const QString title = m_table.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    // Fourteen pixels beyond the title's text leave room for the header's margins.
    return gvData->horizontalHeader()->fontMetrics().horizontalAdvance(title) + 14;
}

QComboBox* TfChInfo::listOfColumn(int column) const
{
    // The frequency and Channel No. columns have no list, so the result for them is null.
    switch (column) {
    case ColDecode: return cbQT;
    case ColEncode: return cbDQT;
    case ColPower: return cbfsgl;
    case ColBandwidth: return cbkz;
    case ColScanAdd:
    case ColBeatShift:
    case ColBusyLockout: return cbHave;
    default: return nullptr;
    }
}

void TfChInfo::gvDataSelectCell(const QModelIndex& index)
{
    // The previous cell's list is hidden first. Hiding a tone box that still has the focus commits
    // its text through the FocusOut filter.
    hideLists();
    refreshTonePicker();
    if (!index.isValid())
        return;
    // Kept from 1, as the table counts, for the list commands that follow.
    CurCol = index.column() + 1;
    CurRow = index.row() + 1;
    ShowCellList();
}

void TfChInfo::gvDataMouseDown(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int column = index.column() + 1;
    // An RX cell always opens its field, even in an empty row, where a first RX creates the
    // channel. A TX cell opens only in a row that holds a channel.
    const bool frequency = column == ColRx || (column == ColTx && m_table.HoldsChannel(index.row() + 1));
    if (frequency)
        gvData->edit(index);
    else if (CurCol == column && CurRow == index.row() + 1)
        ShowCellList();  // a click on the cell already selected opens its list again
}

void TfChInfo::ShowCellList()
{
    if (CurRow < 1 || CurRow > m_table.ChannelCount() || !m_table.HoldsChannel(CurRow))
        return;
    QComboBox* list = listOfColumn(CurCol);
    if (!list)
        return;
    const TCell& cell = m_table.Cell(CurRow, CurCol);
    // No encode list opens for a receive-only channel.
    if (list == cbDQT && m_table.Cell(CurRow, ColTx).Fore.isEmpty())
        return;

    TALL& all = theAll();
    // While set, the lists' own signals do not write back into the table.
    all.GridFilling = true;
    // A tone box shows the cell's display text. The fixed lists select the item in the cell's
    // value text, and an empty value text selects the first item.
    if (list->isEditable()) {
        list->setEditText(cell.Fore);
    } else {
        if (list == cbHave)
            list->setEditText(cell.Fore);
        list->setCurrentIndex(cell.Back.isEmpty() ? 0 : cell.Back.toInt());
    }
    all.GridFilling = false;

    const QModelIndex index = m_table.index(CurRow - 1, CurCol - 1);
    const QRect rect = gvData->visualRect(index);
    // The list sits 2 pixels inside the cell's corner, as wide as the column, at its own height.
    list->setGeometry(rect.x() + 2, rect.y() + 2, gvData->columnWidth(CurCol - 1), list->sizeHint().height());
    list->show();
    list->raise();
    list->setFocus();
}

void TfChInfo::ComBoxSetData(QComboBox* list)
{
    // Nothing is written while a list is being filled or while no valid cell is current.
    if (theAll().GridFilling || CurRow < 1 || CurRow > m_table.ChannelCount())
        return;
    {
        TEditStep step(m_history);
        m_table.ComBoxSetData(CurRow, CurCol, list->currentIndex(), list->currentText());
    }
    // The tone box then shows what the cell holds, so a tone the table refused or rewrote is not
    // left showing.
    if (list->isEditable())
        list->setEditText(m_table.Cell(CurRow, CurCol).Fore);
}

void TfChInfo::hideLists()
{
    // Hiding a focused list would hand the focus on through the grid, which moves the current
    // cell; the grid takes the focus first.
    for (QComboBox* list : allLists()) {
        if (list->isAncestorOf(QApplication::focusWidget()) || list->hasFocus())
            gvData->setFocus();
        list->hide();
    }
}

void TfChInfo::commitToneText(QComboBox* list)
{
    // Only a visible tone box whose text differs from its cell is committed, so committing twice
    // changes nothing.
    if (list->isVisible() && list->isEditable() && list->currentText() != m_table.Cell(CurRow, CurCol).Fore)
        ComBoxSetData(list);
}

void TfChInfo::EndEditing()
{
    // What was typed is committed, so the set-text rules run on it before any command.
    if (QLineEdit* editor = m_delegate->OpenEditor()) {
        // Committed before closing, so the table's rules run on what was typed.
        emit m_delegate->commitData(editor);
        emit m_delegate->closeEditor(editor);
    }
    commitToneText(cbQT);
    commitToneText(cbDQT);
    hideLists();
}

bool TfChInfo::gridKeyPress(const QKeyEvent& key)
{
    const QModelIndex current = gvData->currentIndex();
    if (!current.isValid())
        return false;
    // Enter moves down and never opens an editor.
    if (IsEnterKey(key)) {
        moveDown();
        return true;
    }
    // A typed character over an editable cell is left to the view, which opens the editor with it.
    if (!TypesCharacter(key) || (m_table.flags(current) & Qt::ItemIsEditable))
        return false;  // an editable cell opens its editor with the key
    // A list cell hands the key to its list; anywhere else it is dropped, so that it does not
    // jump to a row that starts with it.
    ShowCellList();
    // ShowCellList gave the focus to the list, so the re-sent key goes to the list or its line
    // field.
    if (QComboBox* list = listOfColumn(current.column() + 1); list && list->isVisible()) {
        QKeyEvent typed(QEvent::KeyPress, key.key(), key.modifiers(), key.text());
        QCoreApplication::sendEvent(QApplication::focusWidget(), &typed);
    }
    return true;
}

bool TfChInfo::listKeyPress(QComboBox* list, const QKeyEvent& key)
{
    if (IsEnterKey(key) && (key.modifiers() & Qt::AltModifier)) {
        // The value is captured first, and the cell's text is then put back in the box, so this
        // cell changes only with the whole selection.
        const TColumnValue value{CurCol, list->currentText(), list->currentIndex()};
        if (list->isEditable())
            list->setEditText(m_table.Cell(CurRow, CurCol).Fore);
        hideLists();
        SetValueOnSelection(value);
        return true;
    }
    if (IsEnterKey(key)) {
        // A fixed list wrote its choice on activated, so only a tone box commits here.
        if (list->isEditable())
            ComBoxSetData(list);
        hideLists();
        moveDown();
        return true;
    }
    // Escape drops what was typed and leaves the cell as it was.
    if (key.key() == Qt::Key_Escape) {
        if (list->isEditable())
            list->setEditText(m_table.Cell(CurRow, CurCol).Fore);
        hideLists();
        return true;
    }
    // A tone box counts as typed into once its line field has been changed.
    const bool typing = list->isEditable() && list->lineEdit()->isModified();
    // When nothing is being typed, Delete empties the selection. While typing it deletes text.
    if (key.key() == Qt::Key_Delete && key.modifiers() == Qt::NoModifier && !typing) {
        DeleteSelection();
        return true;
    }
    // Over a closed list the moves move on through the grid, never through the list's items;
    // in a tone cell being typed into, left, right, Home and End move the text cursor.
    if (IsGridMoveKey(key, typing)) {
        hideLists();  // commits what was typed, as leaving the cell does
        // The key is sent again without its text, so the grid takes it only as a move.
        QKeyEvent move(QEvent::KeyPress, key.key(), key.modifiers());
        QCoreApplication::sendEvent(gvData, &move);
        return true;
    }
    return false;
}

bool TfChInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == gvData->viewport() && event->type() == QEvent::MouseButtonPress) {
        // The right button opens the context menu over the selection, or over the cell under it
        // when that is not selected, without moving the current cell or opening its list.
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::RightButton)
            return false;
        const QModelIndex index = gvData->indexAt(press->position().toPoint());
        // An unselected cell under the press becomes the only selection. The press is then
        // consumed, so the current cell does not move; the menu still comes from
        // customContextMenuRequested.
        if (index.isValid() && !gvData->selectionModel()->isSelected(index))
            gvData->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        return true;
    }
    if (watched == gvData && event->type() == QEvent::KeyPress)
        return gridKeyPress(*static_cast<QKeyEvent*>(event));
    QComboBox* list = qobject_cast<QComboBox*>(watched);
    // A tone box's line field is watched too, so its key and focus events are treated as the box's
    // own.
    if (!list && watched->parent())
        list = qobject_cast<QComboBox*>(watched->parent());
    if (!list)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::KeyPress:
        // An open list handles its keys in its own popup; these are the keys of a closed one.
        if (listKeyPress(list, *static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::FocusOut:
        // When a list opens its popup, the focus goes to the popup, and the list must stay up.
        // Only losing the focus with the popup closed commits a tone and hides the list.
        if (list->isVisible() && !list->view()->isVisible()) {
            commitToneText(list);
            list->hide();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
