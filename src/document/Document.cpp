/*
 * TDocument ties the program's shared state (the TALL record, the function settings, the message
 * and the channel table) to TCodeplug values: Codeplug copies that state out, and Replace writes a
 * value back in. Open, Save, SaveAs, SwitchModel, TakeRead and the two CSV imports are built on
 * these two and on the channel table, with each user change wrapped in a TEditStep so m_history
 * can undo it. Opening a file and clearing do not go through a step; they clear the history
 * instead. Questions and failures go to MsgBox, and each of the three callbacks is checked for
 * being set before it is called.
 */
#include "document/Document.h"

#include "channels/ChannelCsv.h"
#include "channels/ChannelTable.h"
#include "channels/ChannelTextValues.h"
#include "channels/CommonCsv.h"
#include "channels/CsvText.h"
#include "codeplug/ReadFile.h"
#include "codeplug/CodeplugFile.h"
#include "codeplug/GlobalState.h"
#include "messages/MessageTable.h"
#include "messages/MsgBox.h"
#include "codeplug/ModelCatalog.h"

namespace {

// Shows a failed file operation's message; true when it went through.
bool Shown(const TFileResult& result)
{
    if (!result.Ok())
        MsgBox(theLanguage().Confirmation, result.Message, MsgInformation);
    return result.Ok();
}

} // namespace

TDocument::TDocument(TALL& all, TFun& fun, TEnMsg& message, TChannelTable& channels)
    : m_all(all), m_fun(fun), m_message(message), m_channels(channels)
{
}

TCodeplug TDocument::Codeplug() const
{
    TCodeplug codeplug;
    codeplug.Model = m_all.CurModel;
    codeplug.ModelCode = m_all.ModelCode;
    codeplug.Band = m_all.BandText;
    codeplug.Stamp = m_all.FileStamp;
    codeplug.Fun = m_fun;
    codeplug.Message = m_message;
    // Channels are counted from 1, and every channel adds exactly one entry, so Channels[i] is
    // channel i + 1; any read result other than Channel leaves a nullopt in that place.
    for (int channel = 1; channel <= m_channels.ChannelCount(); ++channel) {
        TChannel values;
        if (m_channels.ReadChannel(channel, values) == TChannelRead::Channel)
            codeplug.Channels.emplace_back(values);
        else
            codeplug.Channels.emplace_back(std::nullopt);
    }
    return codeplug;
}

int TDocument::UnreadableChannel() const
{
    // Only an Invalid read counts here; rows giving any other result that is not a channel are
    // passed over, as Codeplug stores them as empty.
    for (int channel = 1; channel <= m_channels.ChannelCount(); ++channel) {
        TChannel values;
        if (m_channels.ReadChannel(channel, values) == TChannelRead::Invalid)
            return channel;
    }
    return 0;
}

void TDocument::Replace(const TCodeplug& codeplug)
{
    // A codeplug without a model keeps the current one, but its model code, band and stamp still
    // overwrite the current values.
    if (codeplug.Model)
        SetCurrentModel(m_all, *codeplug.Model);
    m_all.ModelCode = codeplug.ModelCode;
    SetBand(m_all, codeplug.Band);
    m_all.FileStamp = codeplug.Stamp;
    m_fun = codeplug.Fun;
    m_message = codeplug.Message;
    // The BulkUpdate guard lasts until the function returns, so it spans the reset and every store
    // below.
    TChannelTable::BulkUpdate bulk(m_channels);
    // The rows are reset first, so a channel the codeplug leaves empty ends up empty rather than
    // keeping its old contents.
    m_channels.ResetChannelRows();
    // The loop stops at the smaller of the two counts. For example, with a table of 100 channels
    // and a codeplug of 16, channels 1 to 16 are stored and 17 to 100 stay reset; a codeplug with
    // more channels than the table loses the extra ones.
    for (int channel = 1; channel <= m_channels.ChannelCount() && channel <= codeplug.ChannelCount(); ++channel)
        if (const std::optional<TChannel>& values = codeplug.Channels[size_t(channel - 1)])
            m_channels.StoreChannel(channel, *values);
}

bool TDocument::AskToSave()
{
    if (!Modified())
        return true;
    const TLanguage& language = theLanguage();
    // Any answer other than Yes or No, such as closing the box, is taken as Cancel.
    switch (MsgBox(language.Confirmation, language.SaveProgram, MsgYesNoCancel)) {
    case MsgResultYes: return Save();
    case MsgResultNo: return true;
    default: return false;
    }
}

void TDocument::Clear()
{
    ResetSettings(m_fun, m_message);
    m_channels.ResetChannelRows();
    m_fileName.clear();
    m_history.Clear();
}

bool TDocument::Open(const QString& path)
{
    const TCodeplugFileRead read = ReadCodeplugFile(path, theMacList(), theFrqList());
    const bool opened = Shown(read.Result);
    if (opened) {
        // Replace runs outside any TEditStep, so opening is not an undoable step; clearing the
        // history afterwards makes the opened codeplug the clean state.
        Replace(read.Codeplug);
        m_fileName = path;
        m_history.Clear();
    } else {
        // The codeplug in memory stays as it was, but its name is dropped, so a later Save asks
        // for a file rather than writing over the one that failed to open.
        m_fileName.clear();
    }
    if (FileUsed)
        FileUsed(path, opened);
    return opened;
}

