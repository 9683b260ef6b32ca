/*
 * Builds the production station's form, turns the widgets' values into a TStationSettings, checks
 * the codeplug, and runs a TStation whose signals update the tiles, the status line and the log
 * table. m_station is created by start() and kept after the run ends, so Running() asks it whether
 * it has finished rather than whether it exists. m_tiles is indexed by slot number: start()
 * creates them in slot order before it connects the station's signals, and slotChanged and
 * radioEnded look them up by that index. The per-tile Passed and Failed counters are the only
 * record of the run's totals, which withCounts adds up. m_texts is filled by FormShow; until then
 * text() falls back to the design texts.
 */
#include "station/StationWindow.h"

#include "check/CheckBeforeWrite.h"
#include "codeplug/CodeplugFile.h"
#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"
#include "locale/FileLocations.h"
#include "locale/FormTexts.h"
#include "locale/ListGuard.h"
#include "locale/TranslateForm.h"
#include "radio/PortChoices.h"
#include "radio/QtSerialLink.h"
#include "station/RadioJob.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The port list's items: the stable name of a cable not yet stored in [Ports], beside the port name.
constexpr int StableDeviceRole = Qt::UserRole + 1;

// The window's own texts, in the order of its "Texts" list in the language files.
enum TText {
    // Each value indexes both DesignTexts and m_texts, so the order here must match DesignTexts
    // entry for entry, and item n of the "Texts" list in the language files.
    TextWaiting, TextPortFailed, TextWriting, TextVerifying, TextPassed, TextFailed, TextRefused,
    TextStopped, TextCounts, TextRadio, TextStart, TextStop, TextNoPorts, TextNoFile, TextFileFault,
    TextNumberFault, TextCannotStart, TextRunning, TextNoMoreRadios, TextHasStopped, TextSha,
    TextCountReached, TextNumbersUsedUp, TextLogFailed, TextAsked, TextPortTwice, TextNoCodeplug,
    TextLogRefused, TextTemplateFault, TextResultPassed, TextResultFailed, TextResultRefused,
};

// The fallback for each text, used by text() when the language list has no item n. Callers fill
// the %1 and %2 markers with QString::arg, in order: for example, TextCounts with .arg(3).arg(1)
// gives "passed 3   failed 1".
const char* const DesignTexts[] = {
    "Waiting for a radio",
    "Port failed: %1 (trying again)",
    "Writing %1 %",
    "Verifying %1 %",
    "PASSED - remove the radio",
    "FAILED: %1 - remove the radio",
    "REFUSED: %1 - remove the radio",
    "Stopped",
    "passed %1   failed %2",
    "last radio: %1",
    "&Start",
    "&Stop",
    "Choose at least one port.",
    "Choose a codeplug file.",
    "The codeplug file cannot be used: %1",
    "The number %1 does not fit the template.",
    "The station cannot start: %1",
    "Running: %1 passed, %2 failed.",
    "No new radio is taken: %1.",
    "The station has stopped: %1 passed, %2 failed.",
    "SHA-256 of the codeplug: %1",
    "the count of radios is reached",
    "the numbers no longer fit the template",
    "the log cannot be written (%1)",
    "stopped",
    "the device %1 is chosen twice",
    "the codeplug has no model",
    "the log cannot be used (%1)",
    "The number template is not usable: it needs one run of #, and otherwise spaces, digits and letters A to Z, at most 32 characters.",
    "passed",
    "failed",
    "refused",
};

// Keeps the first 16 characters and appends "..."; a digest shorter than that is kept whole.
// showSnapshot puts the full digest in the tooltip.
QString ShortDigest(const QString& digest)
{
    return digest.left(16) + QStringLiteral("...");
}

} // namespace

