#include "safefile/safe_write.h"

#include "posix/file_descriptor.h"
#include "posix/file_error.h"
#include "safefile/backup_copy.h"
#include "safefile/deferred_signals.h"
#include "safefile/extended_attributes.h"
#include "safefile/inode_flags.h"
#include "safefile/old_file.h"
#include "safefile/regular_file.h"
#include "safefile/stale_temporaries.h"
#include "safefile/temporary_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file reached through a link, without a name of its own: the link is not followed, as
// opening the name without following it says.
const std::error_code UnnamedFileError = SystemError(ELOOP);

// Larger old contents are not kept in memory for undoing a failed in-place write.
constexpr off_t MaxUndoSize = off_t{16} * 1024 * 1024;

TSaveResult Failed(std::string_view Operation, std::error_code Error) {
    TSaveResult Result;
    Result.Error = Error;
    Result.Operation = Operation;
    return Result;
}

TSaveResult Refused(TFileChange Change) {
    TSaveResult Result = Failed("check", {});
    Result.Change = Change;
    return Result;
}

TSaveResult Saved(TSaveMethod Method) {
    TSaveResult Result;
    Result.Saved = true;
    Result.Method = Method;
    return Result;
}

// Overwrites the file that the name holds, which must still be the regular file Expected.
TSaveResult WriteInPlace(const TFileLocation &At, const struct stat &Expected,
                         std::string_view Bytes) {
    constexpr int Flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    TFileDescriptor Fd(::openat(At.Dir(), At.Name().c_str(), O_RDWR | Flags));
    const bool CanUndo = static_cast<bool>(Fd);
    if (!Fd)
        Fd = TFileDescriptor(::openat(At.Dir(), At.Name().c_str(), O_WRONLY | Flags));
    if (!Fd && errno == ELOOP)
        return Refused(TFileChange::Replaced); // a link put at the name since the check
    if (!Fd)
        return Failed("open", LastError());
    struct stat Info {};
    if (::fstat(Fd.Get(), &Info) != 0)
        return Failed("examine", LastError());
    if (Info.st_dev != Expected.st_dev || Info.st_ino != Expected.st_ino)
        return Refused(TFileChange::Changed); // replaced between the check and the open

    std::string Old;
    const auto OldSize = static_cast<std::size_t>(Info.st_size);
    const bool HaveOld = CanUndo && Info.st_size <= MaxUndoSize &&
                         !ReadFromStart(Fd.Get(), Old, OldSize) && Old.size() == OldSize;
    if (Bytes.size() > static_cast<std::size_t>(Info.st_size)) {
        const int Error = ::posix_fallocate(Fd.Get(), 0, static_cast<off_t>(Bytes.size()));
        if (Error != 0 && Error != EOPNOTSUPP && Error != EINVAL)
            return Failed("reserve space for", SystemError(Error));
    }
    // Only a shorter file needs cutting; a file that grew is already the new length.
    const bool Shrinks = static_cast<off_t>(Bytes.size()) < Info.st_size;
    auto Error = WriteAll(Fd.Get(), Bytes, 0);
    if (!Error && Shrinks && ::ftruncate(Fd.Get(), static_cast<off_t>(Bytes.size())) != 0)
        Error = LastError();
    if (!Error && ::fsync(Fd.Get()) != 0)
        Error = LastError();
    if (Error) {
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
    return Saved(TSaveMethod::InPlace);
}

// The owner, group and permission bits a new file is to have.
struct TOwnership {
    uid_t Owner;
    gid_t Group;
    mode_t Mode;
};

// Gives the new file Keep's owner and group. EPERM: the process may not give it the old owner
// or group (another user's file, or a group the user is not in), so the replacement would hand
// the file, with its mode, to the user's own group.
std::error_code CopyOwner(int Fd, const TOwnership &Keep) {
    return ::fchown(Fd, Keep.Owner, Keep.Group) == 0 ? std::error_code() : LastError();
}

// The mode of a file made afresh: 0666 less the umask. The temporary file is made 0600 and
// given its mode only once complete, so that no one may read it before the file it replaces.
mode_t NewFileMode() {
    const mode_t Mask = ::umask(0);
    ::umask(Mask);
    return 0666 & ~Mask;
}

// How the new file takes its place.
struct TPlacing {
    bool OverName;          // renamed over what the name holds; otherwise the name must be free
    const TOwnership *Keep; // the ownership to give it, or null for a file made afresh
    // The loaded file, found at the name, whose flags and attributes the new file takes, and
    // which is written in place instead when a new file cannot be made or given them; null when
    // the name holds something else.
    const TOldFile *InPlace;
};

TSaveResult WriteNewFile(const TFileLocation &At, std::string_view Bytes, const TPlacing &How) {
    for (const bool Unnamed : {true, false}) {
        TTemporaryFile Temporary;
        // The old file written instead, with no new file of ours left beside it.
        const auto InPlaceInstead = [&] {
            Temporary.Discard();
            return WriteInPlace(At, How.InPlace->Status(), Bytes);
        };
        if (const auto Error = TTemporaryFile::Create(At.Dir(), At.Name(), Unnamed, Temporary)) {
            if (How.InPlace && (Error == std::errc::permission_denied ||
                                Error == std::errc::operation_not_permitted))
                return InPlaceInstead();
            return Failed("create a new file beside", Error);
        }
        // The old file's flags (nodump, noatime...), given while the new file is still empty, as
        // some of them must be: where it cannot have them, the old file is written.
        if (How.InPlace && CopyInodeFlags(*How.InPlace, Temporary.Get()))
            return InPlaceInstead();
        if (const auto Error = WriteAll(Temporary.Get(), Bytes, 0))
            return Failed("write", Error);
        // Not allowed: the new file cannot have the old one's owner and group (or there is none).
        const auto OwnerError = How.Keep ? CopyOwner(Temporary.Get(), *How.Keep)
                                         : std::make_error_code(std::errc::operation_not_permitted);
        const bool NotAllowed = OwnerError == std::errc::operation_not_permitted;
        if (OwnerError && !NotAllowed)
            return Failed("keep the permissions of", OwnerError);
        if (!OwnerError && ::fchmod(Temporary.Get(), How.Keep->Mode & 07777) != 0)
            return Failed("keep the permissions of", LastError());
        // The old file's ACL and labels: where the new file cannot have them, it would give
        // wider access (an ACL's mask read as plain group bits), so the old file is written.
        if (!OwnerError && How.InPlace && CopyExtendedAttributes(*How.InPlace, Temporary.Get())) {
            return InPlaceInstead();
        }
        if (NotAllowed && How.Keep && How.InPlace) {
            return InPlaceInstead();
        }
        if (NotAllowed && ::fchmod(Temporary.Get(), NewFileMode()) != 0)
            return Failed("set the permissions of", LastError());
        if (::fsync(Temporary.Get()) != 0)
            return Failed("flush", LastError());
        if (const auto NameError = Temporary.GiveName()) {
            if (Unnamed)
                continue; // an unnamed file that cannot be named here: again with a name
            return Failed("name", NameError);
        }
        if (const auto CloseError = Temporary.Close())
            return Failed("close", CloseError);
        const auto PlaceError = How.OverName ? Temporary.Replace() : Temporary.LinkAsNew();
        if (PlaceError == std::errc::file_exists && !How.OverName)
            return Refused(TFileChange::Created);
        // A name that no rename can replace: a file mounted there (a bind mount, as a container
        // is given one file) is busy, and one of another file system cannot be reached.
        if (How.InPlace && (PlaceError == std::errc::device_or_resource_busy ||
                            PlaceError == std::errc::cross_device_link)) {
            return InPlaceInstead();
        }
        if (PlaceError)
            return Failed("replace", PlaceError);
        (void)::fsync(At.Dir());
        return Saved(TSaveMethod::Replaced);
    }
    return Failed("name", SystemError(EOPNOTSUPP));
}

// Empty when the user may write what Name names in the open directory Fd, or with Name empty,
// the file open as Fd (a writable file is always saved, in place where no new file can take its
// name). A file whose mode lets no one write it is read-only to a privileged user too, whom the
// system would let write it: its mode says it is not to be changed. An append-only or immutable
// file can be neither replaced nor rewritten.
std::error_code WriteAccessError(int Fd, const std::string &Name) {
    const bool OwnFile = Name.empty();
    // The status with the inode flags, in one call.
    struct statx Info {};
    if (::statx(Fd, Name.c_str(), OwnFile ? AT_EMPTY_PATH : AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS,
                &Info) != 0)
        return LastError();
    if (::faccessat(Fd, Name.c_str(), W_OK, OwnFile ? AT_EMPTY_PATH : 0) != 0)
        return LastError();
    if ((Info.stx_mode & 0222) == 0)
        return SystemError(EACCES);
    return FlagsForbidWriting(Info);
}

// The same for the regular file found at At's name, open as File. A kernel before 5.8 takes no
// AT_EMPTY_PATH for the access check (EINVAL): the name is asked, which File was found at.
std::error_code WriteAccessError(const TFileLocation &At, const TOldFile &File) {
    const auto Error = WriteAccessError(File.Get(), {});
    return Error == std::errc::invalid_argument ? WriteAccessError(At.Dir(), At.Name()) : Error;
}

// Empty when the folder takes a new file, for a name that holds none.
std::error_code NewFileAccessError(const TFileLocation &At) {
    return ::faccessat(At.Dir(), ".", W_OK | X_OK, 0) == 0 ? std::error_code() : LastError();
}

// Saves over the loaded file, found at the name as Old.
TSaveResult Rewrite(const TFileLocation &At, const TOldFile &Old, std::string_view Bytes,
                    TBackup Backup) {
    if (const auto Error = WriteAccessError(At, Old))
        return Failed("write", Error);
    if (const auto Why = Backup == TBackup::Keep ? KeepBackupCopy(At, Old) : std::error_code())
        return Failed(BackupOperation, Why);
    const struct stat &Now = Old.Status();
    if (Now.st_nlink > 1)
        return WriteInPlace(At, Now, Bytes);
    const TOwnership Keep{Now.st_uid, Now.st_gid, Now.st_mode};
    return WriteNewFile(At, Bytes, {true, &Keep, &Old});
}

} // namespace

