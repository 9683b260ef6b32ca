/*
 * Builds the function settings dialog from the design tables in FunctionSettingsTexts and moves
 * values between its controls and the shared TFun. The constructor creates each control under its
 * design name, fills each list from its FunctionList entry, and lays the lists out on the left
 * with the VOX group and option boxes on the right. FormShow runs LoadSettings, which translates
 * the form and then pushes every check, list and VOX level from theFun() into the controls.
 * btnOkClick reads them back through the same tables and marks the codeplug modified only when the
 * TFun changed. Each control's object name must match its table key, because findChild looks
 * controls up by that name.
 */
#include "settings/FunctionSettingsDialog.h"

#include "settings/FunctionSettingsTexts.h"

#include "codeplug/GlobalState.h"
#include "locale/TranslateForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The VOX gain shown when the stored level is in range: LoadSettings shows VoxLevel + 1, so the
// shown 1 to 5 stands for a stored 0 to 4.
constexpr int VoxLevelShownMin = 1;
constexpr int VoxLevelShownMax = 5;

// Marks the entries a list was built with; an entry added for a value without one has none.
constexpr int DesignEntryRole = Qt::UserRole + 1;

// Gives the widget its design name, which LoadSettings and btnOkClick use to find it with
// findChild, and returns it with its own type so each control is made in one expression.
template <class Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* label(const char* name, QWidget* parent)
{
    // A name with no entry in the caption table gets an empty caption, because QHash::value
    // returns a default QString.
    return named(new QLabel(FunctionCaption(name), parent), name);
}

QComboBox* list(const char* name, QWidget* parent)
{
    auto* combo = named(new QComboBox(parent), name);
    // An unknown name fails the assertion in debug builds; otherwise FunctionList falls back to
    // the first list.
    const TFunctionList& design = FunctionList(name);
    for (int index = 0; index < design.Items.size(); ++index) {
        // The item data is the item's position, so the value kept in TFun is the item index. For
        // example, "H/L Power" in cbMonikey holds 2.
        combo->addItem(design.Items[index], index);
        // Marks this entry as part of the design, so showListValue can later remove entries it
        // added for values that have no item.
        combo->setItemData(index, true, DesignEntryRole);
    }
    // Only lists with a nonzero translation mark get a component tag.
    if (design.Tag != 0)
        SetComponentTag(combo, design.Tag);
    combo->setMinimumWidth(110);
    return combo;
}

QCheckBox* check(const char* name, QWidget* parent)
{
    return named(new QCheckBox(FunctionCaption(name), parent), name);
}

