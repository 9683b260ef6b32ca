#pragma once
// The editable tone list of every tone box (the grid's tone cells and both channel editors): the
// tone list of 205 texts, the None text first. The tone rule must see exactly what was typed, so
// there is no completion; only a tone's characters can be typed. Up and Down step from the tone
// shown to its neighbour in the list, the wheel only while the box has the focus (ListGuard).
// Enter enters the text; a double-click or F2 opens the tone picker, the only way to the tones
// and codes the list does not offer, as the box's tool tip says.

#include <QComboBox>

class TToneBox : public QComboBox {
    Q_OBJECT
public:
    explicit TToneBox(QWidget* parent = nullptr);

    QString NoneText() const { return itemText(0); }
    // Shows a tone, which the box then holds; the None text for an empty one.
    void ShowTone(const QString& tone);
    // The tone the box holds: the one last shown or taken, empty for none.
    QString Tone() const { return m_tone; }
    // Applies the tone rule (EnteredTone) to the box's text: the tone it names is held and shown.
    // Text that names no tone is reported and gives way to the tone held; then the result is
    // false. The text of the tone held is no new entry and stays as it is.
    bool TakeTone();
    // Emits toneEntered when the text was typed into and not yet entered.
    void Commit();
    // Opens the tone picker; a tone picked there is shown and entered.
    void PickTone();

signals:
    // The user is done with a text: Enter, leaving the box after typing, a choice from the open
    // list or a tone picked in the tone picker. The box still shows it as typed.
    void toneEntered();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_tone;
};