// One port's state, large enough to be read from a metre away.
class TStationTile final : public QFrame {
public:
    // The port label is 1.6 times the base font size and bold, and the state label 1.3 times that
    // again: a 9 pt base gives 14.4 pt and 18.72 pt. Tab focus lets the operator reach a tile, and
    // Space pressed on a tile is unused there, so it passes on to the window's keyPressEvent.
    TStationTile(const QString& port, QWidget* parent) : QFrame(parent)
    {
        setFrameShape(QFrame::Box);
        setLineWidth(2);
        setMinimumSize(260, 150);
        setAutoFillBackground(true);
        m_port = new QLabel(port, this);
        m_state = new QLabel(this);
        m_counts = new QLabel(this);
        m_last = new QLabel(this);
        QFont large = font();
        large.setPointSizeF(large.pointSizeF() * 1.6);
        large.setBold(true);
        m_port->setFont(large);
        QFont huge = large;
        huge.setPointSizeF(large.pointSizeF() * 1.3);
        m_state->setFont(huge);
        m_state->setWordWrap(true);
        auto* layout = new QVBoxLayout(this);
        for (QLabel* label : {m_port, m_state, m_counts, m_last})
            layout->addWidget(label);
        layout->addStretch();
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(port);
    }

    // setAutoFillBackground in the constructor is what makes the Window colour of this palette
    // fill the tile. The accessible name is set again on every call, so the tile is announced as
    // its port with the current state as its description.
    void Show(const QString& state, const QColor& colour, const QString& counts, const QString& last)
    {
        m_state->setText(state);
        m_counts->setText(counts);
        m_last->setText(last);
        QPalette shade = palette();
        shade.setColor(QPalette::Window, colour);
        setPalette(shade);
        // A screen reader announces the tile as the port and its state.
        setAccessibleName(m_port->text());
        setAccessibleDescription(state);
    }

    // The window owns these counters, not the station. radioEnded raises Passed or Failed, and
    // slotChanged sets LastRadio. They survive a slot's state going back to Radio 0.
    int Passed = 0;
    int Failed = 0;
    int LastRadio = 0;

private:
    QLabel* m_port;
    QLabel* m_state;
    QLabel* m_counts;
    QLabel* m_last;
};

