#pragma once
// The advisory lock that makes saves in one directory take turns.
//
// The lock is taken on the directory itself, with flock: the directory stays the same object
// while each save renames a new file over the old one (a lock on the file would be left behind
// on the replaced file), it exists before the file does, and locking it leaves no lock file
// beside the configuration file.

#include <chrono>

enum class TLockOutcome {
    Held,        // this process alone saves in the directory until the location is closed
    Unavailable, // the directory cannot be locked here (no read access, or a file system
                 // without locks): the save goes on without the lock
    TimedOut,    // another process kept the lock for the whole timeout
};

// Takes the exclusive lock on the open directory Dir, trying again until Timeout has passed.
TLockOutcome LockDirectory(int Dir, std::chrono::milliseconds Timeout);
