#pragma once
// What the read and the write dialog share: a progress bar across the dialog, OK and Cancel, and
// the wiring to a transfer's link. With a link attached, showing the dialog opens the port, OK
// starts an attempt, Cancel or closing the window closes the port; the progress bar and the OK
// button follow the link, every end of an attempt is told with its message, and the link may
// close the dialog itself. A dialog that runs several transfers in turn wires them itself.

#include "locale/FormDialog.h"

class QProgressBar;
class QPushButton;
class TRadioLink;
struct TLinkPort;

class TTransferDialog : public TFormDialog {
    Q_OBJECT
public:
    QProgressBar* pBar;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    // Every way the dialog closes ends the attached link's transfer first: its worker has stopped
    // and the port is closed when this returns.
    void done(int result) override;

protected:
    TTransferDialog(QWidget* parent, const QString& name, const QString& caption);
    // Called once by the derived dialog's constructor, with the link of the transfer it owns.
    // The transfer must be a member of the derived dialog, so that it (and its worker) is gone
    // before the widgets it updates.
    void AttachLink(TRadioLink& link);
    // Puts a widget above the progress bar, below those put there before.
    void AddAboveProgress(QWidget* widget);

    void FormShow() override;
    // The port of the program's settings, as the dialogs open it.
    static TLinkPort ProgramPort();

private:
    TRadioLink* m_link = nullptr;
    int m_widgetsAbove = 0;
};