TfStation::TfStation(std::function<TCodeplug()> currentCodeplug, std::function<QString()> currentName,
                     QWidget* parent)
    : QWidget(parent, Qt::Window), m_currentCodeplug(std::move(currentCodeplug)), m_currentName(std::move(currentName))
{
    setObjectName(QStringLiteral("fStation"));
    setWindowTitle(QStringLiteral("Production Station"));
    // The default codeplug chooser is an open dialog filtered to .dat files; tests replace it, and
    // an empty result means Cancel.
    ChooseCodeplugFile = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Codeplug (*.dat)"));
    };
    ChooseLogFile = [this] {
        // DontConfirmOverwrite means choosing an existing CSV file raises no overwrite question.
        return QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("CSV (*.csv)"), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    // The default factory makes a TQtSerialLink for every port; the port argument is not used.
    MakePort = [](const TLinkPort&) { return std::make_unique<TQtSerialLink>(); };

    // Sets the object name that the language files know the widget by, and returns the widget so
    // that creating and naming it fit in one expression.
    const auto named = [this](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    lPorts = named(new QLabel(QStringLiteral("&Ports:"), this), "lPorts");
    lvPorts = named(new QListWidget(this), "lvPorts");
    lvPorts->setProperty("Tag", TagKeepItems);
    lPorts->setBuddy(lvPorts);
    rbCurrent = named(new QRadioButton(QStringLiteral("The codeplug in the &program (taken at Start)"), this), "rbCurrent");
    rbFile = named(new QRadioButton(QStringLiteral("A codeplug &file:"), this), "rbFile");
    rbCurrent->setChecked(true);
    edFile = named(new QLineEdit(this), "edFile");
    btnFile = named(new QPushButton(QStringLiteral("&Browse..."), this), "btnFile");
    lSha = named(new QLabel(this), "lSha");
    lSha->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cbVerify = named(new QCheckBox(QStringLiteral("&Verify every radio (read it back and compare)"), this), "cbVerify");
    cbVerify->setChecked(true);
    cbForce = named(new QCheckBox(QStringLiteral("Write radios of &another model with the same channel count"), this), "cbForce");
    cbNumber = named(new QCheckBox(QStringLiteral("&Number the radios in a message line:"), this), "cbNumber");
    edTemplate = named(new QLineEdit(QStringLiteral("UNIT ###"), this), "edTemplate");
    lLine = named(new QLabel(QStringLiteral("l&ine"), this), "lLine");
    seLine = named(new QSpinBox(this), "seLine");
    // The message line that numbering writes into is 1 or 2, which matches the Message1 and
    // Message2 of a log row. The value is passed to ParseRadioNumbering.
    seLine->setRange(1, 2);
    lLine->setBuddy(seLine);
    lFrom = named(new QLabel(QStringLiteral("first nu&mber"), this), "lFrom");
    seFrom = named(new QSpinBox(this), "seFrom");
    // The first number runs from 0 to 999999 and starts at 1. ParseRadioNumbering can still refuse
    // it with StartDoesNotFit when the template's run of # has too few places for it.
    seFrom->setRange(0, 999999);
    seFrom->setValue(1);
    lFrom->setBuddy(seFrom);
    lCount = named(new QLabel(QStringLiteral("Radios in all (0: no &limit):"), this), "lCount");
    seCount = named(new QSpinBox(this), "seCount");
    // 0 means no limit, as the label says. Any other value is passed unchanged as settings.Count.
    seCount->setRange(0, 100000);
    lCount->setBuddy(seCount);
    lLog = named(new QLabel(QStringLiteral("L&og file:"), this), "lLog");
    edLog = named(new QLineEdit(this), "edLog");
    lLog->setBuddy(edLog);
    btnLog = named(new QPushButton(QStringLiteral("Br&owse..."), this), "btnLog");
    lOperator = named(new QLabel(QStringLiteral("Op&erator:"), this), "lOperator");
    edOperator = named(new QLineEdit(this), "edOperator");
    lOperator->setBuddy(edOperator);
    lNote = named(new QLabel(QStringLiteral("Editing the codeplug in the program while the station runs does not change "
                                            "what is written: the station writes the codeplug as it was at Start."),
                             this),
                  "lNote");
    lNote->setWordWrap(true);
    btnStart = new QPushButton(this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    lStatus = named(new QLabel(this), "lStatus");
    lStatus->setWordWrap(true);
    // The seven columns match, in order, the seven cells that radioEnded builds for each radio.
    tvLog = named(new QTableWidget(0, 7, this), "tvLog");
    tvLog->setHorizontalHeaderLabels({QStringLiteral("Time"), QStringLiteral("Port"), QStringLiteral("Radio"),
                                      QStringLiteral("Model"), QStringLiteral("Message"), QStringLiteral("Result"),
                                      QStringLiteral("Reason")});
    tvLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvLog->horizontalHeader()->setStretchLastSection(true);
    tvLog->verticalHeader()->hide();

    auto* codeplugRow = new QHBoxLayout;
    codeplugRow->addWidget(rbFile);
    codeplugRow->addWidget(edFile, 1);
    codeplugRow->addWidget(btnFile);
    auto* numberRow = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{cbNumber, edTemplate, lLine, seLine, lFrom, seFrom})
        numberRow->addWidget(widget);
    numberRow->addStretch();
    auto* logRow = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{lLog, edLog, btnLog, lOperator, edOperator})
        logRow->addWidget(widget, widget == edLog ? 1 : 0);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(lCount);
    countRow->addWidget(seCount);
    countRow->addStretch();
    auto* settingsColumn = new QVBoxLayout;
    settingsColumn->addWidget(rbCurrent);
    settingsColumn->addLayout(codeplugRow);
    settingsColumn->addWidget(lSha);
    settingsColumn->addWidget(cbVerify);
    settingsColumn->addWidget(cbForce);
    settingsColumn->addLayout(numberRow);
    settingsColumn->addLayout(countRow);
    settingsColumn->addLayout(logRow);
    settingsColumn->addWidget(lNote);
    auto* portsColumn = new QVBoxLayout;
    portsColumn->addWidget(lPorts);
    portsColumn->addWidget(lvPorts);
    auto* top = new QHBoxLayout;
    top->addLayout(portsColumn, 1);
    top->addLayout(settingsColumn, 2);
    auto* startRow = new QHBoxLayout;
    startRow->addWidget(btnStart);
    startRow->addWidget(lStatus, 1);
    m_tilesLayout = new QGridLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(startRow);
    layout->addLayout(m_tilesLayout);
    layout->addWidget(tvLog, 1);

    connect(btnStart, &QPushButton::clicked, this, &TfStation::startOrStop);
    // A chosen path also selects the file choice. Cancel (an empty path) changes nothing.
    connect(btnFile, &QPushButton::clicked, this, [this] {
        const QString path = ChooseCodeplugFile();
        if (!path.isEmpty()) {
            edFile->setText(path);
            rbFile->setChecked(true);
        }
    });
    connect(btnLog, &QPushButton::clicked, this, [this] {
        const QString path = ChooseLogFile();
        if (!path.isEmpty())
            edLog->setText(path);
    });
    // The digest shown belongs to the codeplug of the last Start, so switching the source clears
    // it.
    for (QRadioButton* choice : {rbCurrent, rbFile})
        connect(choice, &QRadioButton::toggled, this, [this] { lSha->clear(); });
    KeepListsStill(this);
}

