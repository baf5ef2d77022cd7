#pragma once
// What saving the configuration file came to, for the caller to show. Saving never stops the
// program and never leaves the file damaged: when Saved is false, the file on disk is as it was.

#include <string>
#include <string_view>

enum class TSaveMethod {
    // A complete new file was written beside the old one, flushed to disk and renamed over it:
    // at every moment the file holds either all the old bytes or all the new ones.
    Replaced,
    // The file has several hard links, is not a regular file, its directory takes no new file,
    // or a new file could not be given its owner and group (another user's file, or a group
    // the user is not in): its own bytes were overwritten. Space is reserved before the first byte
    // is written,
    // so a full disk or a file size limit fails before anything changes, and a write that fails
    // later is undone with the old bytes; only a crash in the middle can leave a mixture.
    InPlace,
};

struct TSaveResult {
    bool Saved = false;
    TSaveMethod Method = TSaveMethod::Replaced;
    int Error = 0;              // the system's error number when not saved
    std::string_view Operation; // what failed, e.g. "write", for a message; empty when saved

    explicit operator bool() const { return Saved; }
    // The system's reason when not saved (strerror of Error).
    std::string Reason() const;
};
