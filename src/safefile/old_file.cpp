#include "safefile/old_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "posix/file_error.h"
#include "safefile/regular_file.h"

namespace {

// A link and a regular file may take turns at the name while it is looked at and opened.
constexpr int OpenTries = 3;

constexpr int OpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

} // namespace

std::error_code TOldFile::Open(int Dir, const std::string &Name, TOldFile &File) {
    File = {};
    for (int Try = 0; Try < OpenTries; ++Try) {
        TOldFile Found;
        // Looked at before it is opened: a device is not opened (the open of some, a tape or a
        // watchdog, acts), unless it is put at the name in the moment between.
        if (::fstatat(Dir, Name.c_str(), &Found.Status_, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? std::error_code() : LastError();
        Found.Exists_ = true;
        if (!S_ISREG(Found.Status_.st_mode)) {
            File = std::move(Found);
            return {};
        }
        Found.Fd_ = TFileDescriptor(::openat(Dir, Name.c_str(), O_RDONLY | OpenFlags));
        if (!Found.Fd_ && errno == EACCES) {
            Found.Unreadable_ = LastError();
            Found.Fd_ = TFileDescriptor(::openat(Dir, Name.c_str(), O_PATH | OpenFlags));
        }
        if (!Found.Fd_ && (errno == ELOOP || errno == ENOENT))
            continue; // a link put at the name, or the file gone, since the look: again
        if (!Found.Fd_)
            return LastError();
        // The descriptor's status is the file's from now on, whatever the name holds.
        if (::fstat(Found.Fd_.Get(), &Found.Status_) != 0)
            return LastError();
        // A FIFO or a device put at the name since the look (it was opened without waiting):
        // known by its status alone.
        if (!S_ISREG(Found.Status_.st_mode)) {
            Found.Fd_ = {};
            Found.Unreadable_ = {};
        }
        File = std::move(Found);
        return {};
    }
    return SystemError(ELOOP);
}

std::string TOldFile::Path() const {
    return "/proc/self/fd/" + std::to_string(Fd_.Get());
}

std::error_code TOldFile::Read(std::string &Bytes, std::size_t Size) const {
    Bytes.clear();
    if (Unreadable_)
        return Unreadable_;
    if (!Fd_)
        return SystemError(EBADF);
    return ReadFromStart(Fd_.Get(), Bytes, Size);
}

bool TOldFile::HoldsExactly(std::string_view Bytes) const {
    std::string Held;
    return !Read(Held, Bytes.size() + 1) && Held == Bytes;
}
