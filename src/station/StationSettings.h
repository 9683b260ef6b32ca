#pragma once
// What a station is started with, as one value: the codeplug it writes into every radio (a
// snapshot, so an edit made meanwhile changes no radio of the run), its ports and its rules. And
// how a start can be refused.

#include "codeplug/Codeplug.h"
#include "radio/ComPorts.h"
#include "station/RadioNumbering.h"

#include <QString>
#include <optional>
#include <vector>

struct TStationSettings {
    TCodeplug Codeplug;
    QString CodeplugName;  // for the log: the file name, or a name for the program's own
    std::vector<TLinkPort> Ports;
    bool Verify = true;            // read every radio back and compare
    bool WriteOtherModels = false;  // a radio of another model that can take the codeplug is written
    std::optional<TRadioNumbering> Numbering;  // a message line that counts up per radio
    int FirstNumber = 1;
    int Count = 0;                 // radios in all, then the station ends; 0 for no limit
    QString Operator;
    QString LogPath;               // the per-radio log; empty for none
};

enum class TStationFault {
    None,
    NoPorts,
    PortTwice,         // two ports with the same device
    NoCodeplug,        // the codeplug cannot be written (no model)
    NumberDoesNotFit,  // the first number does not fit the numbering's run
    LogRefused,        // the log cannot be opened, or is no station log
};

struct TStationStart {
    TStationFault Fault = TStationFault::None;
    QString Detail;  // the device named twice, the log's reason

    bool Ok() const { return Fault == TStationFault::None; }
};
