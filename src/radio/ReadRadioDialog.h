#pragma once
// "Read data From radio": reads the radio's whole memory into a codeplug. After a complete read
// the dialog says so and closes itself, and the caller takes the codeplug; a read that fails
// gives nothing to take.

#include "radio/ReadTransfer.h"
#include "radio/TransferDialog.h"

class TfReadRadio : public TTransferDialog {
    Q_OBJECT
public:
    explicit TfReadRadio(QWidget* parent = nullptr);

    // Read by the caller after the dialog has closed.
    bool ReadSucceeded() const { return m_transfer.ReadSucceeded(); }
    const TCodeplug& Codeplug() const { return m_transfer.Codeplug(); }

private:
    TReadTransfer m_transfer;
};
