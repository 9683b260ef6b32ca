#pragma once
// A dialog that is filled and translated each time it is shown (its FormShow), then sized to its
// texts and centred on its parent. Most are fixed at that size; a window of lists may be resized.
// Its lists and spin boxes take the wheel only while they have the focus (ListGuard).

#include <QDialog>
#include <utility>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QPushButton;

enum class TFormSize {
    Fixed,      // the size of its texts, no more
    Resizable,  // starts at the size of its texts; the user may make it larger, or maximise it
};

class TFormDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFormDialog(QWidget* parent, TFormSize size = TFormSize::Fixed);

protected:
    // Runs before the dialog is sized and placed, so texts of any length fit.
    virtual void FormShow() = 0;
    void showEvent(QShowEvent* event) override;

    // The body of the small dialogs: rows of a caption and its field above the buttons btnOk
    // (the default) and btnCancel (closes the dialog, nothing stored).
    void layOutChoice(const std::vector<std::pair<QLabel*, QWidget*>>& rows, QPushButton* ok, QPushButton* cancel);
    // The buttons btnOk (the default) and btnCancel (closes the dialog, nothing stored) in a row
    // at the right.
    QDialogButtonBox* okCancelButtons(QPushButton* ok, QPushButton* cancel);

private:
    TFormSize m_size;
};
