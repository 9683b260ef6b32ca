#include "locale/MessageBoxPresenter.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QThread>
#include <memory>

namespace {

// A box at least as wide as its title needs, so the title bar does not cut it: a window
// manager's title is often bold, beside an icon and the window's buttons.
void makeRoomForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int titleBarRoom = 6 * QFontMetrics(titleFont).height();
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + titleBarRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

int resultOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Yes: return MsgResultYes;
    case QMessageBox::No: return MsgResultNo;
    case QMessageBox::Retry: return MsgResultRetry;
    case QMessageBox::Cancel: return MsgResultCancel;
    default: return MsgResultOk;
    }
}

int showBox(const QString& caption, const QString& text, int kind)
{
    QWidget* owner = QApplication::activeWindow();
    // Escape and the close button of an OK box give OK, of a box with Cancel Cancel: the
    // buttons QMessageBox itself picks for them. A Yes/No box names No, which changes nothing.
    auto box = std::make_unique<QMessageBox>(owner);
    box->setWindowTitle(caption);
    box->setText(text);
    switch (kind) {
    case MsgYesNo:
        box->setIcon(QMessageBox::Question);
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
        break;
    case MsgYesNoDefaultNo:
        box->setIcon(QMessageBox::Warning);
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::No);
        box->setEscapeButton(QMessageBox::No);
        break;
    case MsgYesNoCancel:
        box->setIcon(QMessageBox::Question);
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Yes);
        break;
    case MsgRetryCancel:
        box->setIcon(QMessageBox::Question);
        box->setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Retry);
        break;
    default:
        box->setIcon(QMessageBox::Information);
        box->setStandardButtons(QMessageBox::Ok);
        break;
    }
    makeRoomForTitle(*box);
    box->exec();
    return resultOf(box->standardButton(box->clickedButton()));
}

} // namespace

TMessageBoxPresenter::TMessageBoxPresenter()
{
    m_previous = SetMsgPresenter(this);
}

TMessageBoxPresenter::~TMessageBoxPresenter()
{
    SetMsgPresenter(m_previous);
}

int TMessageBoxPresenter::Present(const QString& caption, const QString& text, int kind)
{
    if (QThread::currentThread() == qApp->thread())
        return showBox(caption, text, kind);
    int result = MsgResultOk;
    QMetaObject::invokeMethod(
        qApp, [&] { result = showBox(caption, text, kind); }, Qt::BlockingQueuedConnection);
    return result;
}