TfStation::~TfStation() = default;

// True from a successful Start until the station reports Finished. A station whose Start failed is
// reset, so it never counts as running.
bool TfStation::Running() const
{
    return m_station && !m_station->Finished();
}

void TfStation::showEvent(QShowEvent* event)
{
    FormShow();
    QWidget::showEvent(event);
}

// Reloads the texts on every show, so a change of language made while the window was hidden takes
// effect. The button text and the port list are refreshed only when no run is under way: a running
// station keeps "Stop" on its button and keeps the ports it was started with.
void TfStation::FormShow()
{
    m_texts.clear();
    const TALL& all = theAll();
    const TFormTexts texts(LanguageFolder(all, all.LanguageName), all.LanguageName, objectName());
    for (int n = 0; n < int(std::size(DesignTexts)); ++n) {
        const QString design = QString::fromLatin1(DesignTexts[n]);
        m_texts << texts.Item(QStringLiteral("Texts"), n, design);
    }
    TranslateIntoLanguageInForce(this, true);
    // A screen reader names each field without a caption of its own by the caption or choice it
    // belongs to (a list's caption does not name it by itself).
    const auto plain = [](QString caption) { return caption.remove(u'&'); };
    // The ampersand marks a mnemonic in the caption, so it is stripped before the caption is used
    // as a spoken name.
    lvPorts->setAccessibleName(plain(lPorts->text()));
    edFile->setAccessibleName(plain(rbFile->text()));
    edTemplate->setAccessibleName(plain(cbNumber->text()));
    tvLog->setAccessibleName(plain(lLog->text()));
    if (!Running()) {
        btnStart->setText(text(TextStart));
        fillPorts();
    }
}

// Adds up the counters of every tile. For example, tiles at 3/1 and 2/0 turn "Running: %1 passed,
// %2 failed." into "Running: 5 passed, 1 failed."
QString TfStation::withCounts(const QString& pattern) const
{
    int passed = 0;
    int failed = 0;
    for (const TStationTile* tile : m_tiles) {
        passed += tile->Passed;
        failed += tile->Failed;
    }
    return pattern.arg(passed).arg(failed);
}

// QStringList::value returns the design text when n is beyond the loaded list. n must still be a
// valid index into DesignTexts.
QString TfStation::text(int n) const
{
    return m_texts.value(n, QString::fromLatin1(DesignTexts[n]));
}

// Check marks survive the refill because they are matched by port name (UserRole), not by
// position. A checked port that is no longer present simply disappears. StableDeviceRole is left
// empty unless the choice asks to be stored when chosen.
void TfStation::fillPorts()
{
    QStringList checked;
    for (int i = 0; i < lvPorts->count(); ++i)
        if (lvPorts->item(i)->checkState() == Qt::Checked)
            checked << lvPorts->item(i)->data(Qt::UserRole).toString();
    lvPorts->clear();
    for (const TPortChoice& choice : PresentPortChoices(theAll().SettingsFolder)) {
        auto* item = new QListWidgetItem(choice.Label, lvPorts);
        item->setData(Qt::UserRole, choice.Name);
        item->setData(StableDeviceRole, choice.StoreOnChoice ? choice.Device : QString());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(checked.contains(choice.Name) ? Qt::Checked : Qt::Unchecked);
    }
}

// While running, Stop ends the transfers under way at once. StopTaking is not used here.
void TfStation::startOrStop()
{
    if (!Running()) {
        start();
        return;
    }
    m_station->Stop();
}

