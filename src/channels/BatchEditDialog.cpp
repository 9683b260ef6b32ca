/*
 * Dialog that fills a range of channels in one go. It takes start RX and TX frequencies, a step,
 * shared channel values, a choice of all channels or a From–To range, and ascending or descending
 * order. OK commits the frequency fields and takes any typed tones, then gathers everything into a
 * TBatchInput. When ValidateBatch accepts the input, FillChannels writes it into the table as one
 * edit-history step. The dialog stays open for another fill until Cancel.
 */
#include "channels/BatchEditDialog.h"

#include "channels/ChannelEditor.h"
#include "channels/ChannelNumberBox.h"
#include "channels/ChannelTable.h"
#include "channels/EditorForm.h"
#include "channels/FrequencyField.h"
#include "channels/Frequency.h"
#include "locale/ListGuard.h"
#include "channels/ToneBox.h"
#include "codeplug/EditHistory.h"
#include "codeplug/GlobalState.h"
#include "locale/TranslateForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Builds one of the From/To channel number boxes under its component name.
QSpinBox* channelSpin(QWidget* parent, const char* name)
{
    auto* spin = Named(new TChannelNumberBox(parent), name);
    KeepStill(spin);
    return spin;
}

// The width of a caption's letters side by side, without kerning, its key's "&" left out.
int LettersWidth(const QLabel& caption)
{
    const QString letters = QString(caption.text()).remove(u'&');
    int width = 0;
    for (const QChar letter : letters)
        width += caption.fontMetrics().horizontalAdvance(letter);
    // Letters measured one by one keep the kerning a pair would subtract. Taking the maximum with
    // sizeHint means the caption is never narrower than Qt's own measure.
    return std::max(width, caption.sizeHint().width());
}

// The start frequency goes onto the raster as soon as it is entered; one that is not a number
// stays as typed, and OK reports it.
void SnapEntered(TFrequencyField* field, const QString& text)
{
    // Text that ReadFrequency cannot read is left as typed.
    if (const std::optional<double> mhz = ReadFrequency(text))
        field->Show(FrequencyText(SnapFrequency(*mhz)));
}

} // namespace