// The value's entry selected; a value without one gets an entry of its own, showing its number.
void showListValue(QComboBox* combo, int value)
{
    // Runs backwards so that removing an item does not shift the indexes still to be visited. This
    // drops any entry added on an earlier show, so a list holds at most one added entry.
    for (int index = combo->count() - 1; index >= 0; --index)
        if (!combo->itemData(index, DesignEntryRole).toBool())
            combo->removeItem(index);
    // findData matches the stored value, not the text. Example: a stored squelch of 12 finds
    // nothing among the items for 0 to 9, so an entry "12" with data 12 is appended and selected,
    // and OK stores 12 again.
    int index = combo->findData(value);
    if (index < 0) {
        combo->addItem(QString::number(value), value);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

int listValue(const QComboBox* combo)
{
    // Returns the value placed by list or showListValue; with no current item the invalid QVariant
    // gives 0.
    return combo->currentData().toInt();
}

} // namespace

TfBFunSet::TfBFunSet(QWidget* parent)
    : TFormDialog(parent)
{
    setObjectName(QString::fromLatin1(FunctionSettingsFormName));
    setWindowTitle(QString::fromLatin1(FunctionSettingsTitle));

    // Each label is created next to the list it names. The names are the keys of the caption and
    // list tables.
    Label1 = label("Label1", this);
    cbSQvelch = list("cbSQvelch", this);
    Label2 = label("Label2", this);
    cbMonikey = list("cbMonikey", this);
    Label3 = label("Label3", this);
    cbTxTimeout = list("cbTxTimeout", this);
    Label5 = label("Label5", this);
    cxScan = list("cxScan", this);
    Label4 = label("Label4", this);
    cxWaveof = list("cxWaveof", this);
    Label10 = label("Label10", this);
    cbVoice = list("cbVoice", this);
    Label6 = label("Label6", this);
    cxAlt = list("cxAlt", this);
    // Below the visible area in the design: loaded and stored, never seen, never reached.
    Label7 = label("Label7", this);
    cxFM = list("cxFM", this);
    Label7->hide();
    cxFM->hide();
    cxFM->setFocusPolicy(Qt::NoFocus);

    GroupBox2 = named(new QGroupBox(FunctionCaption("GroupBox2"), this), "GroupBox2");
    // The VOX Function box sits outside Panel1, so it stays usable while it disables the panel
    // holding the gain and inhibit controls.
    chVoxFun = check("chVoxFun", GroupBox2);
    Panel1 = named(new QWidget(GroupBox2), "Panel1");
    Label8 = label("Label8", Panel1);
    seVoxLevel = named(new QSpinBox(Panel1), "seVoxLevel");
    // LoadSettings may widen this range to show a stored level beyond it.
    seVoxLevel->setRange(VoxLevelShownMin, VoxLevelShownMax);
    Label8->setBuddy(seVoxLevel);  // names it for screen readers
    chVoxInhibit = check("chVoxInhibit", Panel1);

    auto* options = new QGroupBox(this);
    cbBattSave = check("cbBattSave", options);
    cbBeepTone = check("cbBeepTone", options);
    cbVolhigh = check("cbVolhigh", options);
    cbVolLow = check("cbVolLow", options);

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);

    auto* lists = new QFormLayout;
    // The form rows follow this order, so Scan (Label5) comes before Voice (Label4).
    for (const auto& [caption, field] : {std::pair{Label1, cbSQvelch}, {Label2, cbMonikey}, {Label3, cbTxTimeout},
                                         {Label5, cxScan}, {Label4, cxWaveof}, {Label10, cbVoice}, {Label6, cxAlt}})
        lists->addRow(caption, field);

    auto* gain = new QHBoxLayout;
    gain->setContentsMargins(0, 0, 0, 0);
    gain->addWidget(Label8);
    gain->addWidget(seVoxLevel);
    gain->addStretch();
    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addLayout(gain);
    panel->addWidget(chVoxInhibit);
    auto* vox = new QVBoxLayout(GroupBox2);
    vox->addWidget(chVoxFun);
    vox->addWidget(Panel1);

    auto* checks = new QVBoxLayout(options);
    for (QCheckBox* box : {cbBattSave, cbBeepTone, cbVolhigh, cbVolLow})
        checks->addWidget(box);

    auto* right = new QVBoxLayout;
    right->addWidget(GroupBox2);
    right->addWidget(options);
    right->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addLayout(lists);
    columns->addSpacing(12);
    columns->addLayout(right);
    auto* body = new QVBoxLayout(this);
    body->addLayout(columns);
    body->addWidget(okCancelButtons(btnOk, btnCancel));

    // The focus runs down the left column, then through the right one.
    QWidget* order[] = {cbSQvelch, cbMonikey, cbTxTimeout, cxScan, cxWaveof, cbVoice, cxAlt, chVoxFun,
                        seVoxLevel, chVoxInhibit, cbBattSave, cbBeepTone, cbVolhigh, cbVolLow, btnOk, btnCancel};
    // Links each widget to the next one: 16 widgets give 15 setTabOrder calls.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The gain and inhibit controls are enabled only while VOX is ticked.
    connect(chVoxFun, &QCheckBox::toggled, Panel1, &QWidget::setEnabled);
    connect(btnOk, &QPushButton::clicked, this, &TfBFunSet::btnOkClick);
}

void TfBFunSet::FormShow()
{
    // Showing the dialog always reloads it from the current TFun, so values left in the controls
    // after a cancel are discarded.
    LoadSettings();
}

void TfBFunSet::LoadSettings()
{
    TranslateIntoLanguageInForce(this, true);
    const TFun& fun = theFun();
    // A check box is ticked only by 1; any other value shows unticked and is stored as 0.
    for (const TFunctionCheck& check : FunctionChecks())
        findChild<QCheckBox*>(check.Component)->setChecked(fun.*check.Member == 1);
    // Includes the hidden cxFM list, so its value is loaded like the others.
    for (const TFunctionList& list : FunctionLists())
        showListValue(findChild<QComboBox*>(list.Component), fun.*list.Member);
    // A level beyond 1 to 5 widens the range to hold it, so it is shown and kept as it is.
    const int level = fun.VoxLevel + 1;
    // Example: a stored 7 gives 8, so the range becomes 1 to 8 and setValue(8) is not clamped to
    // 5. A stored 0 gives 1, and the range stays 1 to 5.
    seVoxLevel->setRange(std::min(VoxLevelShownMin, level), std::max(VoxLevelShownMax, level));
    seVoxLevel->setValue(level);
    // Needed because setChecked emits toggled only when the state changes, so the connection alone
    // would leave the panel state from the previous show.
    Panel1->setEnabled(chVoxFun->isChecked());
}

void TfBFunSet::btnOkClick()
{
    TFun& fun = theFun();
    // A copy of the TFun before the edit, used afterwards to tell whether OK changed anything.
    const TFun before = fun;
    for (const TFunctionCheck& check : FunctionChecks())
        fun.*check.Member = findChild<QCheckBox*>(check.Component)->isChecked() ? 1 : 0;
    for (const TFunctionList& list : FunctionLists())
        fun.*list.Member = listValue(findChild<QComboBox*>(list.Component));
    // Undoes the +1 applied in LoadSettings.
    fun.VoxLevel = seVoxLevel->value() - 1;
    // The flag is only ever set here, never cleared: an OK with no change leaves an earlier
    // Modified as it was.
    if (fun != before)
        theAll().Modified = true;
    accept();
}
