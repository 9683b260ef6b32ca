/*
 * Gives each edited cell a right-aligned line edit that accepts only what m_allowed matches and
 * takes a typed comma as a point. setEditorData fills it with the cell's edit-role text, all
 * selected, so typing replaces the old value.
 */
#include "channels/FrequencyCellDelegate.h"

#include "channels/CommaAsPoint.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

TFrequencyCellDelegate::TFrequencyCellDelegate(const QRegularExpression& allowed, QObject* parent)
    : QStyledItemDelegate(parent), m_allowed(allowed)
{
}

QWidget* TFrequencyCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    editor->setValidator(new QRegularExpressionValidator(m_allowed, editor));
    TakeCommaAsPoint(editor);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return editor;
}

void TFrequencyCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Qt hands back the editor createEditor made, and that is always a QLineEdit here.
    auto* field = static_cast<QLineEdit*>(editor);
    field->setText(index.data(Qt::EditRole).toString());
    field->selectAll();
}
