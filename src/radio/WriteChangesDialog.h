#pragma once
// "Changes to the radio": before a write, what it will change in the radio, in the list of
// differences the compare window shows, and the question whether to write. Yes writes, No does
// not. With no changes it says so, and Yes still writes the codeplug all the same.

#include "compare/CodeplugCompare.h"
#include "locale/FormDialog.h"

#include <vector>

class QLabel;
class QPushButton;
class TDifferenceView;

class TfWriteChanges : public TFormDialog {
    Q_OBJECT
public:
    QLabel* lChanges;
    QLabel* lNoChanges;
    TDifferenceView* lvChanges;
    QPushButton* btnYes;
    QPushButton* btnNo;

    // changes: from the radio's codeplug (read through the port named radioName) to the one to
    // be written; none when the radio holds it already.
    TfWriteChanges(const std::vector<TCodeplugDifference>& changes, const QString& radioName,
                   QWidget* parent = nullptr);

protected:
    void FormShow() override;
};
