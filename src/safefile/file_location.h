#pragma once
// Where the configuration file lives: the directory that holds it, open, and the file's own
// name in it. Every later step (reading, checking, locking, writing, renaming, flushing) works
// relative to that one open directory, so that a name that can be opened can also be saved,
// however close its path comes to the system's limit, and so that the file's last name is never
// followed to wherever a link planted meanwhile would lead.

#include <chrono>
#include <string>
#include <string_view>
#include <system_error>

#include "posix/file_descriptor.h"
#include "safefile/directory_lock.h"

// Path with every symbolic link at its end followed into Target, as opening it would follow
// them (the last name may not exist yet). The error of a loop, a link that cannot be read, or
// one that the system does not let this process follow (fs.protected_symlinks), as opening
// Path would give it.
std::error_code FollowLinks(std::string Path, std::string &Target);

// How long a save waits for another save in the same directory to end.
constexpr std::chrono::milliseconds SaveLockTimeout{5000};

class TFileLocation {
public:
    TFileLocation() = default;

    // Follows the symbolic links at the end of Path, as opening it would, and opens the
    // directory that holds the file they lead to (the file itself may not exist), as Location.
    // On a failure Location is empty and the error says why.
    static std::error_code Resolve(std::string_view Path, TFileLocation &Location);
    // Opens the directory of Target, whose last part is the file's own name as it stands: a
    // link there is never followed.
    static std::error_code OfTarget(std::string_view Target, TFileLocation &Location);

    explicit operator bool() const { return static_cast<bool>(Directory); }
    int Dir() const { return Directory.Get(); }
    // The file's name in the directory.
    const std::string &Name() const { return Name_; }
    // The path of the file after the links were followed: the directory's path and the name.
    const std::string &Target() const { return Target_; }

    // Takes the exclusive lock on the directory that every save of ours takes, waiting for
    // another holder at most Timeout. The lock ends with the location.
    TLockOutcome Lock(std::chrono::milliseconds Timeout = SaveLockTimeout);
    bool Locked() const { return Locked_; }

private:
    TFileDescriptor Directory;
    std::string Target_;
    std::string Name_;
    bool Readable_ = false; // opened for reading, and so can be locked and listed
    bool Locked_ = false;
};