// The checks run in order (ports, then the codeplug file, then the numbering), and the first
// failure writes its reason to lStatus and returns nothing. The stable device of a checked port is
// stored in [Ports] before any of these checks, so it is stored even when the settings are then
// refused.
std::optional<TStationSettings> TfStation::settings()
{
    TStationSettings settings;
    const QString& folder = theAll().SettingsFolder;
    for (int i = 0; i < lvPorts->count(); ++i) {
        const QListWidgetItem* item = lvPorts->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const QString name = item->data(Qt::UserRole).toString();
        // A cable checked under its stable name is found through its [Ports] entry, as in the port dialog.
        const QString stableDevice = item->data(StableDeviceRole).toString();
        if (!stableDevice.isEmpty())
            StorePortDevice(folder, name, stableDevice);
        settings.Ports.push_back(NamedPort(folder, name));
    }
    if (settings.Ports.empty()) {
        lStatus->setText(text(TextNoPorts));
        return std::nullopt;
    }
    if (rbFile->isChecked()) {
        const QString path = edFile->text().trimmed();
        if (path.isEmpty()) {
            lStatus->setText(text(TextNoFile));
            return std::nullopt;
        }
        // The file is read against the program's model catalog and band list. Any fault comes back
        // as read.Result with its message.
        const TCodeplugFileRead read = ReadCodeplugFile(path, theMacList(), theFrqList());
        if (!read.Result.Ok()) {
            lStatus->setText(text(TextFileFault).arg(read.Result.Message));
            return std::nullopt;
        }
        settings.Codeplug = read.Codeplug;
        settings.CodeplugName = QFileInfo(path).fileName();
    } else {
        // The program's codeplug is taken here, at Start. Later edits in the program do not reach
        // a run already started, as lNote tells the operator.
        settings.Codeplug = m_currentCodeplug();
        settings.CodeplugName = m_currentName();
    }
    settings.Verify = cbVerify->isChecked();
    settings.WriteOtherModels = cbForce->isChecked();
    if (cbNumber->isChecked()) {
        const TNumberingParse parse = ParseRadioNumbering(edTemplate->text(), seLine->value(), seFrom->value());
        // StartDoesNotFit names the number that does not fit; any other fault is reported as an
        // unusable template.
        if (!parse.Numbering) {
            lStatus->setText(parse.Fault == TNumberingFault::StartDoesNotFit
                                 ? text(TextNumberFault).arg(seFrom->value())
                                 : text(TextTemplateFault));
            return std::nullopt;
        }
        settings.Numbering = parse.Numbering;
        // FirstNumber is set only with numbering. Without it, the value keeps whatever
        // TStationSettings gives it by default.
        settings.FirstNumber = seFrom->value();
    }
    settings.Count = seCount->value();
    settings.Operator = edOperator->text().trimmed();
    settings.LogPath = edLog->text().trimmed();
    return settings;
}

