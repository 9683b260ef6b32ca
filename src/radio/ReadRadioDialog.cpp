/*
 * Builds the read dialog around a read transfer on a new serial link to the program port, using
 * the model catalog and band list.
 */
#include "radio/ReadRadioDialog.h"

#include "codeplug/ModelCatalog.h"
#include "radio/QtSerialLink.h"

TfReadRadio::TfReadRadio(QWidget* parent)
    : TTransferDialog(parent, QStringLiteral("fReadRadio"), QStringLiteral("Read data From radio")),
      m_transfer(std::make_unique<TQtSerialLink>(), ProgramPort(), theMacList(), theFrqList())
{
    // Members are built before this body runs, so the transfer's link already exists here.
    AttachLink(m_transfer.Link());
}
