#include "safefile/file_location.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "safefile/directory_lock.h"
#include "safefile/directory_of.h"

namespace {

constexpr int MaxLinkDepth = 40;

} // namespace

bool FollowLinks(std::string Path, std::string &Target, int &Error) {
    const std::string Typed = Path;
    for (int Depth = 0; Depth < MaxLinkDepth; ++Depth) {
        struct stat Info {};
        const bool Missing = ::lstat(Path.c_str(), &Info) != 0 && errno == ENOENT;
        if (Missing || !S_ISLNK(Info.st_mode)) {
            // A link whose text names nothing, while the system reaches a file through it (such
            // as /proc/self/fd/N of a deleted or unnamed file), has no name to save to: the
            // typed name stands, and stays a link that saving never writes through.
            const bool Unnamed = Depth > 0 && Missing && ::stat(Typed.c_str(), &Info) == 0;
            Target = Unnamed ? Typed : Path;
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

TFileLocation TFileLocation::Resolve(std::string_view Path, int &Error) {
    std::string Target;
    if (!FollowLinks(std::string(Path), Target, Error))
        return {};
    return OfTarget(Target, Error);
}

TFileLocation TFileLocation::OfTarget(std::string_view Target, int &Error) {
    TFileLocation Location;
    Location.Target_ = Target;
    const auto Dir = DirectoryOf(Target);
    Location.Name_ = Target.substr(Dir.size());
    if (Location.Name_.empty()) {
        Error = EISDIR; // the path names a directory ("/", or a name ending in "/")
        return {};
    }
    const char *DirPath = Dir.empty() ? "." : Dir.c_str();
    Location.Directory = TFileDescriptor(::open(DirPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    Location.Readable_ = static_cast<bool>(Location.Directory);
    if (!Location.Directory && errno == EACCES) {
        // A directory the user may enter but not list: its files can still be opened by name.
        Location.Directory = TFileDescriptor(::open(DirPath, O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    if (!Location.Directory) {
        Error = errno;
        return {};
    }
    return Location;
}

TLockOutcome TFileLocation::Lock(std::chrono::milliseconds Timeout) {
    if (Locked_)
        return TLockOutcome::Held;
    const auto Outcome =
        Readable_ ? LockDirectory(Directory.Get(), Timeout) : TLockOutcome::Unavailable;
    Locked_ = Outcome == TLockOutcome::Held;
    return Outcome;
}
