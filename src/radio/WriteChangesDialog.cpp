#include "radio/WriteChangesDialog.h"

#include "locale/FormTexts.h"
#include "locale/TranslateForm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int ListWidth = 560;
constexpr int ListHeight = 260;

} // namespace

TfWriteChanges::TfWriteChanges(const QStringList& lines, QWidget* parent)
    : TFormDialog(parent),
      lChanges(new QLabel(QStringLiteral("Writing makes these changes to the radio. Write?"), this)),
      lNoChanges(new QLabel(QStringLiteral("No changes: the radio already holds this codeplug. Write it all the same?"), this)),
      lvChanges(new QListWidget(this)),
      btnYes(new QPushButton(QStringLiteral("&Yes"), this)),
      btnNo(new QPushButton(QStringLiteral("&No"), this))
{
    setObjectName(QStringLiteral("fWriteChanges"));
    setWindowTitle(QStringLiteral("Changes to the radio"));
    lChanges->setObjectName(QStringLiteral("lChanges"));
    lNoChanges->setObjectName(QStringLiteral("lNoChanges"));
    lvChanges->setObjectName(QStringLiteral("lvChanges"));
    // The lines are the codeplugs' own words, already in the language in force.
    SetComponentTag(lvChanges, TagKeepItems);
    lvChanges->addItems(lines);
    lvChanges->setFixedSize(ListWidth, ListHeight);
    lChanges->setVisible(!lines.isEmpty());
    lvChanges->setVisible(!lines.isEmpty());
    lNoChanges->setVisible(lines.isEmpty());
    btnYes->setObjectName(QStringLiteral("btnYes"));
    btnNo->setObjectName(QStringLiteral("btnNo"));
    btnYes->setDefault(true);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(btnYes, QDialogButtonBox::YesRole);
    buttons->addButton(btnNo, QDialogButtonBox::NoRole);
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
    TranslateWhenNotFirstLanguage(this, false);
}
