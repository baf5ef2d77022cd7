#pragma once
// Reads an `strace -f -y -ttt -e trace=write,writev` log and counts the write system calls that
// went to the terminal within a window of wall-clock time.

#include <string>
#include <vector>

struct TTraceWrite {
    double Time = 0; // CLOCK_REALTIME seconds
    long Bytes = 0;
};

// The writes to a /dev/pts or /dev/tty descriptor, in order.
std::vector<TTraceWrite> ReadTerminalWrites(const std::string &LogPath);

struct TWindowCount {
    int Writes = 0;
    long Bytes = 0;
};

TWindowCount CountWrites(const std::vector<TTraceWrite> &Writes, double From, double To);