bool TDocument::Save()
{
    const bool chosenNow = m_fileName.isEmpty();
    // Without a ChooseSaveFile callback the name stays empty, and the save fails quietly below.
    if (chosenNow && ChooseSaveFile)
        m_fileName = ChooseSaveFile();
    // An empty name, from a cancelled choice, skips write, so no message is shown and false is
    // returned.
    const bool saved = !m_fileName.isEmpty() && write(m_fileName);
    if (saved) {
        m_history.MarkClean();
        if (FileUsed)
            FileUsed(m_fileName, true);
    }
    // The caption never names a file that was chosen but could not be written.
    if (!saved && chosenNow)
        m_fileName.clear();
    return saved;
}

bool TDocument::write(const QString& path) const
{
    // The check comes before Codeplug() is built, so a codeplug holding a channel that cannot be
    // read is never written; that refusal is shown through Shown like any write failure.
    const int unreadable = UnreadableChannel();
    return Shown(unreadable ? UnreadableChannelFailure(path, unreadable)
                            : WriteCodeplugFile(path, Codeplug(), theFrqList()));
}

bool TDocument::SaveAs()
{
    // Dropping the name makes Save ask for a file. If that save then fails, Save clears the chosen
    // name again, so a failed SaveAs leaves the document with no file name even when it had one
    // before.
    m_fileName.clear();
    return Save();
}

bool TDocument::SwitchModel(const TMacType* model, const QString& band)
{
    if ((!model || model == m_all.CurModel) && band == m_all.BandText)
        return false;  // nothing to switch, so nothing to clear
    const TLanguage& language = theLanguage();
    // The ClearData question comes first; only after a Yes does AskToSave offer to save the
    // current codeplug.
    if (Modified() && MsgBox(language.Confirmation, language.ClearData, MsgYesNo) != MsgResultYes)
        return false;
    // The save, when wanted, still writes the codeplug as it is, under its own model and band.
    if (!AskToSave())
        return false;
    // Model and band change only after both questions have passed, so any refusal leaves them
    // untouched.
    if (model)
        SetCurrentModel(m_all, *model);
    SetBand(m_all, band);
    Clear();
    return true;
}

void TDocument::TakeRead(const TCodeplug& codeplug)
{
    {
        // The inner block ends the step right after Replace and the modified mark, so the whole
        // read becomes a single undo entry. The file name is cleared outside the step because it
        // is not part of a TCodeplug.
        TEditStep step(m_history);
        Replace(codeplug);
        SetModified(true);
    }
    m_fileName.clear();
}

bool TDocument::ImportCsv(const QString& path)
{
    const TLanguage& language = theLanguage();
    QByteArray bytes;
    QString reason;
    // The file is read with the MostTextBytes limit, and ReadRegularFile's reason is shown
    // together with the path.
    if (ReadRegularFile(path, MostTextBytes, bytes, reason) != TReadStatus::Read) {
        MsgBox(language.Confirmation, language.FileOpenError.arg(path, reason), MsgInformation);
        return false;
    }
    // Without a current model there are no channel limits, so the import stops with no message,
    // after the file has already been read.
    if (!m_all.CurModel)
        return false;
    // The text is decoded here for the layout test; the init-statement keeps text inside the if,
    // so the native path below decodes the bytes again.
    if (const QString text = CsvFileText(bytes); IsCommonCsv(text))
        return importCommonCsv(path, text);
    const TChannelImport import = ReadChannelCsv(CsvFileText(bytes), m_all.CurModel->ChannelLimits(),
                                                 TChannelTexts::BuiltIn());
    // A single error refuses the whole file, and the box lists every error.
    if (!import.Errors.empty()) {
        MsgBox(language.Confirmation, language.ImportRefused.arg(path) + u'\n' + CsvErrorList(import.Errors),
               MsgInformation);
        return false;
    }
    // The step lives until the return, so TakeStagedChannels becomes one undoable change.
    TEditStep step(m_history);
    m_channels.TakeStagedChannels(import.Channels);
    return true;
}

bool TDocument::importCommonCsv(const QString& path, const QString& text)
{
    const TLanguage& language = theLanguage();
    // CurModel is not null here, because ImportCsv checks it before calling this.
    const TCommonImport import = ReadCommonCsv(text, m_all.CurModel->ChannelLimits());
    if (!import.Losses.empty()) {
        QString question = language.CommonImportLosses.arg(path) + u'\n' + CsvErrorList(import.Losses);
        // The notes join the question only when there are losses to ask about; MsgYesNoDefaultNo
        // makes No the default answer.
        if (!import.Notes.isEmpty())
            question += u'\n' + import.Notes.join(u'\n');
        if (MsgBox(language.Confirmation, question + QStringLiteral("\n\n") + language.CommonImportQuestion,
                   MsgYesNoDefaultNo) != MsgResultYes)
            return false;
    }
    {
        TEditStep step(m_history);
        m_channels.TakeStagedChannels(import.Channels);
    }
    // When there were losses, the notes were already shown in the question, so ImportNoted hears
    // of them only after an import with notes and no losses.
    if (import.Losses.empty() && !import.Notes.isEmpty() && ImportNoted)
        ImportNoted(language.CommonImportNoted.arg(path));
    return true;
}
