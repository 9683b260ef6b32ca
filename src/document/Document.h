#pragma once
// The program's document: the current codeplug as the windows show and edit it, its file name,
// its modified mark and its undo history, and the rules of leaving, opening, saving and replacing
// it. Code outside the document and its windows never reaches the codeplug's state; it is given
// a TCodeplug value and gives one back.
//
// The document asks its questions with MsgBox, so the installed presenter answers them (message
// boxes in the program, a script in tests); the file to save to comes from ChooseSaveFile.

#include "codeplug/Codeplug.h"
#include "codeplug/EditHistory.h"

#include <QString>
#include <functional>

class TChannelTable;

class TDocument final : public TEditedCodeplug {
public:
    TDocument(TALL& all, TFun& fun, TEnMsg& message, TChannelTable& channels);

    // The current codeplug as a value. A channel whose row cannot be read is left empty in it;
    // UnreadableChannel names the first such channel, 0 when there is none.
    TCodeplug Codeplug() const override;
    int UnreadableChannel() const;
    // Makes the codeplug the current one: model, band, settings, message and every channel.
    // The modified mark is left to the caller.
    void Replace(const TCodeplug& codeplug) override;

    // The codeplug holds changes not saved to its file.
    bool Modified() const override { return m_all.Modified; }
    void SetModified(bool modified) override { m_all.Modified = modified; }
    // The file the codeplug was opened from or saved to; empty for a new or read codeplug.
    const QString& FileName() const { return m_fileName; }
    TEditHistory& History() { return m_history; }

    // Gives the path to save a codeplug without file name to; empty for Cancel.
    std::function<QString()> ChooseSaveFile;
    // Told of every file opened or saved (usable) and of every file that failed to open.
    std::function<void(const QString& path, bool usable)> FileUsed;
    // Told, after an import of the common CSV layout, what the channels did not keep.
    std::function<void(const QString& note)> ImportNoted;

    // Asks "SaveProgram" when the codeplug is modified. True when the caller may go on: nothing
    // to save, No, or Yes and the save went through; Cancel, a cancelled file choice or a failed
    // save keep everything as it was.
    bool AskToSave();
    // The current model's codeplug emptied: default settings, no message, no channels, no file.
    void Clear();
    // Opens the file as the codeplug; on any failure, shown with its message, nothing changes
    // but the file name, which is cleared.
    bool Open(const QString& path);
    // Saves to the file name, chosen first when there is none. A name chosen for a save that
    // failed is not kept.
    bool Save();
    bool SaveAs();
    // Another model or band: after "ClearData" when modified and the save question, the emptied
    // codeplug of that model and band. A model of nothing keeps the current model. False when the
    // user kept the codeplug or there was nothing to switch.
    bool SwitchModel(const TMacType* model, const QString& band);
    // A complete read from a radio becomes the codeplug, as one undoable step, without file.
    void TakeRead(const TCodeplug& codeplug);
    // The channels of a CSV file become the codeplug's, as one undoable step; a file that cannot
    // be read or holds any fault is refused with every fault named, and nothing changes. A file of
    // the common layout (known by its title line) whose lines cannot all be carried names them and
    // asks whether to take the rest; No takes nothing. Names, comments and steps it drops are no
    // reason to ask: ImportNoted is told.
    bool ImportCsv(const QString& path);

private:
    // Writes the codeplug to path; a failure is shown.
    bool write(const QString& path) const;
    bool importCommonCsv(const QString& path, const QString& text);

    TALL& m_all;
    TFun& m_fun;
    TEnMsg& m_message;
    TChannelTable& m_channels;
    TEditHistory m_history{*this};
    QString m_fileName;
};
