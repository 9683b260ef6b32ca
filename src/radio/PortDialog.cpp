#include "radio/PortDialog.h"

#include "codeplug/GlobalState.h"
#include "locale/TranslateForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TfSetPort::TfSetPort(QWidget* parent, TPortSource source)
    : TFormDialog(parent),
      lbName(new QLabel(QStringLiteral("Port:"), this)),
      cbCom(new QComboBox(this)),
      btnRefresh(new QPushButton(QStringLiteral("&Refresh"), this)),
      btnOk(new QPushButton(QStringLiteral("&Ok"), this)),
      btnCancel(new QPushButton(QStringLiteral("&Cancel"), this)),
      m_source(source ? std::move(source) : [] { return PresentPortChoices(theAll().SettingsFolder); })
{
    setObjectName(QStringLiteral("fSetPort"));
    setWindowTitle(QStringLiteral("Communication Port"));
    lbName->setObjectName(QStringLiteral("lbName"));
    cbCom->setObjectName(QStringLiteral("cbCom"));
    cbCom->setMinimumWidth(150);
    // The dialog grows with the longest entry, also after a refresh.
    cbCom->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    btnRefresh->setAutoDefault(false);
    auto* field = new QWidget(this);
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(cbCom, 1);
    row->addWidget(btnRefresh);
    layOutChoice({{lbName, field}}, btnOk, btnCancel);

    connect(btnRefresh, &QPushButton::clicked, this, &TfSetPort::btnRefreshClick);
    connect(btnOk, &QPushButton::clicked, this, &TfSetPort::btnOKClick);
}

QString TfSetPort::ChosenPort() const
{
    return cbCom->currentData().toString();
}

void TfSetPort::FormShow()
{
    TranslateIntoLanguageInForce(this, true);
    // The label names the list for a screen reader also when no port is there to show.
    cbCom->setAccessibleName(lbName->text().remove(u'&').remove(u':').remove(u'：').trimmed());
    fillPorts(theAll().ComPort);
}

void TfSetPort::fillPorts(const QString& preferred)
{
    cbCom->clear();
    m_choices = m_source();
    // A port the user may not open stays selectable: the stored choice is not replaced behind
    // the user's back, and a transfer on it explains what to do (PortOpenProblem).
    for (const TPortChoice& choice : m_choices)
        cbCom->addItem(choice.Label, choice.Name);
    // Names are compared exactly: "Com3" does not select COM3.
    const int index = cbCom->findData(preferred, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    cbCom->setCurrentIndex(index >= 0 ? index : 0);
}

void TfSetPort::btnRefreshClick()
{
    fillPorts(ChosenPort());
}

void TfSetPort::btnOKClick()
{
    // The transfers find a cable by its stable name only through its [Ports] entry.
    if (cbCom->currentIndex() >= 0)
        StoreChosenPort(theAll().SettingsFolder, m_choices[size_t(cbCom->currentIndex())]);
    theAll().ComPort = ChosenPort();
    accept();
}