// The table is held by reference and is filled on each accepted OK, so it must outlive the dialog.
TfBBatchEdit::TfBBatchEdit(TChannelTable& table, TEditHistory* history, QWidget* parent) : TEditorDialog(parent), m_table(table), m_history(history)
{
    setObjectName(QStringLiteral("fBBatchEdit"));
    setWindowTitle(QStringLiteral("Batch Channel Edit"));

    lReceive = Named(new QLabel(QStringLiteral("Incept RX Frequency(MHz)"), this), "lReceive");
    eReceive = Named(new TFrequencyField(this), "eReceive");
    lSend = Named(new QLabel(QStringLiteral("Incept TX Frequency(MHz)"), this), "lSend");
    eSend = Named(new TFrequencyField(this), "eSend");
    lStep = Named(new QLabel(QStringLiteral("Frequency Step(KHz)"), this), "lStep");
    cbStep = NewFixedList(this, "cbStep", BatchSteps());
    SetComponentTag(cbStep, TagKeepItems);
    // The value controls used below (the tone boxes, bandwidth and power lists, and the three
    // check boxes) are taken from here. This call has to run before their defaults, layout and tab
    // order.
    MakeValueControls(this);

    auto* range = new QFrame(this);
    range->setFrameShape(QFrame::StyledPanel);
    rall = Named(new QRadioButton(QStringLiteral("&All Channel"), range), "rall");
    rOne = Named(new QRadioButton(QStringLiteral("&Channel"), range), "rOne");
    // pPd holds the From/To boxes, so enabling or disabling it covers both.
    pPd = Named(new QFrame(range), "pPd");
    lFrom = Named(new QLabel(QStringLiteral("&From"), pPd), "lFrom");
    seFrom = channelSpin(pPd, "seFrom");
    lTo = Named(new QLabel(QStringLiteral("&To"), pPd), "lTo");
    seTo = channelSpin(pPd, "seTo");
    lFrom->setBuddy(seFrom);
    lTo->setBuddy(seTo);
    auto* order = new QFrame(this);
    order->setFrameShape(QFrame::StyledPanel);
    rasc = Named(new QRadioButton(QStringLiteral("ASC"), order), "rasc");
    rdesc = Named(new QRadioButton(QStringLiteral("DESC"), order), "rdesc");
    btnOk = Named(new QPushButton(QStringLiteral("&Ok"), this), "btnOk");
    btnCancel = Named(new QPushButton(QStringLiteral("&Cancel"), this), "btnCancel");

    eReceive->Show(FrequencyText(0.0));
    eSend->Show(FrequencyText(0.0));
    cbfsgl->setCurrentIndex(1);  // "High"
    rall->setChecked(true);
    rasc->setChecked(true);
    // It starts disabled because All Channel is checked. The toggled connection keeps it in step
    // afterwards.
    pPd->setEnabled(false);

    auto* fields = new QGridLayout;
    AddFieldRows(fields, {{lReceive, eReceive}, {lSend, eSend}, {lStep, cbStep}});
    AddValueRows(fields);
    fields->setColumnMinimumWidth(1, 120);

    auto* fromTo = new QHBoxLayout(pPd);
    fromTo->setContentsMargins(0, 0, 0, 0);
    fromTo->addWidget(lFrom);
    fromTo->addWidget(seFrom);
    fromTo->addWidget(lTo);
    fromTo->addWidget(seTo);
    auto* rangeLayout = new QGridLayout(range);
    rangeLayout->addWidget(rall, 0, 0);
    rangeLayout->addWidget(rOne, 1, 0);
    rangeLayout->addWidget(pPd, 1, 1);
    auto* orderLayout = new QVBoxLayout(order);
    orderLayout->addWidget(rasc);
    orderLayout->addWidget(rdesc);
    auto* choices = new QHBoxLayout;
    choices->addWidget(range, 1);
    choices->addWidget(order);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto* body = new QVBoxLayout(this);
    body->addLayout(fields);
    body->addLayout(FlagRow());
    body->addLayout(choices);
    body->addLayout(buttons);

    // Tab moves in the order the controls appear, top to bottom and then through the range, order
    // and buttons.
    SetTabOrder({eReceive, eSend, cbStep, cbQT, cbDQT, cbkz, cbfsgl, chsmtj, chpppy, chfm, rall, rOne, seFrom,
                 seTo, rasc, rdesc, btnOk, btnCancel});

    connect(eReceive, &TFrequencyField::entered, this, [this](const QString& text) { SnapEntered(eReceive, text); });
    connect(eSend, &TFrequencyField::entered, this, [this](const QString& text) { SnapEntered(eSend, text); });
    // A tone entered in either box is taken at once, not only on OK.
    for (TToneBox* box : {cbQT, cbDQT})
        connect(box, &TToneBox::toneEntered, box, &TToneBox::TakeTone);
    // Checking All Channel unchecks Channel, so its toggled(false) disables the range.
    connect(rOne, &QRadioButton::toggled, pPd, &QWidget::setEnabled);
    connect(btnOk, &QPushButton::clicked, this, &TfBBatchEdit::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfBBatchEdit::FormShow()
{
    TranslateIntoLanguageInForce(this, true);
    // The range's captions keep their whole text beside the spin boxes: a caption drawn with its
    // underlined key loses the kerning its measured width counts on ("To" is cut otherwise).
    for (QLabel* caption : {lFrom, lTo})
        caption->setMinimumWidth(LettersWidth(*caption));
    // Example: with ChannelCount 0 the spin boxes still get a maximum of 1, so their range stays
    // valid.
    const int count = std::max(1, theAll().ChannelCount);
    seFrom->setMaximum(count);
    seTo->setMaximum(count);
}

TBatchInput TfBBatchEdit::Input() const
{
    TBatchInput input;
    // The raw texts go out unchecked. ValidateBatch decides whether they are usable.
    input.Rx = eReceive->text();
    input.Tx = eSend->text();
    input.Step = cbStep->currentText();
    input.Descending = rdesc->isChecked();
    input.AllChannels = rall->isChecked();
    input.From = seFrom->value();
    input.To = seTo->value();
    TChannel& values = input.Values;
    values.Decode = cbQT->Tone();
    values.Encode = cbDQT->Tone();
    // Power and bandwidth are stored as list indices, not as texts.
    values.Power = cbfsgl->currentIndex();
    values.Bandwidth = cbkz->currentIndex();
    values.ScanAdd = FlagItem(chsmtj->isChecked());
    values.BeatShift = FlagItem(chpppy->isChecked());
    values.BusyLockout = FlagItem(chfm->isChecked());
    return input;
}

void TfBBatchEdit::btnOkClick()
{
    // Commit brings a value still being typed into the field before Input reads its text.
    for (TFrequencyField* field : {eReceive, eSend})
        field->Commit();
    // A tone still being typed is taken now; text that names no tone fills nothing.
    for (TToneBox* box : {cbQT, cbDQT}) {
        // A box whose text names no tone stops OK here, with nothing filled and the dialog still
        // open.
        if (!box->TakeTone())
            return;
    }
    const TBatchInput input = Input();
    // When validation fails, no step is opened and the table is left as it was.
    if (ValidateBatch(theAll(), input)) {
        TEditStep step(m_history);  // each OK is one step, while the dialog stays open for the next
        FillChannels(m_table, theAll(), input);
    }
}
