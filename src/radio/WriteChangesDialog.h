#pragma once
// "Changes to the radio": before a write, what it will change in the radio, one line per
// difference, and the question whether to write. Yes writes, No does not. With no changes it
// says so, and Yes still writes the codeplug all the same.

#include "locale/FormDialog.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

class TfWriteChanges : public TFormDialog {
    Q_OBJECT
public:
    QLabel* lChanges;
    QLabel* lNoChanges;
    QListWidget* lvChanges;
    QPushButton* btnYes;
    QPushButton* btnNo;

    // lines: the changes, one each; none when the radio holds the codeplug already.
    explicit TfWriteChanges(const QStringList& lines, QWidget* parent = nullptr);

protected:
    void FormShow() override;
};
