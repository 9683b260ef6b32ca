/*
 * A resizable dialog that keeps copies of the two codeplugs and the other codeplug's name. It
 * rebuilds its heading and difference list from them in the language in force each time it is
 * shown, or at once when a new comparison arrives while it is visible. A channel chosen in the
 * list is passed on through GoToChannel.
 */
#include "compare/CompareWindow.h"

#include "codeplug/GlobalState.h"
#include "compare/CodeplugCompare.h"
#include "compare/DifferenceView.h"
#include "locale/FileLocations.h"
#include "locale/TranslateForm.h"
#include "messages/MessageTable.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfCompare::TfCompare(QWidget* parent)
    : TFormDialog(parent, TFormSize::Resizable),
      lHeading(new QLabel(this)),
      Differences(new TDifferenceView(this)),
      btnClose(new QPushButton(QStringLiteral("&Close"), this))
{
    setObjectName(QStringLiteral("fCompare"));
    setWindowTitle(QStringLiteral("Compare Codeplugs"));
    // The heading shows the message table's words and the other codeplug's name: no name, so
    // the language file leaves it alone.
    QFont bold = lHeading->font();
    bold.setBold(true);
    lHeading->setFont(bold);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Enter belongs to the list (go to the channel) and the filter; only Escape and Close close.
    btnClose->setAutoDefault(false);

    auto* buttons = new QDialogButtonBox;
    // With RejectRole, Close behaves like Escape: both end in reject.
    buttons->addButton(btnClose, QDialogButtonBox::RejectRole);
    auto* body = new QVBoxLayout(this);
    body->addWidget(lHeading);
    body->addWidget(Differences, 1);
    body->addWidget(buttons);
    resize(760, 480);

    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(Differences, &TDifferenceView::channelChosen, this, [this](int channel) {
        // GoToChannel is a std::function that may be unset. Calling it empty would throw, so the
        // choice is dropped instead.
        if (GoToChannel)
            GoToChannel(channel);
    });
}

void TfCompare::SetComparison(const TCodeplug& current, const TCodeplug& other, const QString& otherName)
{
    // Copies are kept so that a later FormShow can compare again. A hidden window waits for
    // FormShow and does not fill now.
    m_current = current;
    m_other = other;
    m_otherName = otherName;
    if (isVisible())
        fill();
}

void TfCompare::FormShow()
{
    // Translation runs first, and fill then writes the heading and list, which the language file
    // leaves alone.
    TranslateIntoLanguageInForce(this, false);
    fill();
}

void TfCompare::fill()
{
    const TALL& all = theAll();
    // Uses the language file of the user's language, as the windows show it. The first value
    // column is headed by CompareThis and the second by the other codeplug's name.
    const TCompareTexts texts =
        CompareTextsIn(LanguageFolder(all, all.LanguageName), all.LanguageName);
    const TLanguage& words = theLanguage();
    lHeading->setText(words.CompareHeading.arg(m_otherName));
    Differences->SetDifferences(CompareCodeplugs(m_current, m_other, texts), words.CompareThis, m_otherName);
}
