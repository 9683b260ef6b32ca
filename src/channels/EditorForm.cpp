/*
 * Gives the channel editors their shared dialog behaviour and form parts. TEditorDialog cuts its
 * children's connections before they are destroyed, clears each button's auto-default at every
 * show, and lets Enter press only a focused button. TChannelValueControls creates its controls in
 * MakeValueControls; AddValueRows and FlagRow only place them, so they need MakeValueControls to
 * have run first. NewFixedList, AddFieldRows and SetTabOrder are the helpers the forms are built
 * with.
 */
#include "channels/EditorForm.h"

#include "channels/ChannelTable.h"
#include "locale/ListGuard.h"
#include "channels/ToneBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QLabel>

TEditorDialog::~TEditorDialog()
{
    // This runs before the base destructors delete the children, so no signal they send while
    // going reaches a slot of this dialog.
    for (QObject* control : findChildren<QObject*>())
        QObject::disconnect(control, nullptr, this, nullptr);
}

void TEditorDialog::showEvent(QShowEvent* event)
{
    // Done at each show rather than at construction, so buttons added later are covered too.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    TFormDialog::showEvent(event);
}

void TEditorDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter)
        return TFormDialog::keyPressEvent(event);
    // Enter is not passed on to the base, which would press a default button; with no button
    // focused, it is swallowed.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
        button->click();
}

QComboBox* NewFixedList(QWidget* parent, const char* name, const QStringList& items)
{
    auto* list = Named(new QComboBox(parent), name);
    list->addItems(items);
    // Every item is shown when the list opens, with no scrolling.
    list->setMaxVisibleItems(static_cast<int>(items.size()));
    list->setInsertPolicy(QComboBox::NoInsert);
    KeepStill(list);
    return list;
}

void AddFieldRows(QGridLayout* grid, std::initializer_list<std::pair<QLabel*, QWidget*>> rows)
{
    for (const auto& [label, field] : rows) {
        // An empty grid starts at row 0; otherwise the row after the last one is used.
        const int row = grid->count() == 0 ? 0 : grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        label->setBuddy(field);  // a screen reader names the field by its caption
    }
}

void TChannelValueControls::MakeValueControls(QWidget* parent)
{
    const TChannelTexts texts = TChannelTexts::BuiltIn();
    // The language files find these controls by their object names, so the names must not change.
    lQT = Named(new QLabel(QStringLiteral("QT/DQT Decode"), parent), "lQT");
    cbQT = Named(new TToneBox(parent), "cbQT");
    lDQT = Named(new QLabel(QStringLiteral("QT/DQT Encode"), parent), "lDQT");
    cbDQT = Named(new TToneBox(parent), "cbDQT");
    lkz = Named(new QLabel(QStringLiteral("Wide/Narrow"), parent), "lkz");
    cbkz = NewFixedList(parent, "cbkz", texts.Bandwidth);
    lfsgl = Named(new QLabel(QStringLiteral("TX Power"), parent), "lfsgl");
    cbfsgl = NewFixedList(parent, "cbfsgl", texts.Power);
    chsmtj = Named(new QCheckBox(QStringLiteral("Scan Add"), parent), "chsmtj");
    chpppy = Named(new QCheckBox(QStringLiteral("Beat Shift"), parent), "chpppy");
    chfm = Named(new QCheckBox(QStringLiteral("Busy Lockout"), parent), "chfm");
}

void TChannelValueControls::AddValueRows(QGridLayout* grid) const
{
    AddFieldRows(grid, {{lQT, cbQT}, {lDQT, cbDQT}, {lkz, cbkz}, {lfsgl, cbfsgl}});
}

QHBoxLayout* TChannelValueControls::FlagRow() const
{
    auto* row = new QHBoxLayout;
    for (QCheckBox* flag : {chsmtj, chpppy, chfm})
        row->addWidget(flag);
    // The stretch keeps the flags at the left. The row has no parent until the caller adds it to a
    // layout, which then owns it.
    row->addStretch();
    return row;
}

void SetTabOrder(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        // Each control is linked to the one before it: {a, b, c} sets a then b, and b then c; a
        // single control sets nothing.
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
