#pragma once
// The production station's window: the ports, the codeplug (the program's own, taken as a snapshot
// at Start, or a file), the rules of the run, one large tile per port that can be read from a
// metre away, and the log of the run below. Start checks the codeplug first (errors start nothing,
// warnings are asked about once). No message box while the station runs: everything it has to say
// goes to the tiles, the status line and the log table.

#include "codeplug/Codeplug.h"
#include "station/Station.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class TStationTile;

class TfStation final : public QWidget {
    Q_OBJECT
public:
    // currentCodeplug gives the program's codeplug as it is at the moment it is called, and
    // currentName the name the log gives it (its file's name, say).
    TfStation(std::function<TCodeplug()> currentCodeplug, std::function<QString()> currentName,
              QWidget* parent = nullptr);
    ~TfStation() override;

    bool Running() const;
    // The file dialogs, replaceable so tests can answer them; an empty text is Cancel.
    std::function<QString()> ChooseCodeplugFile;
    std::function<QString()> ChooseLogFile;
    // Makes the serial link of a port; tests give fakes.
    TPortFactory MakePort;

    // Components named as the language files know them.
    QLabel* lPorts;
    QListWidget* lvPorts;
    QRadioButton* rbCurrent;
    QRadioButton* rbFile;
    QLineEdit* edFile;
    QPushButton* btnFile;
    QLabel* lSha;
    QCheckBox* cbVerify;
    QCheckBox* cbForce;
    QCheckBox* cbNumber;
    QLineEdit* edTemplate;
    QLabel* lLine;
    QSpinBox* seLine;
    QLabel* lFrom;
    QSpinBox* seFrom;
    QLabel* lCount;
    QSpinBox* seCount;
    QLabel* lLog;
    QLineEdit* edLog;
    QPushButton* btnLog;
    QLabel* lOperator;
    QLineEdit* edOperator;
    QLabel* lNote;
    QPushButton* btnStart;
    QLabel* lStatus;
    QTableWidget* tvLog;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void fillPorts();
    void startOrStop();
    void start();
    // The settings the window shows, or nothing and the reason in the status line.
    std::optional<TStationSettings> settings();
    void showSnapshot(const TCodeplug& codeplug);
    void slotChanged(int slot, const TSlotState& state);
    void radioEnded(const TStationRadio& radio);
    void takingStopped(TStationHalt why, const QString& detail);
    void finished();
    void enableSettings(bool enabled);
    // A text of the window in the language in force: item n of its "Texts" list.
    QString text(int n) const;
    // The pattern with the radios that passed and failed in this run so far.
    QString withCounts(const QString& pattern) const;

    std::function<TCodeplug()> m_currentCodeplug;
    std::function<QString()> m_currentName;
    std::unique_ptr<TStation> m_station;
    QGridLayout* m_tilesLayout;
    std::vector<TStationTile*> m_tiles;
    QStringList m_texts;
    bool m_closeWhenFinished = false;
};
