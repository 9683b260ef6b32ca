#pragma once
// The radio commands of the command-line companion: ports, read and write.

#include "cli/CliCommand.h"
#include "radio/ComPorts.h"
#include "radio/RadioLink.h"

// The exit code of a transfer that ended so.
int ExitCodeOf(TTransferOutcome outcome);
// The port of --port: a value with a slash is a device path, anything else a port name such as
// COM3.
TLinkPort PortArgument(const QString& port);
// Runs the transfer of the link unattended, with its progress on standard error ("reading 10%").
TTransferOutcome RunTransfer(TRadioLink& link, bool force, const char* activity);

extern const TCliCommand PortsCommand;
extern const TCliCommand ReadCommand;
extern const TCliCommand WriteCommand;
