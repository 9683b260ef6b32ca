#pragma once
// "Check Codeplug": the findings of the program's codeplug, a row each with its level, its place
// and its sentence. The window stays open beside the grid: a channel's row double-clicked, or
// Enter on it, goes to that channel, and Check Again looks at the codeplug as it is now.

#include "check/CodeplugCheck.h"
#include "locale/FormDialog.h"

#include <functional>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TfCheck final : public TFormDialog {
    Q_OBJECT
public:
    // currentCodeplug gives the program's codeplug as it is when checked.
    explicit TfCheck(std::function<TCodeplug()> currentCodeplug, QWidget* parent = nullptr);

    // Checks the codeplug again and shows what was found.
    void Check();

    // Goes to a channel in the program's grid; the main window gives it.
    std::function<void(int channel)> GoToChannel;

    QLabel* lSummary;
    QTableView* tvFindings;
    QPushButton* btnCheck;
    QPushButton* btnClose;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const QModelIndex& index);

    const std::function<TCodeplug()> m_currentCodeplug;
    QStandardItemModel* m_rows;
};
