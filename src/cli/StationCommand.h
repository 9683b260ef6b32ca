#pragma once
// k640-cli station: a production station on one or more ports (src/station/), run until its count
// is reached or a stop signal.

#include "cli/CliCommand.h"

extern const TCliCommand StationCommand;
