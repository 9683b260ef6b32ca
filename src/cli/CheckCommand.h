#pragma once
// k640-cli check, and the same check run by write and station before any port is opened: errors
// refuse the codeplug, warnings are told on standard error and the write goes on, since the
// command line asks nothing.

#include "cli/CliCommand.h"

struct TCodeplug;

extern const TCliCommand CheckCommand;

// Checks the codeplug read from path with the rules of the settings: each error and warning on
// standard error; ExitBadInput when there is an error, else ExitDone.
int CheckBeforeWrite(const TCodeplug& codeplug, const QString& path);
