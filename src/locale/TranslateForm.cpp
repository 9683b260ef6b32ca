/*
 * Walks every named QObject under a form and rewrites its visible texts from one TFormTexts built
 * for the section named after the form. translateComponent picks a single handler by the first
 * qobject_cast that matches. Each handler asks TFormTexts for a Caption, Hint or Item and passes
 * the component's current text as the fallback. The "Tag" and "ToolButton" dynamic properties only
 * decide which items are touched and whether a tool tip is translated as well.
 */
#include "locale/TranslateForm.h"

#include "codeplug/GlobalState.h"
#include "locale/FileLocations.h"
#include "locale/FormTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>


namespace {

bool isMarkedToolButton(const QObject* component)
{
    // A missing property gives an invalid QVariant, which converts to false, so an unmarked action
    // is treated as a menu item.
    return component->property(ToolButtonProperty).toBool();
}

template <typename Captioned>
void translateText(const TFormTexts& texts, Captioned* component)
{
    component->setText(texts.Caption(component->objectName(), component->text()));
}

template <typename Hinted>
void translateTextAndHint(const TFormTexts& texts, Hinted* component)
{
    // A button that shows only its glyph has its hint as its text, for screen readers; the text
    // follows the hint unless the file words it.
    const bool textIsHint = component->text() == component->toolTip();
    component->setToolTip(texts.Hint(component->objectName(), component->toolTip()));
    // textIsHint is taken before the tool tip changes. Afterwards, a text that equalled the old
    // tip is looked up with the translated tip as its fallback. Example: text and tip are both
    // "Open"; the tip becomes its translation, and the text follows it unless the file gives a
    // Caption.
    component->setText(texts.Caption(component->objectName(), textIsHint ? component->toolTip() : component->text()));
}

void translateGrid(const TFormTexts& texts, QTableView* grid)
{
    if (ComponentTag(grid) == TagKeepItems || !grid->model())
        return;
    QAbstractItemModel* model = grid->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString current = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // Model column c is looked up as key c + 1, so column 0 uses key 1. Only titles that
        // changed are written back through setHeaderData.
        const QString title = texts.Item(grid->objectName(), column + 1, current);
        if (title != current)
            model->setHeaderData(column, Qt::Horizontal, title, Qt::EditRole);
    }
}

void translateComboBox(const TFormTexts& texts, QComboBox* combo)
{
    // TranslatedItemCount sets from the Tag how many leading items to translate, and a result of 0
    // leaves the box untouched.
    const int count = TranslatedItemCount(ComponentTag(combo), combo->count());
    if (count == 0)
        return;
    const int selected = combo->currentIndex();
    for (int i = 0; i < count; ++i)
        combo->setItemText(i, texts.Item(combo->objectName(), i, combo->itemText(i)));
    // The index read before the loop is restored, so the box stays on the entry the user had
    // chosen.
    combo->setCurrentIndex(selected);
}

void translateListBox(const TFormTexts& texts, QListWidget* list)
{
    if (ComponentTag(list) == TagKeepItems)
        return;
    // List items are keyed from 0, unlike grid columns, which are keyed from 1.
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        item->setText(texts.Item(list->objectName(), i, item->text()));
    }
}

void translateTabPages(const TFormTexts& texts, QTabWidget* tabs)
{
    for (int i = 0; i < tabs->count(); ++i) {
        // Each tab is keyed by its page widget's objectName, not by the QTabWidget's name. Pages
        // without a name keep their tab text.
        const QString page = tabs->widget(i)->objectName();
        if (!page.isEmpty())
            tabs->setTabText(i, texts.Caption(page, tabs->tabText(i)));
    }
}

// Only the first matching cast is handled. QAction is tested before the widget kinds because it is
// not a QWidget, and translateLists is checked for combo boxes only.
void translateComponent(const TFormTexts& texts, QObject* component, bool translateLists)
{
    if (auto* label = qobject_cast<QLabel*>(component)) {
        translateText(texts, label);
    } else if (auto* menu = qobject_cast<QMenu*>(component)) {
        menu->setTitle(texts.Caption(menu->objectName(), menu->title()));
    } else if (auto* action = qobject_cast<QAction*>(component)) {
        if (isMarkedToolButton(action))
            translateTextAndHint(texts, action);
        else
            translateText(texts, action);
    } else if (auto* button = qobject_cast<QPushButton*>(component)) {
        translateText(texts, button);
    } else if (auto* toolButton = qobject_cast<QToolButton*>(component)) {
        translateTextAndHint(texts, toolButton);
    } else if (auto* grid = qobject_cast<QTableView*>(component)) {
        translateGrid(texts, grid);
    } else if (auto* combo = qobject_cast<QComboBox*>(component)) {
        if (translateLists)
            translateComboBox(texts, combo);
    } else if (auto* check = qobject_cast<QCheckBox*>(component)) {
        translateText(texts, check);
    } else if (auto* radio = qobject_cast<QRadioButton*>(component)) {
        translateText(texts, radio);
    } else if (auto* group = qobject_cast<QGroupBox*>(component)) {
        group->setTitle(texts.Caption(group->objectName(), group->title()));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(component)) {
        translateTabPages(texts, tabs);
    } else if (auto* list = qobject_cast<QListWidget*>(component)) {
        translateListBox(texts, list);
    }
}

} // namespace

int ComponentTag(const QObject* component)
{
    // A missing property gives an invalid QVariant, whose toInt() is 0.
    return component->property(TagProperty).toInt();
}

void SetComponentTag(QObject* component, int tag)
{
    component->setProperty(TagProperty, tag);
}

bool TranslateForm(QWidget* form, const QString& languageName, bool translateLists)
{
    // TFormTexts is built once for the whole form. findChildren is recursive, so nested widgets,
    // and actions owned by the form or its children, are all visited.
    const TFormTexts texts(LanguageFolder(theAll(), languageName), languageName, form->objectName());
    form->setWindowTitle(texts.Caption(form->objectName(), form->windowTitle()));
    for (QObject* component : form->findChildren<QObject*>()) {
        if (!component->objectName().isEmpty())
            translateComponent(texts, component, translateLists);
    }
    return true;
}

void TranslateIntoLanguageInForce(QWidget* form, bool translateLists)
{
    // The result is ignored because TranslateForm always returns true.
    TranslateForm(form, theAll().LanguageName, translateLists);
}
