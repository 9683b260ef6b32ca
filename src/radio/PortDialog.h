#pragma once
// "Communication Port": the user picks one of the serial ports, each shown with its device and
// what the system knows about it; Refresh lists a cable plugged in after the dialog opened. OK
// stores the port's name ("COM3") in TALL::ComPort, and a USB cable's stable name in [Ports];
// Cancel keeps the stored name.

#include "locale/FormDialog.h"
#include "radio/PortChoices.h"

class QComboBox;
class QLabel;
class QPushButton;

class TfSetPort : public TFormDialog {
    Q_OBJECT
public:
    // The ports on offer come from source, each time the dialog is shown or refreshed; by default
    // those present now.
    using TPortSource = std::function<std::vector<TPortChoice>()>;
    explicit TfSetPort(QWidget* parent = nullptr, TPortSource source = {});

    QLabel* lbName;
    QComboBox* cbCom;  // shows each port with its device; the item data is the port name
    QPushButton* btnRefresh;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    // The name of the chosen port; empty when no port is present.
    QString ChosenPort() const;

protected:
    void FormShow() override;

private:
    // Lists the ports afresh and chooses the one named preferred, or else the first.
    void fillPorts(const QString& preferred);
    void btnRefreshClick();
    void btnOKClick();

    TPortSource m_source;
    std::vector<TPortChoice> m_choices;  // as listed in cbCom
};
