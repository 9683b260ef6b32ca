#include "radio/WriteRadioDialog.h"

#include "codeplug/ModelCatalog.h"
#include "radio/QtSerialLink.h"

TfWriteRadio::TfWriteRadio(const TCodeplug& codeplug, int unreadableChannel, QWidget* parent)
    : TTransferDialog(parent, QStringLiteral("fWriteRadio"), QStringLiteral("Write data to radio")),
      m_transfer(std::make_unique<TQtSerialLink>(), ProgramPort(), codeplug, unreadableChannel, theMacList(),
                 theFrqList())
{
    AttachLink(m_transfer.Link());
}
