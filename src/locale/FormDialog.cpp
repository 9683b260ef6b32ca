/*
 * TFormDialog runs each subclass's FormShow on every non-spontaneous show, then lets its lists
 * ignore stray wheels and, for a fixed dialog with a layout, fixes it at its laid-out size. It
 * also gives its subclasses a shared caption-and-field layout and an Ok/Cancel button box.
 */
#include "locale/FormDialog.h"

#include "locale/ListGuard.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

Qt::WindowFlags FrameOf(TFormSize size)
{
    const Qt::WindowFlags frame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // Both kinds get a title, a system menu and a close button; a fixed dialog adds the fixed-size
    // hint, while a resizable one gets a maximise button.
    return frame | (size == TFormSize::Fixed ? Qt::MSWindowsFixedSizeDialogHint : Qt::WindowMaximizeButtonHint);
}

} // namespace

TFormDialog::TFormDialog(QWidget* parent, TFormSize size) : QDialog(parent, FrameOf(size)), m_size(size)
{
}

void TFormDialog::showEvent(QShowEvent* event)
{
    // A spontaneous show is the window system restoring the dialog, not a new showing.
    if (!event->spontaneous()) {
        // FormShow runs first, so the texts are in place before sizing, and any list it creates is
        // covered by KeepListsStill.
        FormShow();
        KeepListsStill(this);
        if (layout() && m_size == TFormSize::Fixed) {
            // This applies only to dialogs with a layout; a dialog without one, such as the about
            // box, has to fix its own size.
            layout()->setSizeConstraint(QLayout::SetFixedSize);
            layout()->activate();
        }
    }
    QDialog::showEvent(event);  // centres the dialog on its parent
}

void TFormDialog::layOutChoice(const std::vector<std::pair<QLabel*, QWidget*>>& rows, QPushButton* ok,
                               QPushButton* cancel)
{
    auto* choice = new QFormLayout;
    for (const auto& [caption, field] : rows)
        choice->addRow(caption, field);
    // Passing this installs the layout as the dialog's own, so it can be set only once per dialog.
    auto* body = new QVBoxLayout(this);
    body->addLayout(choice);
    body->addWidget(okCancelButtons(ok, cancel));
}

QDialogButtonBox* TFormDialog::okCancelButtons(QPushButton* ok, QPushButton* cancel)
{
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    // Only Cancel is connected here; Ok's handler is left to the subclass, as TfSetLanguage
    // connects btnOk.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}
