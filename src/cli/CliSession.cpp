/*
 * Prepares the process for commands run without a window. StartCliSession builds the data module
 * from the startup file locations, then fills the shared language table with English texts. Last
 * it installs a presenter that writes every message to standard error and answers every question
 * by UnattendedAnswer, without waiting for anyone.
 */
#include "cli/CliSession.h"

#include "app/Startup.h"
#include "cli/CliCommand.h"
#include "messages/MessageTable.h"
#include "messages/MsgBox.h"

namespace {

// Nobody is there to answer: every message is reported, every question gets the answer that
// changes nothing.
class TCliPresenter final : public TMsgPresenter {
public:
    // The title is dropped: only the text goes to standard error, and the answer depends on the
    // kind of message alone.
    int Present(const QString&, const QString& text, int kind) override
    {
        ReportError(text);
        return UnattendedAnswer(kind);
    }
};

// Has static storage, so the pointer handed to SetMsgPresenter stays valid for the rest of the
// program.
TCliPresenter cliPresenter;

// Each text is assigned one by one, so a field not named here keeps whatever it held before. The
// placeholders %1, %2 and so on are filled later by QString::arg; where one number appears twice,
// a single arg call fills both places.
void SetEnglishMessages(TLanguage& language)
{
    language.Confirmation = QStringLiteral("Confirmation");
    language.ExitProgram = QStringLiteral("Exit the program?");
    language.SaveProgram = QStringLiteral("Save the data?");
    language.Channel = QStringLiteral("Channel");
    language.Info = QStringLiteral("Information");
    language.OutRange = QStringLiteral("The frequency is outside the band!");
    language.Caution = QStringLiteral("Caution");
    language.FChBigT = QStringLiteral("The start channel must be below the end channel!");
    // Close reads Off and Open reads On.
    language.Close = QStringLiteral("Off");
    language.Open = QStringLiteral("On");
    language.ComError = QStringLiteral("Check all connections and the port settings!");
    language.ModError = QStringLiteral("Wrong model: this program does not know the model.");
    language.ClearData = QStringLiteral("Clear the data?");
    language.Modforce = QStringLiteral("Force overwriting?");
    // %1 is the radio's model, %2 the codeplug's.
    language.ModforceModels = QStringLiteral("The radio is a %1; this codeplug is for a %2. Force overwriting?");
    language.All = QStringLiteral("All");
    language.ErrRange = QStringLiteral("Frequency error!");
    language.ModelType = QStringLiteral("Model");
    language.Frequency = QStringLiteral("Frequency");
    language.ReadOk = QStringLiteral("Read complete!");
    language.WriteOk = QStringLiteral("Write complete!");
    language.LPortError = QStringLiteral("The port cannot be opened!");
    // The file messages take the file name in %1; FileOpenError, FileSaveError and FileCreateError
    // take a reason in %2.
    language.FileDamaged = QStringLiteral("The file %1 is damaged or incomplete; nothing was changed.");
    language.NotCodeplug = QStringLiteral("The file %1 is not a codeplug of this program; nothing was changed.");
    language.FileOpenError = QStringLiteral("Cannot open the file %1: %2");
    language.FileSaveError = QStringLiteral("Cannot save the file %1: %2. The previous file is unchanged.");
    language.SettingsSaveError = QStringLiteral("Cannot save the settings: %1");
    language.FileCreateError = QStringLiteral("Cannot create the file %1: %2");
    language.IniTooLarge = QStringLiteral("The file %1 is larger than 1 MiB and was not read.");
    // These three texts tell how much of the radio a stopped, cancelled or refused write has
    // changed: part of the codeplug, or nothing.
    language.PartlyWritten = QStringLiteral("The write stopped part-way: the radio now holds a "
                                            "partly written codeplug. Check the connection and "
                                            "write it again.");
    language.WriteCancelled = QStringLiteral("Writing was cancelled: the radio now holds a partly written "
                                             "codeplug. Write it again before the radio is used.");
    language.NothingWritten = QStringLiteral("The radio refused the first row: nothing was written, and "
                                             "the radio still holds its previous codeplug.");
    // The Reason texts and NotRegularFile start in lower case and end without a full stop, as
    // parts of a longer sentence.
    language.NotRegularFile = QStringLiteral("it is a device, a pipe or a folder, not a regular file");
    language.ReasonMissing = QStringLiteral("the file or its folder does not exist");
    language.ReasonNoAccess = QStringLiteral("you have no permission for it");
    language.ReasonNoSpace = QStringLiteral("the disk is full");
    language.ReasonReadOnly = QStringLiteral("the disk is read-only");
    language.ReasonIsFolder = QStringLiteral("it is a folder");
    // The port messages name the device in %1; PortOtherError adds a reason in %2.
    language.PortMissing = QStringLiteral("The device %1 does not exist. Check that the programming cable is plugged in.");
    language.PortBusy = QStringLiteral("The device %1 is in use by another program. Close that program and try again.");
    language.PortNoAccess = QStringLiteral("You have no permission to use the device %1.");
    language.PortNotSerial = QStringLiteral("The device %1 is not a serial port.");
    language.PortOtherError = QStringLiteral("The device %1 cannot be opened: %2");
    // PortNameInvalid and PortNoDevice describe the COM naming; PortNoDevice points to the [Ports]
    // section of SysInfo.Ini for other numbers.
    language.PortNameInvalid = QStringLiteral("\"%1\" is no port name: a port is named COM and its number, for example COM1.");
    language.PortNoDevice = QStringLiteral("No device belongs to %1: COM1 to COM192 name the serial devices, other numbers need an entry in section [Ports] of SysInfo.Ini.");
    language.LinkPort = QStringLiteral("Port: %1");
    language.PortNoPermission = QStringLiteral("no permission");
    language.CompareEmpty = QStringLiteral("empty");
    language.CompareMessageLine = QStringLiteral("Message line %1");
    language.CompareEqual = QStringLiteral("No differences.");
    // %1 stands after 0x, so the row number is expected in hexadecimal.
    language.MemoryRow = QStringLiteral("Row 0x%1");
    language.VerifyOtherBytes = QStringLiteral("%1: the radio holds other bytes than were written");
    // %2 appears twice, so one arg call puts the group into both the sentence and the example
    // command; $USER stays as it is, since arg replaces only %n markers.
    language.PortJoinGroup = QStringLiteral("You have no permission to use the device %1. The group %2 may use it: add your user to that group (for example: sudo usermod -aG %2 $USER), then log out and log in again.");
    language.PortLogInAgain = QStringLiteral("You cannot use the device %1 yet: your user is in the group %2, but this session began before it was added. Log out and log in again.");
    // Four placeholders: device, owner, group and mode, in that order.
    language.PortNoGroup = QStringLiteral("The device %1 admits no group you could join (owner %2, group %3, mode %4). A udev rule must give it a group such as dialout and the mode 0660; the guide shows one.");
    language.PortAccessRefused = QStringLiteral("You have no permission to use the device %1, although its owner, group and mode admit you: an access control list or a security policy refuses it.");
    // The Remark texts are short forms of PortJoinGroup, PortLogInAgain and PortNoGroup.
    language.PortJoinGroupRemark = QStringLiteral("no permission: join the group %1");
    language.PortLogInAgainRemark = QStringLiteral("no permission: log out and in again");
    language.PortNoGroupRemark = QStringLiteral("no permission: the device needs a udev rule");
    language.CheckError = QStringLiteral("Error");
    language.CheckWarning = QStringLiteral("Warning");
    language.CheckNote = QStringLiteral("Note");
    language.CheckLevel = QStringLiteral("Level");
    language.CheckPlace = QStringLiteral("Place");
    language.CheckFinding = QStringLiteral("Finding");
    // CheckSummary takes the counts of errors, warnings and notes in that order.
    language.CheckSummary = QStringLiteral("%1 error(s), %2 warning(s), %3 note(s).");
    language.CheckClean = QStringLiteral("Nothing found: the codeplug is ready to be written.");
    // %2 is a frequency in MHz; %3 and %4 are the model's lower and upper limits.
    language.CheckModelLimits = QStringLiteral("%1 %2 MHz is outside the model's limits, %3 to %4 MHz.");
    language.CheckBand = QStringLiteral("%1 %2 MHz is outside the band %3.");
    language.CheckNotHeld = QStringLiteral("%1 is %2, a value no radio holds.");
    language.CheckSameChannel = QStringLiteral("The same as channel %1.");
    language.CheckWide = QStringLiteral("Wide, while the settings allow narrowband (12.5 kHz) channels only.");
    language.CheckDecodeOnly = QStringLiteral("A decode tone (%1) but no encode tone.");
    language.CheckEncodeOnly = QStringLiteral("An encode tone (%1) but no decode tone.");
    language.CheckDcs = QStringLiteral("%1 %2 is not a standard DCS code.");
    // %2 appears twice and one arg call fills both with the other channel's number; %3 is the tone
    // sent, %4 the tone expected.
    language.CheckTxOnRx = QStringLiteral("Transmits on %1 MHz, where channel %2 receives, with another tone (sends %3, channel %2 expects %4).");
    language.CheckEmpty = QStringLiteral("Empty between programmed channels.");
    // CheckNotWritten ends with a colon, for the errors that follow; CheckAskWrite is the question
    // for warnings without errors.
    language.CheckNotWritten = QStringLiteral("The codeplug has errors and is not written:");
    language.CheckAskWrite = QStringLiteral("The check found these warnings. Write the codeplug all the same?");
}

} // namespace

void StartCliSession()
{
    DataModuleCreate(StartupFileLocations());
    // After DataModuleCreate, so these English texts replace any that were set while it ran.
    SetEnglishMessages(theLanguage());
    // Installed last; from here on every message goes to standard error.
    SetMsgPresenter(&cliPresenter);
}