void TfStation::start()
{
    // A false return has already put its reason in lStatus, so nothing more is shown here.
    std::optional<TStationSettings> chosen = settings();
    if (!chosen)
        return;
    // Radio after radio gets this codeplug: its errors stop the run before it starts, its
    // warnings are asked about here, not at each radio.
    const TALL& all = theAll();
    // Returns false when the check finds errors or when the operator declines the warnings. In
    // either case no station is made.
    if (!ConfirmCheckedWrite(chosen->Codeplug, CompareTextsIn(LanguageFolder(all, all.LanguageName), all.LanguageName),
                             {all.NarrowbandOnly}))
        return;
    // This copy supplies the first number for the fault text and the codeplug for the snapshot
    // below.
    const TStationSettings run = *chosen;
    m_station = std::make_unique<TStation>(MakePort, theMacList(), theFrqList());
    const TStationStart started = m_station->Start(*chosen);
    if (!started.Ok()) {
        QString why;
        switch (started.Fault) {
        case TStationFault::PortTwice: why = text(TextPortTwice).arg(started.Detail); break;
        case TStationFault::NoCodeplug: why = text(TextNoCodeplug); break;
        case TStationFault::NumberDoesNotFit: why = text(TextNumberFault).arg(run.FirstNumber); break;
        case TStationFault::LogRefused: why = text(TextLogRefused).arg(started.Detail); break;
        // Any other fault is reported with the "choose at least one port" text.
        default: why = text(TextNoPorts); break;
        }
        lStatus->setText(text(TextCannotStart).arg(why));
        // Dropping the failed station keeps Running() false, and the next Start builds a fresh
        // station.
        m_station.reset();
        return;
    }
    showSnapshot(run.Codeplug);
    // Deleting the old tiles also resets the run's totals, because the counters live on the tiles.
    // The log table is emptied with them.
    qDeleteAll(m_tiles);
    m_tiles.clear();
    tvLog->setRowCount(0);
    // Slot n goes to row n / 4 and column n % 4: slot 5 lands in row 1, column 1.
    constexpr int TilesPerRow = 4;
    for (int slot = 0; slot < m_station->SlotCount(); ++slot) {
        auto* tile = new TStationTile(m_station->Slot(slot).Port().Name, this);
        m_tilesLayout->addWidget(tile, slot / TilesPerRow, slot % TilesPerRow);
        m_tiles.push_back(tile);
        // Each tile shows the slot's current state before any signal arrives. The signals are
        // connected only once every tile exists, so every slot index they carry has its tile.
        slotChanged(slot, m_station->Slot(slot).State());
    }
    connect(m_station.get(), &TStation::slotChanged, this, &TfStation::slotChanged);
    connect(m_station.get(), &TStation::radioEnded, this, &TfStation::radioEnded);
    connect(m_station.get(), &TStation::takingStopped, this, &TfStation::takingStopped);
    connect(m_station.get(), &TStation::finished, this, &TfStation::finished);
    enableSettings(false);
    btnStart->setText(text(TextStop));
    lStatus->setText(withCounts(text(TextRunning)));
}

void TfStation::showSnapshot(const TCodeplug& codeplug)
{
    // Builds the job of radio 0 without numbering only to read its SHA-256. When MakeRadioJob
    // gives nothing, lSha is left as it was.
    const std::optional<TRadioJob> job = MakeRadioJob(0, codeplug, std::nullopt, 0, theFrqList());
    if (!job)
        return;
    const QString& digest = job->Sha256;
    lSha->setText(text(TextSha).arg(ShortDigest(digest)));
    lSha->setToolTip(digest);
}

void TfStation::slotChanged(int slot, const TSlotState& state)
{
    // A slot with no tile, for example one that arrives before start() has built the tiles, is
    // ignored.
    if (slot < 0 || slot >= int(m_tiles.size()))
        return;
    TStationTile* tile = m_tiles[size_t(slot)];
    QString shown;
    // Waiting keeps the window's own background. Writing and Verifying share one colour, and
    // Failed and Refused share another.
    QColor colour = palette().color(QPalette::Window);
    switch (state.Phase) {
    case TSlotPhase::Waiting: shown = text(TextWaiting); break;
    case TSlotPhase::PortFailed:
        shown = text(TextPortFailed).arg(state.Reason);
        colour = QColor(0xF0, 0xD0, 0x80);
        break;
    case TSlotPhase::Writing: shown = text(TextWriting).arg(state.Percent); colour = QColor(0xC8, 0xDC, 0xF0); break;
    case TSlotPhase::Verifying: shown = text(TextVerifying).arg(state.Percent); colour = QColor(0xC8, 0xDC, 0xF0); break;
    case TSlotPhase::Passed: shown = text(TextPassed); colour = QColor(0x9C, 0xE0, 0x9C); break;
    case TSlotPhase::Failed: shown = text(TextFailed).arg(state.Reason); colour = QColor(0xF0, 0x9C, 0x9C); break;
    case TSlotPhase::Refused: shown = text(TextRefused).arg(state.Reason); colour = QColor(0xF0, 0x9C, 0x9C); break;
    }
    // "Stopped" replaces only the idle phases. A slot stopped while showing Passed, Failed or
    // Refused keeps showing that result, so the operator still sees it.
    if (state.Stopped && (state.Phase == TSlotPhase::Waiting || state.Phase == TSlotPhase::PortFailed))
        shown = text(TextStopped);
    // Only a nonzero radio updates LastRadio, so the tile keeps naming the last radio after the
    // slot returns to Radio 0.
    if (state.Radio > 0)
        tile->LastRadio = state.Radio;
    tile->Show(shown, colour, text(TextCounts).arg(tile->Passed).arg(tile->Failed),
               tile->LastRadio > 0 ? text(TextRadio).arg(tile->LastRadio) : QString());
}

