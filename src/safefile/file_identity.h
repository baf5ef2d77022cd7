#pragma once
// What a save needs to know of the file as it was loaded, to tell whether the file on disk is
// still that file, unchanged, when it is saved.

#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <system_error>
#include <time.h>

#include "safefile/old_file.h"

// Files up to this size are kept whole, so that a change that left the size and the
// modification time as they were (a coarse clock, a rewrite in place) is still seen.
constexpr off_t MaxKeptBytes = off_t{64} * 1024;

struct TFileIdentity {
    // Where the file was found: the typed name after following the links that were there, so
    // that saving writes to the file that was loaded and follows no link planted since.
    std::string Target;
    bool Existed = false; // false: no file had that name when it was loaded
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Modified{};
    mode_t Mode = 0;
    uid_t Owner = 0;
    gid_t Group = 0;
    bool BytesKept = false;
    std::string Bytes; // the whole contents, when BytesKept
    // The folder that held the file, by its identity, so that a save tells another folder put
    // at its path since (a folder on the way renamed, or replaced by a link) from the one the
    // file was loaded from. Device and inode are 0 when no folder at the path held the file
    // at loading; none then matches.
    bool FolderKnown = false;
    dev_t FolderDevice = 0;
    ino_t FolderInode = 0;
    // Its birth time where the file system keeps one (0 otherwise): a folder removed and made
    // anew may be given the same inode number.
    timespec FolderBorn{};
    // Reached through a link at Target that the system follows to a file without a name of its
    // own in any folder the save could pin (a deleted file, /proc/self/fd/N): there is no name
    // to save it to, and the link is never replaced.
    bool Unnamed = false;
};

// How the name that was loaded stands now.
enum class TFileChange {
    None,     // the same file, unchanged (or gone since: nothing of another program's is lost)
    Changed,  // other contents, size or modification time, or another regular file
    Replaced, // a link, a device or anything but a regular file
    Created,  // a file exists where none did
};

// Whether Now, a name's status, is the file that was loaded as Loaded.
bool IsLoadedFile(const TFileIdentity &Loaded, const struct stat &Now);

// How a message says it: "changed", "replaced" or "created" (by another program).
const char *ChangedHow(TFileChange Change);

// The identity of the file whose status is Info, without its bytes (a file the user may not
// read is known by its status alone).
TFileIdentity StatusIdentity(const struct stat &Info, const std::string &Target);
// The identity of the regular file open as Fd, of status Info, found at Target, with the folder
// that holds it there; the error of a failed read of its bytes or look at the folder.
std::error_code IdentityOf(int Fd, const struct stat &Info, const std::string &Target,
                           TFileIdentity &Identity);
// The identity of "no file" at Target.
TFileIdentity MissingFileAt(const std::string &Target);

// Whether the open directory Dir is the folder the file was loaded from (or the folder was not
// known), in Same; the error of a folder that cannot be examined.
std::error_code IsLoadedFolder(const TFileIdentity &Loaded, int Dir, bool &Same);

// Compares what the name holds now, opened as Now, with Loaded: its status, and where the bytes
// were kept, its bytes, read from Now's descriptor. The error of a failure to read them.
std::error_code ChangeSince(const TFileIdentity &Loaded, const TOldFile &Now, TFileChange &Change);