std::string TSaveResult::Reason() const {
    if (Error)
        return Error.message();
    return Change == TFileChange::None ? "" : "Changed by another program";
}

TSaveResult WriteFileSafely(const TFileIdentity &Loaded, std::string_view Bytes,
                            TIfChanged IfChanged, TFileLocation *Locked, TBackup Backup,
                            TStaleTemporaries *Stale) {
    if (Loaded.Unnamed)
        return Failed("write", UnnamedFileError);
    const TDeferredSignals HoldSignals;
    TFileLocation Own;
    if (Locked == nullptr) {
        if (const auto Error = TFileLocation::OfTarget(Loaded.Target, Own))
            return Failed("open the folder", Error);
        if (Own.Lock() == TLockOutcome::TimedOut)
            return Failed("lock", TFileError::LockTimedOut);
        Locked = &Own;
    }
    const TFileLocation &At = *Locked;
    if (At.Locked()) {
        TStaleTemporaries OfThisSave;
        auto &Temporaries = Stale ? *Stale : OfThisSave;
        Temporaries.Remove(At.Dir(), At.Name());
        if (Backup == TBackup::Keep)
            Temporaries.Remove(At.Dir(), BackupName(At.Name()));
    }

    // The one look at the file the name holds: each step below takes what it needs of it from
    // this descriptor, never from the name, which another program may give another file.
    TOldFile Old;
    if (const auto Error = TOldFile::Open(At.Dir(), At.Name(), Old))
        return Failed("examine", Error);
    TFileChange Change = TFileChange::None;
    if (const auto Error = ChangeSince(Loaded, Old, Change))
        return Failed("read", Error);
    // Another folder at the path: the name there is not the loaded file's, whatever it holds.
    bool SameFolder = true;
    if (const auto Error = IsLoadedFolder(Loaded, At.Dir(), SameFolder))
        return Failed("examine the folder of", Error);
    if (!SameFolder)
        Change = TFileChange::Replaced;
    if (Change != TFileChange::None && IfChanged == TIfChanged::Refuse)
        return Refused(Change);
    if (Old.Regular() && IsLoadedFile(Loaded, Old.Status())) {
        // Writing the bytes the file holds would change nothing but its inode, and a backup
        // would rotate out the only older version. A file found unchanged by its bytes holds
        // the loaded ones, which need no second read.
        const bool Compared = Change == TFileChange::None && Loaded.BytesKept;
        if (Compared ? Loaded.Bytes == Bytes : Old.HoldsExactly(Bytes))
            return Saved(TSaveMethod::Unchanged);
        return Rewrite(At, Old, Bytes, Backup);
    }
    // The name holds no file, or (overwriting) another file, a link or a device: a new regular
    // file takes the name, with the loaded file's ownership where there was one.
    if (const auto Why = Backup == TBackup::Keep ? KeepBackupCopy(At, Old) : std::error_code())
        return Failed(BackupOperation, Why);
    const TOwnership Keep{Loaded.Owner, Loaded.Group, Loaded.Mode};
    return WriteNewFile(At, Bytes, {Old.Exists(), Loaded.Existed ? &Keep : nullptr, nullptr});
}

