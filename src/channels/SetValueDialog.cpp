/*
 * Builds the Set Value dialog around a stacked value area. The column list decides, through
 * columnChanged, whether the offset field, the tone box or the item list is shown, and Value packs
 * the visible field into a TColumnValue. FormShow fills the column list from the channel texts
 * each time the dialog opens; until then the list is empty. The texts are held by reference, so
 * they must outlive the dialog.
 */
#include "channels/SetValueDialog.h"

#include "channels/ChannelTable.h"
#include "channels/ToneBox.h"
#include "locale/TranslateForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

TfSetValue::TfSetValue(const TChannelTexts& texts, int column, QWidget* parent)
    : TFormDialog(parent),
      lColumn(new QLabel(QStringLiteral("&Column:"), this)),
      cbColumn(new QComboBox(this)),
      lValue(new QLabel(QStringLiteral("&Value:"), this)),
      pValue(new QStackedWidget(this)),
      cbTone(new TToneBox(pValue)),
      cbItem(new QComboBox(pValue)),
      lOffset(new QLabel(QStringLiteral("&TX offset from RX (MHz):"), this)),
      eOffset(new QLineEdit(this)),
      btnOk(new QPushButton(QStringLiteral("&Ok"), this)),
      btnCancel(new QPushButton(QStringLiteral("&Cancel"), this)),
      m_texts(texts),
      m_column(column >= ColTx && column <= ColBusyLockout ? column : ColPower)
{
    setObjectName(QStringLiteral("fSetValue"));
    setWindowTitle(QStringLiteral("Set Value"));
    lColumn->setObjectName(QStringLiteral("lColumn"));
    cbColumn->setObjectName(QStringLiteral("cbColumn"));
    lValue->setObjectName(QStringLiteral("lValue"));
    cbTone->setObjectName(QStringLiteral("cbTone"));
    cbItem->setObjectName(QStringLiteral("cbItem"));
    lOffset->setObjectName(QStringLiteral("lOffset"));
    eOffset->setObjectName(QStringLiteral("eOffset"));
    for (QComboBox* list : {cbColumn, cbItem})
        SetComponentTag(list, TagKeepItems);
    pValue->addWidget(cbTone);
    pValue->addWidget(cbItem);
    lColumn->setBuddy(cbColumn);
    // This buddy is only a start: columnChanged moves it to the visible child, so the label's
    // shortcut reaches the field itself.
    lValue->setBuddy(pValue);
    lOffset->setBuddy(eOffset);
    cbColumn->setMinimumWidth(150);
    layOutChoice({{lColumn, cbColumn}, {lValue, pValue}, {lOffset, eOffset}}, btnOk, btnCancel);

    connect(cbColumn, &QComboBox::currentIndexChanged, this, &TfSetValue::columnChanged);
    // Commit runs before accept, so a tone still being typed is entered, and toneEntered fires,
    // while the dialog is still open.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        cbTone->Commit();
        accept();
    });
}

void TfSetValue::FormShow()
{
    TranslateIntoLanguageInForce(this, false);
    // The blocker keeps clear and addItem from calling columnChanged on a half-filled list; it is
    // called once by hand at the end.
    const QSignalBlocker filling(cbColumn);
    cbColumn->clear();
    for (int column = ColTx; column <= ColBusyLockout; ++column)
        cbColumn->addItem(m_texts.Titles.value(column - 1));
    cbColumn->setCurrentIndex(m_column - ColTx);
    columnChanged();
}

int TfSetValue::Column() const
{
    // The list holds the columns from ColTx on in order, so row 0 is ColTx, row 1 the next column,
    // and so on.
    return ColTx + cbColumn->currentIndex();
}

void TfSetValue::columnChanged()
{
    const int column = Column();
    const bool tx = column == ColTx;
    lOffset->setVisible(tx);
    eOffset->setVisible(tx);
    lValue->setVisible(!tx);
    pValue->setVisible(!tx);
    if (column == ColDecode || column == ColEncode) {
        pValue->setCurrentWidget(cbTone);
    } else if (!tx) {
        // Refilled on each change, because every list column has its own items; the tone box keeps
        // its one list.
        cbItem->clear();
        cbItem->addItems(m_texts.ItemsOf(column));
        pValue->setCurrentWidget(cbItem);
    }
    lValue->setBuddy(pValue->currentWidget());
}

TColumnValue TfSetValue::Value() const
{
    const int column = Column();
    // TX carries the offset text unread, for ReadOffset to check later. A tone column carries the
    // text as shown, and a list column the chosen index.
    if (column == ColTx)
        return {column, eOffset->text(), 0};
    if (column == ColDecode || column == ColEncode)
        return {column, cbTone->currentText(), 0};
    return {column, QString(), cbItem->currentIndex()};
}
