#include "config/safe_write.h"

#include "config/deferred_signals.h"
#include "config/directory_of.h"
#include "config/file_descriptor.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Larger old contents are not kept in memory for undoing a failed in-place write.
constexpr off_t MaxUndoSize = 16 * 1024 * 1024;
constexpr int MaxLinkDepth = 40;
constexpr int TemporaryNameTries = 100;
// The temporary name is "." + the target's name + ".teshcfg-" + six digits; the target's name is
// shortened so that the whole fits the 255 bytes a name may have, whatever the target's length.
constexpr std::size_t MaxTemporaryBaseLength = 255 - 1 - 9 - 6;

TSaveResult Failed(std::string_view Operation, int Error) {
    return {false, TSaveMethod::Replaced, Error, Operation};
}

// Path with every symbolic link at its end followed; the last name may not exist yet.
bool FollowLinks(std::string Path, std::string &Target, int &Error) {
    for (int Depth = 0; Depth < MaxLinkDepth; ++Depth) {
        struct stat Info {};
        if (::lstat(Path.c_str(), &Info) != 0 || !S_ISLNK(Info.st_mode)) {
            Target = Path;
            return true;
        }
        char Buffer[PATH_MAX];
        const auto Length = ::readlink(Path.c_str(), Buffer, sizeof Buffer);
        if (Length < 0) {
            Error = errno;
            return false;
        }
        const std::string Link(Buffer, static_cast<std::size_t>(Length));
        Path = Link.starts_with('/') ? Link : DirectoryOf(Path) + Link;
    }
    Error = ELOOP;
    return false;
}

bool WriteAll(int Fd, std::string_view Bytes, off_t Offset) {
    while (!Bytes.empty()) {
        const auto Written = ::pwrite(Fd, Bytes.data(), Bytes.size(), Offset);
        if (Written < 0 && errno == EINTR)
            continue;
        if (Written <= 0) {
            if (Written == 0)
                errno = ENOSPC;
            return false;
        }
        Bytes.remove_prefix(static_cast<std::size_t>(Written));
        Offset += Written;
    }
    return true;
}

bool ReadAll(int Fd, std::string &Bytes, off_t Size) {
    Bytes.resize(static_cast<std::size_t>(Size));
    std::size_t Done = 0;
    while (Done < Bytes.size()) {
        const auto Got =
            ::pread(Fd, Bytes.data() + Done, Bytes.size() - Done, static_cast<off_t>(Done));
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got <= 0)
            return false;
        Done += static_cast<std::size_t>(Got);
    }
    return true;
}

// Makes a new file beside Target, named after it, that only the user may read and write.
TFileDescriptor CreateTemporary(const std::string &Target, std::string &Name) {
    const auto Slash = Target.rfind('/');
    const auto Base = (Slash == std::string::npos ? Target : Target.substr(Slash + 1))
                          .substr(0, MaxTemporaryBaseLength);
    std::random_device Random;
    for (int Try = 0; Try < TemporaryNameTries; ++Try) {
        Name = DirectoryOf(Target) + "." + Base + ".teshcfg-" + std::to_string(Random() % 1000000);
        TFileDescriptor Fd(
            ::open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600));
        if (Fd || errno != EEXIST)
            return Fd;
    }
    return {};
}

