#include "locale/MessageBoxPresenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <memory>

namespace {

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
