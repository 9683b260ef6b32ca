/*
 * Builds the dialog that lists a write's changes and asks Yes or No: its labels and list are set
 * up once in the constructor, and FormShow translates it when it is shown.
 */
#include "radio/WriteChangesDialog.h"

#include "compare/DifferenceView.h"
#include "locale/TranslateForm.h"
#include "messages/MessageTable.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The list's least size in pixels: 640 wide and 300 high.
constexpr int ListWidth = 640;
constexpr int ListHeight = 300;

} // namespace

TfWriteChanges::TfWriteChanges(const std::vector<TCodeplugDifference>& changes, const QString& radioName,
                               QWidget* parent)
    : TFormDialog(parent),
      lChanges(new QLabel(QStringLiteral("Writing makes these changes to the radio. Write?"), this)),
      lNoChanges(new QLabel(QStringLiteral("No changes: the radio already holds this codeplug. Write it all the same?"), this)),
      lvChanges(new TDifferenceView(this)),
      btnYes(new QPushButton(QStringLiteral("&Yes"), this)),
      btnNo(new QPushButton(QStringLiteral("&No"), this))
{
    setObjectName(QStringLiteral("fWriteChanges"));
    setWindowTitle(QStringLiteral("Changes to the radio"));
    lChanges->setObjectName(QStringLiteral("lChanges"));
    lNoChanges->setObjectName(QStringLiteral("lNoChanges"));
    lvChanges->setObjectName(QStringLiteral("lvChanges"));
    // The list speaks the language in force already, with the codeplugs' own words.
    lvChanges->SetDifferences(changes, theLanguage().CompareRadio.arg(radioName), theLanguage().CompareThis);
    lvChanges->setMinimumSize(ListWidth, ListHeight);
    // Either the question with its list or the no-changes question is shown, chosen once by
    // whether changes is empty.
    lChanges->setVisible(!changes.empty());
    lvChanges->setVisible(!changes.empty());
    lNoChanges->setVisible(changes.empty());
    btnYes->setObjectName(QStringLiteral("btnYes"));
    btnNo->setObjectName(QStringLiteral("btnNo"));
    // Yes is the default, so Enter writes, with or without changes.
    btnYes->setDefault(true);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(btnYes, QDialogButtonBox::YesRole);
    buttons->addButton(btnNo, QDialogButtonBox::NoRole);
    // accept and reject set exec's result, which confirmChanges reads as whether to write.
    connect(btnYes, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnNo, &QPushButton::clicked, this, &QDialog::reject);
    auto* body = new QVBoxLayout(this);
    body->addWidget(lChanges);
    body->addWidget(lNoChanges);
    body->addWidget(lvChanges);
    body->addWidget(buttons);
}

void TfWriteChanges::FormShow()
{
    // Translates the dialog when it is shown, not when it is made.
    TranslateIntoLanguageInForce(this, false);
}
