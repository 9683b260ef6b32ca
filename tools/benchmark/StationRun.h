#pragma once
// A station run for the benchmark: N paced virtual radios that swap themselves after each write
// and read-back, written by one station for a fixed time.

#include <QString>

struct TStationFigures {
    int Ports = 0;
    int Passed = 0;
    int Failed = 0;
    double RadiosPerHour = 0;      // from the first to the last radio's end on each port
    double LongestStallMs = 0;
    double CpuMsPerRadio = 0;      // this process's user and system time
    double LongestDetectionMs = 0;  // from a radio plugged in to its first row written
    double MeanDetectionMs = 0;
    bool EachWrittenOnce = true;   // by the radios' own counts
};

// Runs the station for the seconds given; the radios are unplugged for pauseMs between two.
TStationFigures RunStation(const QString& radioProgram, int ports, int seconds, int pauseMs);
