#pragma once
// The file a save finds at the name it writes to, opened once: whether it is the file that was
// loaded, and unchanged, its bytes, its inode flags, its extended attributes (the ACL among
// them) and, for the backup, its copy all come from this one descriptor, so that another file
// renamed in at the name meanwhile gives the save nothing of its own.

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>

#include "posix/file_descriptor.h"

class TOldFile {
public:
    TOldFile() = default;

    // Opens what the name Name in the open directory Dir holds, as File, never following a link
    // there. A regular file is opened for reading, or where the user may not read it with
    // O_PATH, which reaches its status and attributes; anything else (a link, a FIFO, a device)
    // is never opened and known by its status alone. A name that holds nothing gives an empty
    // File. The error of a name that cannot be examined or opened.
    static std::error_code Open(int Dir, const std::string &Name, TOldFile &File);

    // Whether the name held anything.
    bool Exists() const { return Exists_; }
    // Its own status (of a link itself where the name holds one), from the descriptor when open.
    const struct stat &Status() const { return Status_; }
    // Whether the name holds a regular file, open here.
    bool Regular() const { return static_cast<bool>(Fd_); }
    // The descriptor of a regular file, or -1.
    int Get() const { return Fd_.Get(); }
    // Whether it is open for reading; otherwise (a regular file) with O_PATH.
    bool Readable() const { return Regular() && !Unreadable_; }
    // A path that leads to this very file, not to whatever its name holds now, for the calls that
    // take no O_PATH descriptor: "/proc/self/fd/N".
    std::string Path() const;

    // Why a regular file was not opened for reading (EACCES), empty when it was.
    const std::error_code &Unreadable() const { return Unreadable_; }

    // Reads up to Size bytes from its start into Bytes; the error of a failed read, or why it
    // cannot be read.
    std::error_code Read(std::string &Bytes, std::size_t Size) const;
    // Whether it holds exactly Bytes (false when it cannot be read). Reads at most one byte more.
    bool HoldsExactly(std::string_view Bytes) const;

private:
    TFileDescriptor Fd_;
    struct stat Status_ {};
    bool Exists_ = false;
    std::error_code Unreadable_;
};
