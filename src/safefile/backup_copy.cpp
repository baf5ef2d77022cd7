#include "safefile/backup_copy.h"

#include <array>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "posix/file_descriptor.h"
#include "posix/file_error.h"
#include "safefile/regular_file.h"
#include "safefile/temporary_file.h"

namespace {

constexpr std::string_view Suffix = "~";

// Copies the whole of the regular file From, from its start, into To.
std::error_code CopyBytes(int From, int To) {
    std::array<char, 64 * 1024> Buffer;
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

// Gives the copy the file's owner, group and permission bits, or, where the process may not give
// it that owner or group, the permission bits of the user alone: never more than the file's.
std::error_code KeepOwnership(int Copy, const struct stat &File) {
    mode_t Mode = File.st_mode & 07777;
    if (::fchown(Copy, File.st_uid, File.st_gid) != 0) {
        if (errno != EPERM)
            return LastError();
        Mode &= 0700;
    }
    return ::fchmod(Copy, Mode) == 0 ? std::error_code() : LastError();
}

} // namespace

std::string BackupName(const std::string &Name) {
    return Name + std::string(Suffix);
}

std::error_code KeepBackupCopy(const TFileLocation &At) {
    TFileDescriptor File;
    struct stat Info {};
    if (const auto Why = OpenRegularFile(At.Dir(), At.Name(), File, Info)) {
        const bool NothingToKeep = Why == std::errc::no_such_file_or_directory ||
                                   Why == std::errc::too_many_symbolic_link_levels ||
                                   Why == TFileError::NotARegularFile;
        return NothingToKeep ? std::error_code() : Why;
    }
    const std::string Name = BackupName(At.Name());
    if (At.Locked())
        RemoveStaleTemporaries(At.Dir(), Name);
    for (const bool Unnamed : {true, false}) {
        TTemporaryFile Copy;
        if (const auto Why = TTemporaryFile::Create(At.Dir(), Name, Unnamed, Copy))
            return Why;
        if (const auto Why = CopyBytes(File.Get(), Copy.Get()))
            return Why;
        if (const auto Why = KeepOwnership(Copy.Get(), Info))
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
