#pragma once
// What saving the configuration file came to, for the caller to show. Saving never stops the
// program and never leaves the file damaged: when Saved is false, the file on disk is as it was.

#include <string>
#include <string_view>
#include <system_error>

#include "posix/file_error.h"
#include "safefile/file_identity.h"

enum class TSaveMethod {
    // A complete new file was written beside the old one, flushed to disk and renamed over it:
    // at every moment the file holds either all the old bytes or all the new ones.
    Replaced,
    // The file has several hard links, its directory takes no new file, a new file could not
    // be given its owner and group (another user's file, or a group the user is not in), or no
    // rename can replace its name (a file mounted there, or on another file system): its own
    // bytes were overwritten. Space is reserved before the first byte is written, so a full
    // disk or a file size limit fails before anything changes, and a write that fails later is
    // undone with the old bytes; only a crash in the middle can leave a mixture.
    InPlace,
    // The file already held exactly the new bytes: nothing was written and no backup made, so
    // the file keeps its inode, its times and the backup of the save before.
    Unchanged,
};

// What the save does when the file on disk is no longer the one that was loaded.
enum class TIfChanged {
    Refuse,    // nothing is written: the result says how the file changed
    Overwrite, // the new contents are saved all the same, as a new regular file where the name
               // now holds another file, a link or a device (which is never written through)
};

struct TSaveResult {
    bool Saved = false;
    TSaveMethod Method = TSaveMethod::Replaced;
    std::error_code Error;      // why it was not saved; empty for a change
    std::string_view Operation; // what failed, e.g. "write", for a message; empty when saved
    // Not None when nothing was saved because another program changed the file (TIfChanged).
    TFileChange Change = TFileChange::None;

    explicit operator bool() const { return Saved; }
    // The reason when not saved: Error's message, or "Changed by another program".
    std::string Reason() const;
};