std::error_code SaveAccessError(const TFileIdentity &Loaded) {
    if (Loaded.Unnamed)
        return UnnamedFileError;
    TFileLocation At;
    if (const auto Error = TFileLocation::OfTarget(Loaded.Target, At))
        return Error;
    TOldFile Old;
    if (const auto Error = TOldFile::Open(At.Dir(), At.Name(), Old))
        return Error;
    if (!Old.Exists())
        return NewFileAccessError(At);
    return Old.Regular() ? WriteAccessError(At, Old) : WriteAccessError(At.Dir(), At.Name());
}

TSaveResult WriteFileSafely(std::string_view Path, std::string_view Bytes) {
    TFileLocation At;
    if (const auto Error = TFileLocation::Resolve(Path, At))
        return Failed("open the folder", Error);
    if (At.Lock() == TLockOutcome::TimedOut)
        return Failed("lock", TFileError::LockTimedOut);
    TFileIdentity Current = MissingFileAt(At.Target());
    struct stat Info {};
    TFileDescriptor Fd;
    const auto Error = OpenRegularFile(At.Dir(), At.Name(), Fd, Info);
    if (!Error) {
        if (const auto ReadError = IdentityOf(Fd.Get(), Info, At.Target(), Current))
            return Failed("read", ReadError);
    } else if (Error == std::errc::is_a_directory || Error == TFileError::NotARegularFile) {
        return Failed("write", Error);
    } else if (Error != std::errc::no_such_file_or_directory) {
        // A file the user may not read is known by its status alone.
        if (Error != std::errc::permission_denied)
            return Failed("examine", Error);
        if (::fstatat(At.Dir(), At.Name().c_str(), &Info, AT_SYMLINK_NOFOLLOW) != 0)
            return Failed("examine", LastError());
        Current = StatusIdentity(Info, At.Target());
    }
    return WriteFileSafely(Current, Bytes, TIfChanged::Refuse, &At);
}
