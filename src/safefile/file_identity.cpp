#include "safefile/file_identity.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "posix/file_descriptor.h"
#include "posix/file_error.h"
#include "safefile/directory_of.h"
#include "safefile/regular_file.h"

namespace {

bool SameTime(const timespec &A, const timespec &B) {
    return A.tv_sec == B.tv_sec && A.tv_nsec == B.tv_nsec;
}

// The open folder Dir as a folder's identity is kept: device, inode and birth time.
struct TFolderStamp {
    dev_t Device = 0;
    ino_t Inode = 0;
    timespec Born{};
};

std::error_code StampOf(int Dir, TFolderStamp &Stamp) {
    struct statx Info {};
    if (::statx(Dir, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &Info) != 0)
        return LastError();
    Stamp.Device = makedev(Info.stx_dev_major, Info.stx_dev_minor);
    Stamp.Inode = Info.stx_ino;
    if (Info.stx_mask & STATX_BTIME)
        Stamp.Born = {Info.stx_btime.tv_sec, Info.stx_btime.tv_nsec};
    return {};
}

bool SameFile(const struct stat &A, const struct stat &B) {
    return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

// The folder at the path of Target, when it holds the file of status Info under Target's name.
// The error of a folder that cannot be opened or examined (no descriptor left, say): a save
// would take it for another folder.
std::error_code RememberFolder(const struct stat &Info, const std::string &Target,
                               TFileIdentity &Identity) {
    Identity.FolderKnown = true;
    const auto Dir = DirectoryOf(Target);
    const TFileDescriptor Folder(
        ::open(Dir.empty() ? "." : Dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!Folder)
        return LastError();
    const char *Name = Target.c_str() + Dir.size();
    struct stat Named {};
    if (::fstatat(Folder.Get(), Name, &Named, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? std::error_code() : LastError(); // gone since: held by no folder
    // The name itself is a link the system follows to the file, which has no name of its own
    // there (a deleted file that /proc/self/fd/N still reaches).
    struct stat Followed {};
    Identity.Unnamed = S_ISLNK(Named.st_mode) && ::fstatat(Folder.Get(), Name, &Followed, 0) == 0 &&
                       SameFile(Followed, Info);
    if (!SameFile(Named, Info))
        return {};
    TFolderStamp Stamp;
    if (const auto Error = StampOf(Folder.Get(), Stamp))
        return Error;
    Identity.FolderDevice = Stamp.Device;
    Identity.FolderInode = Stamp.Inode;
    Identity.FolderBorn = Stamp.Born;
    return {};
}

} // namespace

std::error_code IsLoadedFolder(const TFileIdentity &Loaded, int Dir, bool &Same) {
    Same = true;
    if (!Loaded.FolderKnown)
        return {};
    TFolderStamp Now;
    if (const auto Error = StampOf(Dir, Now))
        return Error;
    Same = Now.Device == Loaded.FolderDevice && Now.Inode == Loaded.FolderInode &&
           SameTime(Now.Born, Loaded.FolderBorn);
    return {};
}

bool IsLoadedFile(const TFileIdentity &Loaded, const struct stat &Now) {
    return Loaded.Existed && S_ISREG(Now.st_mode) && Now.st_dev == Loaded.Device &&
           Now.st_ino == Loaded.Inode;
}

const char *ChangedHow(TFileChange Change) {
    switch (Change) {
    case TFileChange::Replaced:
        return "replaced";
    case TFileChange::Created:
        return "created";
    default:
        return "changed";
    }
}

TFileIdentity StatusIdentity(const struct stat &Info, const std::string &Target) {
    TFileIdentity Identity;
    Identity.Target = Target;
    Identity.Existed = true;
    Identity.Device = Info.st_dev;
    Identity.Inode = Info.st_ino;
    Identity.Size = Info.st_size;
    Identity.Modified = Info.st_mtim;
    Identity.Mode = Info.st_mode;
    Identity.Owner = Info.st_uid;
    Identity.Group = Info.st_gid;
    return Identity;
}

std::error_code IdentityOf(int Fd, const struct stat &Info, const std::string &Target,
                           TFileIdentity &Identity) {
    Identity = StatusIdentity(Info, Target);
    if (const auto Error = RememberFolder(Info, Target, Identity))
        return Error;
    // One byte more than the size: a file that grew meanwhile shows as different.
    if (Info.st_size <= MaxKeptBytes) {
        if (const auto Error =
                ReadFromStart(Fd, Identity.Bytes, static_cast<std::size_t>(Info.st_size) + 1))
            return Error;
        Identity.BytesKept = true;
    }
    return {};
}

TFileIdentity MissingFileAt(const std::string &Target) {
    TFileIdentity Identity;
    Identity.Target = Target;
    return Identity;
}

std::error_code ChangeSince(const TFileIdentity &Loaded, const TOldFile &Now, TFileChange &Change) {
    if (!Now.Exists()) {
        Change = TFileChange::None;
        return {};
    }
    if (!Loaded.Existed) {
        Change = TFileChange::Created;
        return {};
    }
    const struct stat &Status = Now.Status();
    if (!S_ISREG(Status.st_mode)) {
        Change = TFileChange::Replaced;
        return {};
    }
    // Another regular file is how most programs save a change: by renaming a new file over
    // the old one.
    if (!IsLoadedFile(Loaded, Status) || Status.st_size != Loaded.Size ||
        !SameTime(Status.st_mtim, Loaded.Modified)) {
        Change = TFileChange::Changed;
        return {};
    }
    Change = TFileChange::None;
    if (!Loaded.BytesKept)
        return {};
    std::string Bytes;
    if (const auto Error = Now.Read(Bytes, static_cast<std::size_t>(Loaded.Size) + 1))
        return Error;
    if (Bytes != Loaded.Bytes)
        Change = TFileChange::Changed;
    return {};
}