TSaveResult WriteInPlace(const std::string &Target, std::string_view Bytes) {
    TFileDescriptor Fd(::open(Target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY));
    const bool CanUndo = static_cast<bool>(Fd);
    if (!Fd)
        Fd = TFileDescriptor(::open(Target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (!Fd)
        return Failed("open", errno);
    struct stat Info {};
    ::fstat(Fd.Get(), &Info);
    const bool Regular = S_ISREG(Info.st_mode);

    std::string Old;
    const bool HaveOld =
        CanUndo && Regular && Info.st_size <= MaxUndoSize && ReadAll(Fd.Get(), Old, Info.st_size);
    if (Regular && Bytes.size() > static_cast<std::size_t>(Info.st_size)) {
        const int Error = ::posix_fallocate(Fd.Get(), 0, static_cast<off_t>(Bytes.size()));
        if (Error != 0 && Error != EOPNOTSUPP && Error != EINVAL)
            return Failed("reserve space for", Error);
    }
    // Only a shorter file needs cutting; a file that grew is already the new length.
    const bool Shrinks = Regular && static_cast<off_t>(Bytes.size()) < Info.st_size;
    if (!WriteAll(Fd.Get(), Bytes, 0) ||
        (Shrinks && ::ftruncate(Fd.Get(), static_cast<off_t>(Bytes.size())) != 0) ||
        ::fsync(Fd.Get()) != 0) {
        const int Error = errno;
        // Back to the old length even when rewriting the old bytes fails: the space reserved
        // above must not stay behind as a tail of zeros.
        if (HaveOld) {
            (void)WriteAll(Fd.Get(), Old, 0);
            (void)!::ftruncate(Fd.Get(), Info.st_size);
        }
        return Failed("write", Error);
    }
    // The new bytes are on the disk (fsync succeeded): a failing close cannot take them back,
    // and the old ones are gone, so the save has happened.
    (void)Fd.Close();
    return {true, TSaveMethod::InPlace, 0, {}};
}

enum class TOwnership { Kept, NotAllowed, Failed };

// Gives the new file the old file's owner, group and mode. NotAllowed: the process may not give
// it the old owner or group (another user's file, or a group the user is not in), so the
// replacement would hand the file, with its mode, to the user's own group.
TOwnership CopyOwnership(int Fd, const struct stat &Old) {
    if (::fchown(Fd, Old.st_uid, Old.st_gid) != 0)
        return errno == EPERM ? TOwnership::NotAllowed : TOwnership::Failed;
    return ::fchmod(Fd, Old.st_mode & 07777) == 0 ? TOwnership::Kept : TOwnership::Failed;
}

// The mode of a file made afresh: 0666 less the umask. The temporary file is made 0600 and
// given its mode only once complete, so that no one may read it before the file it replaces.
mode_t NewFileMode() {
    const mode_t Mask = ::umask(0);
    ::umask(Mask);
    return 0666 & ~Mask;
}

void SyncDirectory(const std::string &Target) {
    const auto Dir = DirectoryOf(Target);
    const TFileDescriptor Fd(
        ::open(Dir.empty() ? "." : Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (Fd)
        (void)::fsync(Fd.Get());
}

} // namespace

std::string TSaveResult::Reason() const {
    return std::strerror(Error);
}

TSaveResult WriteFileSafely(std::string_view Path, std::string_view Bytes) {
    const TDeferredSignals HoldSignals;
    std::string Target;
    int Error = 0;
    if (!FollowLinks(std::string(Path), Target, Error))
        return Failed("follow the link", Error);

    struct stat Old {};
    const bool Exists = ::stat(Target.c_str(), &Old) == 0;
    if (!Exists && errno != ENOENT)
        return Failed("examine", errno);
    if (Exists && S_ISDIR(Old.st_mode))
        return Failed("write", EISDIR);
    if (Exists && ::access(Target.c_str(), W_OK) != 0)
        return Failed("write", errno);
    if (Exists && (Old.st_nlink > 1 || !S_ISREG(Old.st_mode)))
        return WriteInPlace(Target, Bytes);

    std::string Temporary;
    TFileDescriptor Fd = CreateTemporary(Target, Temporary);
    if (!Fd) {
        if (Exists && (errno == EACCES || errno == EPERM))
            return WriteInPlace(Target, Bytes);
        return Failed("create a new file beside", errno);
    }
    const auto Abandon = [&](std::string_view Operation, int Error) {
        (void)Fd.Close();
        ::unlink(Temporary.c_str());
        return Failed(Operation, Error);
    };
    if (!WriteAll(Fd.Get(), Bytes, 0))
        return Abandon("write", errno);
    if (Exists) {
        const auto Ownership = CopyOwnership(Fd.Get(), Old);
        if (Ownership == TOwnership::NotAllowed) {
            Abandon({}, 0);
            return WriteInPlace(Target, Bytes);
        }
        if (Ownership == TOwnership::Failed)
            return Abandon("keep the permissions of", errno);
    } else if (::fchmod(Fd.Get(), NewFileMode()) != 0) {
        return Abandon("set the permissions of", errno);
    }
    if (::fsync(Fd.Get()) != 0)
        return Abandon("flush", errno);
    if (const int CloseError = Fd.Close(); CloseError != 0)
        return Abandon("close", CloseError);
    if (::rename(Temporary.c_str(), Target.c_str()) != 0) {
        const int RenameError = errno;
        ::unlink(Temporary.c_str());
        return Failed("replace", RenameError);
    }
    SyncDirectory(Target);
    return {true, TSaveMethod::Replaced, 0, {}};
}
