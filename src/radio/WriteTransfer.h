#pragma once
// Write to radio: a codeplug goes into the radio. The transfer is given the codeplug when it is
// made and builds its rows at once; the worker only sends them.

#include "codeplug/Codeplug.h"
#include "radio/MemoryMap.h"
#include "radio/RadioLink.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct TMacType;
class TFrqList;
class TMacList;

// How the radio's model compares with the current model.
enum TModelMatch {
    ModelRefused = 1,    // a catalog model with another channel count: ModError
    ModelSame = 2,       // the write goes on at once
    ModelForceable = 3,  // unknown code, or the same channel count: the user decides
};
TModelMatch MatchModel(const TMacList& catalog, const TMacType* current, const QString& radioCode);

struct TWriteRow {
    std::uint16_t Address = 0;
    std::uint8_t Command = 0;  // 'W', or 'Y' for settings row 2
    TRow Row{};

    bool operator==(const TWriteRow&) const = default;
};

// The rows a write puts into a model with this many channels, in the order they travel: the
// read's, and beyond 16 channels the bitmaps.
std::vector<TMapRow> WriteMap(int channelCount, int gapRows);

// The rows of a write of the codeplug, in the order they travel (WriteMap's). Nothing when it has
// no model.
std::optional<std::vector<TWriteRow>> BuildWriteRows(const TCodeplug& codeplug, const TFrqList& bands);

class TWriteTransfer final : public TTransferHooks {
public:
    // unreadableChannel: a channel of the table the codeplug came from whose row could not be
    // read (an RX or TX text that is no number), 0 for none; such a codeplug fails every run
    // before anything is written. The catalog outlives the transfer.
    TWriteTransfer(std::unique_ptr<TSerialLink> port, TLinkPort linkPort, const TCodeplug& codeplug,
                   int unreadableChannel, const TMacList& catalog, const TFrqList& bands);

    TRadioLink& Link() { return m_link; }
    // The model code the radio identified itself with, once it has; empty before.
    const QString& RadioCode() const { return m_radioCode; }

private:
    std::optional<TTransferOutcome> CheckIdent(const QString& ident) override;
    bool Run(TSendThread& worker) override;
    void Finish(bool completed) override;
    TTransferOutcome RunFailure() const override { return m_runFailure; }
    // A run that was cut short and not yet told is told now, and the radio leaves programming
    // mode: as cancelled when the closing stopped it (Cancel, the window closed), as a partly
    // written radio after a lost reply that was not retried.
    std::optional<TTransferOutcome> Closing(bool runStopped) override;

    const TMacType* const m_model;  // the codeplug's
    const TMacList& m_catalog;
    const std::optional<std::vector<TWriteRow>> m_rows;
    const int m_progressMaximum;
    QString m_radioCode;
    // A row of the last run went out, the run has not completed since, and that was not told.
    // Set by the worker.
    std::atomic<bool> m_partlyWritten{false};
    bool m_rowStored = false;  // worker thread: the radio acknowledged a row of this run
    // User-interface thread: how the last failed run left the radio, known before the link ends it.
    TTransferOutcome m_runFailure = TTransferOutcome::LineFailed;
    TRadioLink m_link;  // last, so its worker has ended before the members above go
};
