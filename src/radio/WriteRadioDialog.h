#pragma once
// "Write data to radio": writes a codeplug into the radio, made safe by three options that the
// dialog shows and the settings file remembers: back up the radio first (its codeplug goes to the
// backup folder), show the changes first (the user decides whether to write), verify after
// writing (read back and compare). The phase under way is said above the progress bar, and one
// message tells how the write ended. The first OK checks the codeplug: errors write nothing,
// warnings are asked about once. The dialog stays open after a write, so that one radio after
// the other can be written.

#include "radio/SafeWrite.h"
#include "radio/TransferDialog.h"

#include <QStringList>

class QCheckBox;
class QLabel;

class TfWriteRadio : public TTransferDialog {
    Q_OBJECT
public:
    QCheckBox* cbBackup;
    QCheckBox* cbShowChanges;
    QCheckBox* cbVerify;
    QLabel* lPhase;  // the phase under way, in words

    // unreadableChannel: as TWriteTransfer takes it. makePort makes the port of each transfer;
    // by default a serial port.
    TfWriteRadio(const TCodeplug& codeplug, int unreadableChannel, QWidget* parent = nullptr,
                 TPortFactory makePort = {});

    // A write under way is stopped first, as Cancel stops it.
    void done(int result) override;

protected:
    void FormShow() override;

private:
    void btnOkClick();
    void showPhase(TSafeWritePhase phase, int percent);
    void writeEnded(const TSafeWriteOutcome& outcome);
    bool confirmChanges(const std::vector<TCodeplugDifference>& changes);
    void enableOptions(bool enabled);
    QString text(int n) const;

    const TPortFactory m_makePort;
    QStringList m_texts;  // the phases' words in the language in force
    bool m_checked = false;  // the codeplug's check passed, or its warnings were accepted
    TSafeWrite m_write;
};
