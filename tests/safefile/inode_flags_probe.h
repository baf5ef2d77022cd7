#pragma once
// The inode flags (those chattr sets) of a file or folder, as the tests of saving set and read
// them.

#include <fcntl.h>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>

#include "posix/file_descriptor.h"

// The inode flags of the file or folder at Path, 0 where it has none to give.
inline int FlagsOf(const std::string &Path) {
    const TFileDescriptor Fd(::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    int Flags = 0;
    if (!Fd || ::ioctl(Fd.Get(), FS_IOC_GETFLAGS, &Flags) != 0)
        Flags = 0;
    return Flags;
}

// Whether the file system took Flags on the file or folder at Path, beside the flags it had.
inline bool AddFlags(const std::string &Path, int Flags) {
    const TFileDescriptor Fd(::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    int Now = 0;
    return Fd && ::ioctl(Fd.Get(), FS_IOC_GETFLAGS, &Now) == 0 &&
           (Now |= Flags, ::ioctl(Fd.Get(), FS_IOC_SETFLAGS, &Now) == 0) &&
           (FlagsOf(Path) & Flags) == Flags;
}
