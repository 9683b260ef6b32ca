/*
 * Lets the user choose a model and one of its frequency bands from the model catalog. FormShow
 * fills the model list from theMacList, selects the codeplug's model name, refills the band list
 * for that model and then selects the codeplug's band text. A later change of model refills the
 * bands and selects the model's default band. Confirmed tells the caller whether the dialog ended
 * through OK; it is reset on every show, and nothing here writes the choice into the codeplug.
 */
#include "settings/ModelDialog.h"

#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"
#include "locale/TranslateForm.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Selects the item with the text, or the first item when there is none.
void selectTextOrFirst(QComboBox* combo, const QString& text)
{
    // Example: with no exact, case-sensitive match, the first item is selected. In an empty list
    // setCurrentIndex(0) leaves no item selected.
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

TfModel::TfModel(QWidget* parent)
    : TFormDialog(parent),
      Label1(new QLabel(QStringLiteral("Model Type: "), this)),
      cbCopmut(new QComboBox(this)),
      Label2(new QLabel(QStringLiteral("Frequency: "), this)),
      cbPd(new QComboBox(this)),
      btnOk(new QPushButton(QStringLiteral("&Ok"), this)),
      btnCancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("fModel"));
    setWindowTitle(QStringLiteral("Model Information"));
    Label1->setObjectName(QStringLiteral("Label1"));
    cbCopmut->setObjectName(QStringLiteral("cbCopmut"));
    Label2->setObjectName(QStringLiteral("Label2"));
    cbPd->setObjectName(QStringLiteral("cbPd"));
    for (QComboBox* list : {cbCopmut, cbPd}) {
        // Both lists get the TagKeepItems mark.
        SetComponentTag(list, TagKeepItems);
        list->setMinimumWidth(150);
    }
    layOutChoice({{Label1, cbCopmut}, {Label2, cbPd}}, btnOk, btnCancel);

    // Each model change rebuilds the band list for the new model.
    connect(cbCopmut, &QComboBox::currentIndexChanged, this, &TfModel::cbCopmutChange);
    connect(btnOk, &QPushButton::clicked, this, [this] {
        Confirmed = true;
        accept();
    });
}

void TfModel::FormShow()
{
    TranslateIntoLanguageInForce(this, false);
    QStringList names;
    theMacList().FillNames(names);
    {
        // Blocks signals while the list is cleared, filled and selected, so cbCopmutChange does
        // not run for each step.
        const QSignalBlocker filling(cbCopmut);
        cbCopmut->clear();
        cbCopmut->addItems(names);
        selectTextOrFirst(cbCopmut, theAll().ModelName);
    }
    // Called by hand because the blocker suppressed the change signal, so the bands match the
    // selected model.
    cbCopmutChange();
    // Overrides the model's default band with the codeplug's band. If the model lacks that band,
    // the first band is selected, not the default.
    selectTextOrFirst(cbPd, theAll().BandText);
    // Reset on every show, so a cancel after an earlier OK does not report as confirmed.
    Confirmed = false;
}

void TfModel::cbCopmutChange()
{
    // Cleared first, so a name with no catalog entry leaves the band list empty.
    cbPd->clear();
    const TMacType* model = theMacList().FindByName(cbCopmut->currentText());
    if (!model)
        return;
    cbPd->addItems(model->Bands);
    selectTextOrFirst(cbPd, model->DefaultBand);
}
