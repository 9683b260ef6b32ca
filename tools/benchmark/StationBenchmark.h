#pragma once
// The station under load: for 1, 2, 4 and 8 ports, each with a bench of paced virtual radios that
// swap themselves once written and read back, the station runs for a fixed time, and its radios
// per hour are set beside those of as many single ports.

#include <QString>

// Prints the figures; 0 when every run went through, 1 when a radio failed, 2 when the benches
// did not start.
int RunStationBenchmark(const QString& radioProgram, int seconds, int benchPauseMs);
