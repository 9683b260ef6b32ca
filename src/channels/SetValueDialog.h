#pragma once
// "Set Value": the column and the one value Set Value puts into it on the selected channels. The
// value field follows the column: the tone list for a tone column, the column's items for a list
// column, the offset from RX for TX. The dialog changes nothing itself; after OK the caller reads
// Value().

#include "channels/SetColumnValue.h"
#include "locale/FormDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TToneBox;
struct TChannelTexts;

class TfSetValue : public TFormDialog {
    Q_OBJECT
public:
    // Opens on column (TX Frequency to Busy Lockout; another column opens on TX Power).
    TfSetValue(const TChannelTexts& texts, int column, QWidget* parent = nullptr);

    QLabel* lColumn;
    QComboBox* cbColumn;   // the titles of TX Frequency to Busy Lockout
    QLabel* lValue;
    QStackedWidget* pValue;
    TToneBox* cbTone;      // a tone column
    QComboBox* cbItem;     // a list column
    QLabel* lOffset;
    QLineEdit* eOffset;    // TX: MHz from each channel's RX
    QPushButton* btnOk;
    QPushButton* btnCancel;

    // The column and value chosen, as Set Value takes them.
    TColumnValue Value() const;
    int Column() const;

protected:
    void FormShow() override;

private:
    void columnChanged();

    const TChannelTexts& m_texts;
    int m_column;
};