void TfStation::radioEnded(const TStationRadio& radio)
{
    const TStationLogRow& row = radio.Row;
    // Refused counts as not passed, so it raises the tile's Failed counter and gets the two beeps.
    const bool passed = row.Result == TRadioResult::Passed;
    if (radio.Slot >= 0 && radio.Slot < int(m_tiles.size())) {
        TStationTile* tile = m_tiles[size_t(radio.Slot)];
        ++(passed ? tile->Passed : tile->Failed);
        // Shows the tile again with the slot's current state, so the new counts appear at once.
        slotChanged(radio.Slot, m_station->Slot(radio.Slot).State());
    }
    const int at = tvLog->rowCount();
    tvLog->insertRow(at);
    // The second message line is appended after " / " only when it is not empty: "UNIT 007" alone,
    // or "UNIT 007 / B".
    const QString message = row.Message1 + (row.Message2.isEmpty() ? QString() : QStringLiteral(" / ") + row.Message2);
    // Every result other than Passed and Refused is shown with the Failed text.
    const QString result = row.Result == TRadioResult::Passed    ? text(TextResultPassed)
                           : row.Result == TRadioResult::Refused ? text(TextResultRefused)
                                                                 : text(TextResultFailed);
    const QStringList cells{row.Time.toString(QStringLiteral("HH:mm:ss")), row.Port, QString::number(row.Radio),
                            row.Model, message, result, row.Reason};
    for (int column = 0; column < cells.size(); ++column)
        tvLog->setItem(at, column, new QTableWidgetItem(cells[column]));
    tvLog->scrollToBottom();
    lStatus->setText(withCounts(text(TextRunning)));
    // One beep for a radio that passed, two for one that did not.
    QApplication::beep();
    if (!passed)
        QTimer::singleShot(250, this, [] { QApplication::beep(); });
}

// This changes only the status line. The tiles keep updating until the radios under way end and
// finished() arrives.
void TfStation::takingStopped(TStationHalt why, const QString& detail)
{
    QString reason;
    switch (why) {
    case TStationHalt::CountReached: reason = text(TextCountReached); break;
    case TStationHalt::NumbersUsedUp: reason = text(TextNumbersUsedUp); break;
    case TStationHalt::LogFailed: reason = text(TextLogFailed).arg(detail); break;
    case TStationHalt::Asked: reason = text(TextAsked); break;
    }
    lStatus->setText(text(TextNoMoreRadios).arg(reason));
}

// m_station is kept, and Running() turns false through Finished(). A close that closeEvent had to
// postpone is carried out from the event loop; by then Running() is false, so closeEvent lets the
// window close.
void TfStation::finished()
{
    lStatus->setText(withCounts(text(TextHasStopped)));
    btnStart->setText(text(TextStart));
    enableSettings(true);
    if (m_closeWhenFinished)
        QTimer::singleShot(0, this, &QWidget::close);
}

// btnStart is left out of the list, so it stays usable as the Stop button while the settings are
// locked.
void TfStation::enableSettings(bool enabled)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{lvPorts, rbCurrent, rbFile, edFile, btnFile, cbVerify, cbForce,
                                                           cbNumber, edTemplate, seLine, seFrom, seCount, edLog, btnLog,
                                                           edOperator})
        widget->setEnabled(enabled);
}

// Space reaches this handler only when no focused child has taken it. Any modifier held leaves the
// key to the default handling.
void TfStation::keyPressEvent(QKeyEvent* event)
{
    // Space starts and stops the station wherever the focus is on nothing that takes the key
    // itself (a field, a button, the port list): a tile, the log table, the window.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        startOrStop();
        return;
    }
    QWidget::keyPressEvent(event);
}

// When Stop ends everything before it returns, Running() is already false and the close goes ahead
// at once. Otherwise the close is refused for now, and finished() closes the window later because
// m_closeWhenFinished is set.
void TfStation::closeEvent(QCloseEvent* event)
{
    // Closing stops the station cleanly: the radios under way are ended with the end frame and
    // logged, then the window closes.
    if (Running()) {
        m_closeWhenFinished = true;
        m_station->Stop();
        if (Running()) {
            event->ignore();
            return;
        }
    }
    QWidget::closeEvent(event);
}
