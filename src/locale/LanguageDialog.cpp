/*
 * TfSetLanguage lets the user choose a language from a combo box of display names. A hidden list
 * holds the matching file names at the same indices. Both are refilled from GetLanguageList on
 * each showing. On Ok, the chosen index is written into the shared TALL record and LanguageChanged
 * tells the caller whether anything changed.
 */
#include "locale/LanguageDialog.h"

#include "codeplug/GlobalState.h"
#include "locale/SysInfo.h"
#include "locale/TranslateForm.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TfSetLanguage::TfSetLanguage(QWidget* parent)
    : TFormDialog(parent),
      lbName(new QLabel(QStringLiteral("Language Mode: "), this)),
      cbLanguage(new QComboBox(this)),
      Language(new QListWidget(this)),
      btnOk(new QPushButton(QStringLiteral("&Ok"), this)),
      btnCancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("fSetLanguage"));
    setWindowTitle(QStringLiteral("Language File Setup"));
    lbName->setObjectName(QStringLiteral("lbName"));
    cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
    SetComponentTag(cbLanguage, TagKeepItems);
    cbLanguage->setMinimumWidth(160);
    Language->setObjectName(QStringLiteral("Language"));
    // The hidden list maps a combo index to its file name, so both must be filled in the same
    // order.
    Language->hide();
    layOutChoice({{lbName, cbLanguage}}, btnOk, btnCancel);

    connect(btnOk, &QPushButton::clicked, this, &TfSetLanguage::btnOkClick);
}

void TfSetLanguage::FormShow()
{
    cbLanguage->clear();
    Language->clear();
    QStringList displayNames;
    QStringList fileNames;
    GetLanguageList(theAll(), displayNames, fileNames);
    cbLanguage->addItems(displayNames);
    Language->addItems(fileNames);
    // The translation runs after the combo is filled and before the current index is set.
    TranslateIntoLanguageInForce(this, false);
    cbLanguage->setCurrentIndex(theAll().LanguageIndex);  // none when outside the list
    // The flag is reset on every showing, so it only tells about this run of the dialog.
    LanguageChanged = false;
}

void TfSetLanguage::btnOkClick()
{
    TALL& all = theAll();
    const int chosen = cbLanguage->currentIndex();
    // Without an entry, or with a display name that has no file name, there is nothing to switch
    // to: that is a Cancel.
    if (chosen < 0 || chosen >= Language->count()) {
        reject();
        return;
    }
    // Choosing the language already in force still accepts, but changes nothing and leaves
    // LanguageChanged false.
    if (chosen != all.LanguageIndex) {
        LanguageChanged = true;
        // The file name is taken at the same index as the display name, which the bounds check
        // above guarantees exists.
        all.LanguageName = Language->item(chosen)->text();
        all.LanguageIndex = chosen;
    }
    accept();
}
