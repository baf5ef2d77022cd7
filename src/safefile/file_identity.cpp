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

bool StampOf(int Dir, TFolderStamp &Stamp) {
    struct statx Info {};
    if (::statx(Dir, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &Info) != 0)
        return false;
    Stamp.Device = makedev(Info.stx_dev_major, Info.stx_dev_minor);
    Stamp.Inode = Info.stx_ino;
    if (Info.stx_mask & STATX_BTIME)
        Stamp.Born = {Info.stx_btime.tv_sec, Info.stx_btime.tv_nsec};
    return true;
}

// The folder at the path of Target, when it holds the file of status Info under Target's name.
void RememberFolder(const struct stat &Info, const std::string &Target, TFileIdentity &Identity) {
    Identity.FolderKnown = true;
    const auto Dir = DirectoryOf(Target);
    const TFileDescriptor Folder(
        ::open(Dir.empty() ? "." : Dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat Named {};
    TFolderStamp Stamp;
    if (Folder &&
        ::fstatat(Folder.Get(), Target.c_str() + Dir.size(), &Named, AT_SYMLINK_NOFOLLOW) == 0 &&
        Named.st_dev == Info.st_dev && Named.st_ino == Info.st_ino &&
        StampOf(Folder.Get(), Stamp)) {
        Identity.FolderDevice = Stamp.Device;
        Identity.FolderInode = Stamp.Inode;
        Identity.FolderBorn = Stamp.Born;
    }
}

} // namespace

bool IsLoadedFolder(const TFileIdentity &Loaded, int Dir) {
    TFolderStamp Now;
    return !Loaded.FolderKnown ||
           (StampOf(Dir, Now) && Now.Device == Loaded.FolderDevice &&
            Now.Inode == Loaded.FolderInode && SameTime(Now.Born, Loaded.FolderBorn));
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
    RememberFolder(Info, Target, Identity);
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

std::error_code ChangeSince(const TFileIdentity &Loaded, int Dir, const std::string &Name,
                            const struct stat *Now, TFileChange &Change) {
    if (Now == nullptr) {
        Change = TFileChange::None;
        return {};
    }
    if (!Loaded.Existed) {
        Change = TFileChange::Created;
        return {};
    }
    if (!S_ISREG(Now->st_mode)) {
        Change = TFileChange::Replaced;
        return {};
    }
    // Another regular file is how most programs save a change: by renaming a new file over
    // the old one.
    if (!IsLoadedFile(Loaded, *Now) || Now->st_size != Loaded.Size ||
        !SameTime(Now->st_mtim, Loaded.Modified)) {
        Change = TFileChange::Changed;
        return {};
    }
    Change = TFileChange::None;
    if (!Loaded.BytesKept)
        return {};
    const TFileDescriptor Fd(
        ::openat(Dir, Name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat Opened {};
    if (!Fd && errno == ELOOP) {
        Change = TFileChange::Replaced; // a link put at the name between the two looks
        return {};
    }
    if (!Fd || ::fstat(Fd.Get(), &Opened) != 0)
        return LastError();
    if (!IsLoadedFile(Loaded, Opened)) {
        Change = TFileChange::Changed; // replaced between the two looks
        return {};
    }
    std::string Bytes;
    if (const auto Error =
            ReadFromStart(Fd.Get(), Bytes, static_cast<std::size_t>(Loaded.Size) + 1))
        return Error;
    if (Bytes != Loaded.Bytes)
        Change = TFileChange::Changed;
    return {};
}
