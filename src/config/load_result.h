#pragma once
// What loading the configuration file came to. Loading never stops the program: a failure is
// this value, so that the caller can first give the terminal back and then report it.

#include <string>
#include <string_view>
#include <system_error>

#include "safefile/file_identity.h"

enum class TLoadStatus {
    Opened,             // the file was read
    CreatedEmpty,       // there was no file: an empty one was made, the defaults stand
    CannotOpenOrCreate, // Error says why (ENOENT or ENOTDIR: the directory does not exist)
    CannotOpen,         // inspecting only: the file could not be opened, nothing was created
    ReadFailed,         // a read failed; the file is unchanged
    CloseFailed,        // closing the file failed
};

struct TLoadResult {
    TLoadStatus Status = TLoadStatus::Opened;
    std::error_code Error; // why it failed; empty otherwise
    // The file that was read or created, or that there was none, for saving it again.
    TFileIdentity Identity;

    // Whether the record holds what the file gave (or the defaults for a file just created).
    bool Loaded() const {
        return Status == TLoadStatus::Opened || Status == TLoadStatus::CreatedEmpty;
    }
    // The operation that failed, for a message: "open or create", "open", "read" or "close".
    std::string_view Operation() const;
    // The reason for a failure: Error's message ("No such file or directory", "Not a regular
    // file").
    std::string Reason() const;
};
