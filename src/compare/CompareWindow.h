#pragma once
// "Compare Codeplugs": the program's codeplug against another one (a file, a radio) as a list of
// differences. The window stays open beside the grid, so the user can go from channel to channel:
// a channel's row chosen in the list goes to that channel in the grid. What it lists is the
// comparison as it was made; comparing again replaces it.

#include "codeplug/Codeplug.h"
#include "locale/FormDialog.h"

#include <functional>

class QLabel;
class QPushButton;
class TDifferenceView;

class TfCompare final : public TFormDialog {
    Q_OBJECT
public:
    explicit TfCompare(QWidget* parent = nullptr);

    // Compares current (the program's codeplug) with other, named otherName ("backup.dat",
    // "Radio on COM3"); a window already shown shows the new comparison at once.
    void SetComparison(const TCodeplug& current, const TCodeplug& other, const QString& otherName);

    // Goes to a channel in the program's grid; the main window gives it.
    std::function<void(int channel)> GoToChannel;

    QLabel* lHeading;
    TDifferenceView* Differences;
    QPushButton* btnClose;  // named as the language files know it

protected:
    void FormShow() override;

private:
    // The heading and the list, in the language in force.
    void fill();

    TCodeplug m_current;
    TCodeplug m_other;
    QString m_otherName;
};
