#include "safefile/backup_copy.h"

#include <array>
#include <cerrno>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "posix/file_descriptor.h"
#include "posix/file_error.h"
#include "safefile/extended_attributes.h"
#include "safefile/regular_file.h"
#include "safefile/temporary_file.h"

namespace {

constexpr std::string_view Suffix = "~";

// Copies the whole of the regular file From, from its start, into To.
std::error_code CopyBytes(int From, int To) {
    std::array<char, std::size_t{64} * 1024> Buffer;
    for (off_t Offset = 0;;) {
        const auto Got = ::pread(From, Buffer.data(), Buffer.size(), Offset);
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got < 0)
            return LastError();
        if (Got == 0)
            return {};
        if (const auto Why = WriteAll(
                To, std::string_view(Buffer.data(), static_cast<std::size_t>(Got)), Offset))
            return Why;
        Offset += Got;
    }
}

// The copy as its user's alone: no ACL (the folder's default one, say, which it inherited) and
// no permission bits for others, never more than the file's own.
std::error_code OwnerOnly(int Copy, const struct stat &File) {
    if (::fremovexattr(Copy, "system.posix_acl_access") != 0 && errno != ENODATA &&
        errno != EOPNOTSUPP)
        return LastError();
    return ::fchmod(Copy, File.st_mode & 0700) == 0 ? std::error_code() : LastError();
}

// Gives the copy the file's owner, group, permission bits and extended attributes (its ACL,
// labels, user attributes) as a save gives them to the new file; where the process may not give
// it all of them (another owner or group, attributes it cannot read or set), the copy is the
// user's alone: never more open than the file.
std::error_code KeepAccess(int Copy, const TOldFile &File) {
    const struct stat &Info = File.Status();
    if (::fchown(Copy, Info.st_uid, Info.st_gid) != 0) {
        if (errno != EPERM)
            return LastError();
        return OwnerOnly(Copy, Info);
    }
    if (::fchmod(Copy, Info.st_mode & 07777) != 0)
        return LastError();
    return CopyExtendedAttributes(File, Copy) ? OwnerOnly(Copy, Info) : std::error_code();
}

// Whether the backup's name is a link that leads to the file itself, as when that link is the
// name the file was opened by (DOOR.CFG~ leading to DOOR.CFG): the backup would replace it.
bool NameLeadsToFile(int Dir, const std::string &Name, const struct stat &File) {
    struct stat Named {};
    struct stat Followed {};
    return ::fstatat(Dir, Name.c_str(), &Named, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISLNK(Named.st_mode) && ::fstatat(Dir, Name.c_str(), &Followed, 0) == 0 &&
           Followed.st_dev == File.st_dev && Followed.st_ino == File.st_ino;
}

} // namespace

std::string BackupName(const std::string &Name) {
    return Name + std::string(Suffix);
}

std::error_code KeepBackupCopy(const TFileLocation &At, const TOldFile &File) {
    if (!File.Regular())
        return {};
    if (!File.Readable())
        return File.Unreadable();
    const struct stat &Info = File.Status();
    const std::string Name = BackupName(At.Name());
    if (NameLeadsToFile(At.Dir(), Name, Info))
        return TFileError::BackupNameLeadsToFile;
    for (const bool Unnamed : {true, false}) {
        TTemporaryFile Copy;
        if (const auto Why = TTemporaryFile::Create(At.Dir(), Name, Unnamed, Copy))
            return Why;
        if (const auto Why = CopyBytes(File.Get(), Copy.Get()))
            return Why;
        if (const auto Why = KeepAccess(Copy.Get(), File))
            return Why;
        const timespec Times[2] = {Info.st_atim, Info.st_mtim};
        if (::futimens(Copy.Get(), Times) != 0 || ::fsync(Copy.Get()) != 0)
            return LastError();
        if (const auto Why = Copy.GiveName()) {
            if (Unnamed)
                continue; // an unnamed file that cannot be named here: again with a name
            return Why;
        }
        if (const auto Why = Copy.Close())
            return Why;
        if (const auto Why = Copy.Replace())
            return Why;
        // The backup's name before the save's rename: a directory opened only to reach its
        // files (O_PATH) cannot be flushed, and the save's own flush follows.
        (void)::fsync(At.Dir());
        return {};
    }
    return SystemError(EOPNOTSUPP);
}
