#pragma once
// The message table: every text the program shows in a message box, by key, with built-in
// Chinese defaults that a language file may replace.

#include <QString>
#include <array>

struct TLanguage {
    QString Confirmation;
    QString ExitProgram;
    QString SaveProgram;
    QString Channel;
    QString Info;
    QString OutRange;
    QString Caution;
    QString FChBigT;
    QString Close;
    QString Open;
    QString ComError;
    QString ModError;
    QString ClearData;
    QString Modforce;
    QString All;
    QString ErrRange;
    QString ModelType;
    QString Frequency;
    QString ReadOk;
    QString WriteOk;
    QString LPortError;
    // Messages of our own for failures the table above has no words for. "%1" is the file's
    // path, "%2" the system's reason; in SettingsSaveError "%1" is the whole reason.
    QString FileDamaged;
    QString NotCodeplug;        // "%1" is the path of a file that is no codeplug at all
    QString FileOpenError;
    QString FileSaveError;
    QString SettingsSaveError;
    QString FileCreateError;    // no file was there, so none was kept
    QString IniTooLarge;        // "%1" is the path
    QString PartlyWritten;
    QString WriteCancelled;     // the user stopped a write part-way
    QString NothingWritten;     // the radio refused the first row
    // Why a save was refused: the target is no regular file (the "%2" of FileSaveError).
    QString NotRegularFile;
    // Why the port cannot be opened, shown below LPortError: "%1" is the device, "%2" the
    // system's reason.
    QString PortMissing;
    QString PortBusy;
    QString PortNoAccess;
    QString PortNotSerial;
    QString PortOtherError;
    // A port name that names no device: "%1" is the name.
    QString PortNameInvalid;
    QString PortNoDevice;
    // The port of a failed connection, below ComError: "%1" is the port and its device.
    QString LinkPort;
    // The port dialog's remark beside a port this user may not open.
    QString PortNoPermission;
    // A CSV file or pasted rows refused, shown above the list of faults: "%1" is the file's path.
    QString ImportRefused;
    QString PasteRefused;
    // Help that cannot be shown: "%1" is the file (for HelpMissing, where the guide belongs).
    QString HelpMissing;
    QString HelpNotOpened;
    // Print with no printer installed: the preview's PDF export is the way out.
    QString NoPrinter;
    // The question before a codeplug goes into a radio of another model: "%1" is the radio's
    // model, "%2" the codeplug's.
    QString ModforceModels;
    // A typed frequency beyond the model's limits was replaced: "%1" is the value typed, "%2" the
    // limit, "%3" the band edge that went in instead (MHz).
    QString FreqReplaced;
    // Typed text that names no tone: "%1" is the text.
    QString ErrTone;
    // The comparison of two codeplugs: an empty channel's value, the name of a message line ("%1"
    // is its number) and the word for two codeplugs without a difference.
    QString CompareEmpty;
    QString CompareMessageLine;
    QString CompareEqual;
    // A verify's differences: a row of the radio's memory by its address ("%1", hexadecimal), a
    // place whose bytes read back otherwise ("%1" is the place), and how many more there are.
    QString MemoryRow;
    QString VerifyOtherBytes;
    QString VerifyMore;
    // The end of a safe write: a radio not read or its backup not kept (nothing was written),
    // where the backup went ("%1" is its path), a read-back that found the radio holds what was
    // written, one that found differences (listed below it) and one that failed.
    QString RadioNotRead;
    QString BackupNotKept;
    QString BackupKept;
    QString WriteVerified;
    QString VerifyFailed;
    QString VerifyUnread;
    // The list of differences: the title of the column of a difference's name, the title of the
    // current codeplug's values, the other codeplug when it is a radio ("%1" is the port), the
    // heading above the list ("%1" names the other codeplug), the filter's label and how many
    // rows the filter lets through ("%1" of "%2").
    QString CompareField;
    QString CompareThis;
    QString CompareRadio;
    QString CompareHeading;
    QString CompareFilter;
    QString CompareCount;
    // The radios' backups: where they are kept ("%1" is the folder), that there are none yet,
    // the question before one is deleted and the failure of that ("%1" is the file's name, "%2"
    // the system's reason).
    QString BackupFolderNote;
    QString BackupNone;
    QString BackupDeleteAsk;
    QString BackupDeleteError;
    // The tool tip of a tone box: how to reach the tone picker.
    QString TonePickerHint;
    // The system's common reasons why a file was refused (the "%2" of the file messages).
    QString ReasonMissing;
    QString ReasonNoAccess;
    QString ReasonNoSpace;
    QString ReasonReadOnly;
    QString ReasonIsFolder;
    // The status bar after an export: "%1" is the file written.
    QString CsvExported;
    QString PdfExported;
    // The status bar while a frequency is typed: "%1" the model, "%2" and "%3" its lowest and
    // highest frequency, "%4" the band.
    QString FreqRange;
    // Set Value on the selected channels.
    QString SetValueNotOffset;
    QString SetValueOutside;
    QString SetValueNoChannel;
    QString SetValueDone;
    QString SetValueKept;
    // A device this user may not open, with what would help: "%1" is the device, "%2" the group
    // that may use it; for a device no group may use, "%2" its owner, "%3" its group, "%4" its mode.
    QString PortJoinGroup;
    QString PortLogInAgain;
    QString PortNoGroup;
    QString PortAccessRefused;  // owner, group and mode admit the user; something else refuses
    // The same, short, beside the port in the port dialog: "%1" is the group.
    QString PortJoinGroupRemark;
    QString PortLogInAgainRemark;
    QString PortNoGroupRemark;
    // Check Codeplug: the levels, the window's column titles, its summary ("%1" errors, "%2"
    // warnings, "%3" notes) and what it says of a codeplug without findings.
    QString CheckError;
    QString CheckWarning;
    QString CheckNote;
    QString CheckLevel;
    QString CheckPlace;
    QString CheckFinding;
    QString CheckSummary;
    QString CheckClean;
    // The findings. "%1" a column title (or a setting, a message line); "%2" its value. In
    // CheckModelLimits "%3" and "%4" are the model's lowest and highest frequency, in CheckBand
    // "%3" the band; CheckSameChannel's "%1" the channel it repeats; CheckDecodeOnly's and
    // CheckEncodeOnly's "%1" the tone; CheckTxOnRx's "%1" the TX frequency, "%2" the channel
    // receiving on it, "%3" the tone sent and "%4" the one that channel expects.
    QString CheckModelLimits;
    QString CheckBand;
    QString CheckNotHeld;
    QString CheckSameChannel;
    QString CheckWide;
    QString CheckDecodeOnly;
    QString CheckEncodeOnly;
    QString CheckDcs;
    QString CheckTxOnRx;
    QString CheckEmpty;
    // Above the list of errors of a write refused, and of the warnings of a write asked about.
    QString CheckNotWritten;
    QString CheckAskWrite;
    // A file of the common CSV layout: "%1" the file. The lines that cannot be carried follow the
    // first, then the question whose No imports nothing; the status bar says the second after an
    // import that dropped only names, comments or tuning steps.
    QString CommonImportLosses;
    QString CommonImportQuestion;
    QString CommonImportNoted;
    // The export file dialog's filter for the common layout.
    QString CommonCsvFilter;
};

struct TMessageKey {
    const char* Key;
    QString TLanguage::*Member;
    const char* Default;  // UTF-8
};
// The keys of section "Language", in file order.
extern const std::array<TMessageKey, 116> MessageKeys;

// Every member at its built-in default.
void SetBuiltInMessages(TLanguage& language);

// The message table of the program, in the language in force.
TLanguage& theLanguage();
