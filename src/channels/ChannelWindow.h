#pragma once
// The channel grid window "Channel Information": the channel table in a grid, RX and TX edited
// in place, and the five lists that open over the tone, power, bandwidth and flag cells. Rows are
// copied to the clipboard, pasted, emptied and moved; every change is one undoable step.
//
// The keys are a spreadsheet's: the arrows, Tab, Home and End move between cells, also from a
// list over a cell (a tone being typed keeps left, right, Home and End for its text); Enter takes
// the value and moves down; a letter on a list cell picks the item it starts (l: Low), a digit on
// a tone cell starts typing a tone; Delete empties what is selected; F2 on a tone cell opens the
// tone picker (the command the main window gives with SetTonePickerAction) and edits a frequency
// cell elsewhere. Alt+Enter sets the value typed or chosen in a cell on every selected channel
// (Set Value; a TX typed sets each channel's TX at the same offset from its RX).

#include <QWidget>
#include <array>

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QTableView;
class TChannelTable;
class TEditHistory;
class TGridDelegate;
class TToneBox;
struct TChannelTexts;
struct TColumnValue;

class TfChInfo : public QWidget {
    Q_OBJECT
public:
    // Its changes are steps of the history, when it has one.
    TfChInfo(TChannelTable& table, TEditHistory* history, QWidget* parent = nullptr);

    // Sets up the columns from BColText and empties the rows; run on the first showing.
    void BuildColumns();
    // Shows the list that belongs to the cell (CurCol, CurRow), when its row holds a channel.
    void ShowCellList();
    // Ends in-place editing and hides every list, so that no half-edited cell is pending.
    void EndEditing();
    // Translates the window into the current language and relabels the table.
    void RetranslateGrid();
    // The widths of columns 1 to 10, as the user left them; widths for fewer columns, or none,
    // leave the rest as they are.
    QList<int> ColumnWidths() const;
    void SetColumnWidths(const QList<int>& widths);

    TChannelTable& Table() const { return m_table; }
    // The channel of the current grid row, 1 when there is none.
    int CurrentChannel() const;
    // The channels of the rows that hold a selected cell, in order; the current one when none.
    QList<int> SelectedChannels() const;
    // Selects the rows of channels first to last and makes the first one's cell in column the
    // current cell.
    void SelectChannels(int first, int last, int column = 1);
    // Makes the channel's row the current and selected one, scrolled into view, with the focus
    // in the grid; a channel the table does not have changes nothing.
    void GoToChannel(int channel);

    // The row commands. Copy puts the selected rows on the clipboard as tab-separated text in the
    // grid's words and as CSV in the file format's, with the title line. Paste takes such text,
    // in the words of any language offered, into the rows from the first selected one on, or
    // refuses it whole and names the faulty lines. A move takes the selected rows one
    // row up (-1) or down (1).
    void CopyRows();
    void PasteRows();
    void MoveRows(int offset);
    // Delete, as one step: rows selected whole (or by their Channel No. cell, which stands for
    // the row) are emptied; every other selected cell is cleared where it may be empty
    // (TChannelTable::ClearCell).
    void DeleteSelection();
    // Set Value: the dialog, opened on the current cell's column, sets one column of every
    // selected programmed channel to one value, as one step.
    void SetValue();
    // Sets the value on the selected channels as one step (the dialog's OK, Alt+Enter in a cell)
    // and says what came of it: a refusal in a message, the channels set through said.
    void SetValueOnSelection(const TColumnValue& value);
    // Opens the tone picker over the current cell when it is a tone cell whose list opens.
    void PickTone();
    // The command that opens the tone picker: usable only on such a cell, so that F2 elsewhere
    // keeps editing a frequency cell.
    void SetTonePickerAction(QAction* action);
    // The actions of the grid's context menu; their shortcuts work while the grid has the focus.
    void SetContextActions(const QList<QAction*>& actions);
    const QList<QAction*>& ContextActions() const { return m_contextActions; }

    QTableView* gvData;
    QLabel* lNone;
    QListWidget* BColText;  // ten titles, ten widths, ten alignment codes
    TToneBox* cbQT;
    TToneBox* cbDQT;
    QComboBox* cbfsgl;
    QComboBox* cbkz;
    QComboBox* cbHave;
    int CurCol = 0;  // the cell last selected, columns and channels counted from 1
    int CurRow = 0;

    // The width of the columns and the height of the rows, as the window first opens.
    QSize sizeHint() const override { return m_preferredSize; }

signals:
    // A word for the status bar: what a command did.
    void said(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    TChannelTexts textsFromWidgets() const;
    void gvDataSelectCell(const QModelIndex& index);
    bool gridKeyPress(const QKeyEvent& key);
    bool listKeyPress(QComboBox* list, const QKeyEvent& key);
    void moveDown();
    bool onToneCell() const;
    void refreshTonePicker();
    void gvDataMouseDown(const QModelIndex& index);
    void ComBoxSetData(QComboBox* list);
    void hideLists();
    std::array<QComboBox*, 5> allLists() const;
    void commitToneText(QComboBox* list);
    QComboBox* listOfColumn(int column) const;
    int titleWidth(int column) const;

    TChannelTable& m_table;
    TEditHistory* m_history;
    TGridDelegate* m_delegate = nullptr;
    QList<QAction*> m_contextActions;
    QAction* m_tonePicker = nullptr;
    QSize m_preferredSize{800, 480};
    bool m_shown = false;
};
