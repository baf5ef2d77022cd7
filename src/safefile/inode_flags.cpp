#include "safefile/inode_flags.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include "posix/file_descriptor.h"
#include "posix/file_error.h"

namespace {

// The flags that describe how the file is kept, which its owner may set on a new file of its
// own: secure deletion, undelete, compression and no compression, synchronous updates, no
// dump, no access times, data journalling, no tail merging, no copy on write. Append-only and
// immutable are not among them: a file that has them is never replaced.
constexpr int CarriedFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_NOCOMP_FL | FS_SYNC_FL |
                             FS_NODUMP_FL | FS_NOATIME_FL | FS_JOURNAL_DATA_FL | FS_NOTAIL_FL |
                             FS_NOCOW_FL;

// A file system that keeps no inode flags says so in one of these ways.
bool KeepsNoFlags(int Error) {
    return Error == ENOTTY || Error == EOPNOTSUPP || Error == EINVAL || Error == ENOSYS;
}

std::error_code FlagsOf(int Fd, int &Flags) {
    Flags = 0;
    return ::ioctl(Fd, FS_IOC_GETFLAGS, &Flags) == 0 ? std::error_code() : LastError();
}

} // namespace

std::error_code CopyInodeFlags(const TOldFile &From, int To) {
    // The flags are read through a descriptor open for reading or writing: one the user may
    // write but not read (open with O_PATH) is opened again for writing, which changes nothing,
    // through the path that leads to that very file, never by its name.
    TFileDescriptor Reopened;
    if (!From.Readable()) {
        Reopened = TFileDescriptor(
            ::open(From.Path().c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!Reopened)
            return LastError();
    }
    int Had = 0;
    if (const auto Error = FlagsOf(From.Readable() ? From.Get() : Reopened.Get(), Had))
        return KeepsNoFlags(Error.value()) ? std::error_code() : Error;
    int Has = 0;
    if (const auto Error = FlagsOf(To, Has))
        return Error;
    // The new file may have inherited flags of its folder that the old one did not have.
    int Wanted = (Has & ~CarriedFlags) | (Had & CarriedFlags);
    if (Wanted == Has)
        return {};
    if (::ioctl(To, FS_IOC_SETFLAGS, &Wanted) != 0)
        return LastError();
    // Some file systems take a flag they do not keep.
    if (const auto Error = FlagsOf(To, Has))
        return Error;
    return (Has & CarriedFlags) == (Had & CarriedFlags) ? std::error_code()
                                                        : SystemError(EOPNOTSUPP);
}

std::error_code FlagsForbidWriting(const struct statx &Info) {
    constexpr auto Forbidding = STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE;
    return (Info.stx_attributes & Info.stx_attributes_mask & Forbidding) != 0 ? SystemError(EPERM)
                                                                              : std::error_code();
}
