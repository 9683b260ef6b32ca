#include "channels/ToneBox.h"

#include "channels/ChannelTable.h"
#include "locale/ListGuard.h"
#include "channels/ToneOptionDialog.h"
#include "channels/Tones.h"
#include "locale/TranslateForm.h"
#include "messages/MessageTable.h"

#include <QKeyEvent>
#include <QLineEdit>

TToneBox::TToneBox(QWidget* parent) : QComboBox(parent)
{
    addItems(ToneList());
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(16);
    SetComponentTag(this, TagFirstItemOnly);  // a language translates the None text only
    KeepStill(this);
    installEventFilter(this);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &TToneBox::Commit);
    connect(this, &QComboBox::activated, this, &TToneBox::toneEntered);
}

void TToneBox::ShowTone(const QString& tone)
{
    m_tone = tone;
    const QString shown = tone.isEmpty() ? NoneText() : tone;
    // Up and Down step on from the tone shown; a tone the list lacks keeps the list where it is.
    if (const int item = findText(shown); item >= 0)
        setCurrentIndex(item);
    setEditText(shown);
}

bool TToneBox::TakeTone()
{
    const QString held = m_tone.isEmpty() ? NoneText() : m_tone;
    const std::optional<QString> tone = currentText() == held ? held : EnteredTone(currentText(), NoneText());
    if (!tone) {
        ShowTone(m_tone);
        return false;
    }
    ShowTone(*tone == NoneText() ? QString() : *tone);
    return true;
}

void TToneBox::Commit()
{
    if (!lineEdit()->isModified())
        return;
    lineEdit()->setModified(false);
    emit toneEntered();
}

void TToneBox::PickTone()
{
    TfToneOption picker(this);
    picker.exec();
    if (picker.SelectedTone.isEmpty())
        return;
    setEditText(picker.SelectedTone);
    emit toneEntered();
}

bool TToneBox::event(QEvent* event)
{
    // In the language in force, which may have changed since the box was made.
    if (event->type() == QEvent::Show || event->type() == QEvent::ToolTip)
        setToolTip(theLanguage().TonePickerHint);
    return QComboBox::event(event);
}

bool TToneBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        PickTone();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier) {
            PickTone();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enters the text, typed or not; it chooses no item and presses no button.
            lineEdit()->setModified(false);
            emit toneEntered();
            return true;
        }
        const QString text = key->text();
        const bool printable = !text.isEmpty() && text[0].isPrint();
        if (printable && !(text.size() == 1 && IsToneCharacter(text[0])))
            return true;
    }
    return QComboBox::eventFilter(watched, event);
}
