#include "safefile/file_location.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "posix/file_error.h"
#include "safefile/directory_lock.h"
#include "safefile/directory_of.h"

namespace {

constexpr int MaxLinkDepth = 40;

} // namespace

std::error_code FollowLinks(std::string Path, std::string &Target) {
    const std::string Typed = Path;
    for (int Depth = 0; Depth < MaxLinkDepth; ++Depth) {
        struct stat Info {};
        const bool Found = ::lstat(Path.c_str(), &Info) == 0;
        const bool Missing = !Found && errno == ENOENT;
        // As opening it would fail: "FILE/" of a file that is no directory (ENOTDIR), a folder
        // on the way that may not be searched.
        if (!Found && !Missing)
            return LastError();
        // The system's own verdict on following the links, which the reading of each one by
        // hand below would get around: a link that fs.protected_symlinks forbids (one in a
        // sticky folder open to all, owned by neither the follower nor the folder's owner) is
        // refused with the system's error (EACCES), dangling or not.
        if (Depth == 0 && Found && S_ISLNK(Info.st_mode)) {
            struct stat Followed {};
            if (::stat(Typed.c_str(), &Followed) != 0 && errno != ENOENT)
                return LastError();
        }
        if (Missing || !S_ISLNK(Info.st_mode)) {
            // A link whose text names nothing, while the system reaches a file through it (such
            // as /proc/self/fd/N of a deleted or unnamed file), has no name to save to: the
            // typed name stands, and stays a link that saving never writes through.
            const bool Unnamed = Depth > 0 && Missing && ::stat(Typed.c_str(), &Info) == 0;
            Target = Unnamed ? Typed : Path;
            return {};
        }
        char Buffer[PATH_MAX];
        const auto Length = ::readlink(Path.c_str(), Buffer, sizeof Buffer);
        if (Length < 0)
            return LastError();
        const std::string Link(Buffer, static_cast<std::size_t>(Length));
        if (Link.starts_with('/'))
            Path = Link;
        else
            Path = DirectoryOf(Path).append(Link);
    }
    return SystemError(ELOOP);
}

std::error_code TFileLocation::Resolve(std::string_view Path, TFileLocation &Location) {
    Location = {};
    std::string Target;
    if (const auto Error = FollowLinks(std::string(Path), Target))
        return Error;
    return OfTarget(Target, Location);
}

std::error_code TFileLocation::OfTarget(std::string_view Target, TFileLocation &Location) {
    Location = {};
    TFileLocation Opened;
    Opened.Target_ = Target;
    const auto Dir = DirectoryOf(Target);
    Opened.Name_ = Target.substr(Dir.size());
    if (Opened.Name_.empty())
        return SystemError(EISDIR); // the path names a directory ("/", or a name ending in "/")
    const char *DirPath = Dir.empty() ? "." : Dir.c_str();
    Opened.Directory = TFileDescriptor(::open(DirPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    Opened.Readable_ = static_cast<bool>(Opened.Directory);
    if (!Opened.Directory && errno == EACCES) {
        // A directory the user may enter but not list: its files can still be opened by name.
        Opened.Directory = TFileDescriptor(::open(DirPath, O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    if (!Opened.Directory)
        return LastError();
    Location = std::move(Opened);
    return {};
}

TLockOutcome TFileLocation::Lock(std::chrono::milliseconds Timeout) {
    if (Locked_)
        return TLockOutcome::Held;
    const auto Outcome =
        Readable_ ? LockDirectory(Directory.Get(), Timeout) : TLockOutcome::Unavailable;
    Locked_ = Outcome == TLockOutcome::Held;
    return Outcome;
}
