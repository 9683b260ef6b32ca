#pragma once
// A safe write measured: the backup's read, the write and the read-back of a codeplug, as the
// write dialog runs them, against one radio, with what crossed the line of each transfer counted
// for its floor.

#include "ProtocolFloor.h"

#include "codeplug/Codeplug.h"
#include "radio/ComPorts.h"

#include <QString>
#include <vector>

struct TSafeWriteFigures {
    bool Succeeded = false;  // written and verified
    double WallMs = 0;       // from the start to the end of the sequence
    double LongestStallMs = 0;
    std::vector<TProtocolFloor> Floors;  // of the backup's read, the write and the read-back

    double FloorMs() const;
};

// Backs the radio up into backupFolder, writes the codeplug and reads it back.
TSafeWriteFigures RunSafeWrite(const TLinkPort& port, const TCodeplug& codeplug, const QString& backupFolder);
