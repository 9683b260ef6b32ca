#pragma once
// `k640-cli diff A B`: what differs between two codeplugs, each a .dat file, a JSON document as
// `dump` prints it, or the radio on a port.

#include "cli/CliCommand.h"

extern const TCliCommand DiffCommand;
