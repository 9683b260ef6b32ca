#pragma once
// The codeplug file (.dat): a plain sequence of 16-byte rows, header first, then the channels,
// the gap, the settings, the message, the band and (beyond 16 channels) the bitmaps.
//
// Reading checks the whole file and gives the whole codeplug or nothing, so a bad file changes
// nothing. Writing builds every row first and writes them to a temporary file beside the target,
// which then replaces the target, so a failed write never destroys the previous file. Neither
// shows anything: the result carries the message for the caller to show.

#include "codeplug/Codeplug.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class QDateTime;
class TFrqList;
class TMacList;

enum class TFileStatus {
    Done,
    NotCodeplug,     // the first row is no codeplug's header
    UnknownModel,    // a codeplug's header that names no model of the catalog
    Damaged,         // shorter than its model's layout
    CannotOpen,      // the system refused to open or read the file
    CannotSave,      // creating, writing or replacing the file failed
    InvalidChannel,  // the codeplug cannot be saved as it is (a channel row unreadable); nothing was written
};

// Message is the text to show for a failure, as information under the "Confirmation" title.
struct TFileResult {
    TFileStatus Status = TFileStatus::Done;
    QString Message;

    bool Ok() const { return Status == TFileStatus::Done; }
};

struct TCodeplugFileRead {
    TFileResult Result;
    TCodeplug Codeplug;  // the file's codeplug when the result is Ok
};

constexpr int CodeplugRowSize = 16;

// Rows of the file of a model with this channel count and gap row count.
int CodeplugFileRowCount(int channelCount, int gapRows);

// The channel rows, with the flags "1"/"0" per channel that they imply.
struct TChannelRows {
    QByteArray Rows;
    QString ChannelBits;  // "1" channel in use
    QString ScanBits;     // "1" channel in use with scan add value 1
};
TChannelRows EncodeChannelRows(const std::vector<std::optional<TChannel>>& channels);

// The whole file of the codeplug, stamped with the given time. Gives false and a reason when the
// codeplug cannot be saved as it is (no model, or not the model's count of channels).
bool BuildCodeplugFileImage(const QDateTime& stamp, const TCodeplug& codeplug, const TFrqList& bands,
                            QByteArray& image, QString& reason);

// Writes the codeplug to path, stamped now, creating or replacing the file.
TFileResult WriteCodeplugFile(const QString& path, const TCodeplug& codeplug, const TFrqList& bands);

// The refusal to save a codeplug whose channel in the grid cannot be read as a channel: the save
// writes nothing.
TFileResult UnreadableChannelFailure(const QString& path, int channel);

// The codeplug of the file at path: its model (of the catalog), the band of the band list that
// its band row names, the band row's model code when the catalog knows it, the header's stamp,
// the settings, the message and every channel.
TCodeplugFileRead ReadCodeplugFile(const QString& path, const TMacList& catalog, const TFrqList& bands);
// The same of a file's bytes read elsewhere (standard input); path names them in messages.
TCodeplugFileRead DecodeCodeplugFile(const QByteArray& image, const QString& path, const TMacList& catalog,
                                     const TFrqList& bands);
