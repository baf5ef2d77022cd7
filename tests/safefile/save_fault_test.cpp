// Saving under injected faults: a write cut off at every byte of the new file, each system call
// of the save failing in turn, a full disk, a device, and files of another group. After every
// fault the file on disk is byte for byte the old file or the complete new one, the result says
// which (the one each fault must come to), and no temporary file is left beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <sched.h>
#include <seccomp.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "config/config.h"
#include "held_calls.h"
#include "support/file_test_support.h"

namespace {

// Exit codes of the child that saves: whether it saved, or could not set its fault up.
constexpr int ChildSaved = 0;
constexpr int ChildNotSaved = 1;
constexpr int ChildSetupFailed = 2;

TDoorConfig NewRecord() {
    TDoorConfig Config;
    Config.BbsName = "The New Board";
    Config.SysopFirstName = "Ada";
    Config.DropFilePath = "C:\\DOORS\\";
    Config.DropFileName = "DOOR.SYS";
    Config.MaxMinutes = "90";
    return Config;
}

// Old contents shorter and longer than the new file, so that writing in place both grows and
// shrinks the file.
std::vector<std::string> OldContents() {
    TDoorConfig Short;
    Short.BbsName = "Old";
    std::string Long = FormatDoorConfig(Short);
    Long += std::string(700, '#');
    return {"old\r\n", Long};
}

enum class TLayout { SingleLink, HardLinked, Symlinked };

// A directory holding DOOR.CFG with the old bytes: a file, one with a second link NODE2.CFG,
// or a symbolic link to REAL.CFG.
struct TScene {
    TScene(const std::string &Old, TLayout Layout) : Old(Old), Layout(Layout) {
        if (Layout == TLayout::Symlinked) {
            EXPECT_EQ(::symlink("REAL.CFG", Target().c_str()), 0);
        }
        WriteFileBytes(Target(), Old);
        if (Layout == TLayout::HardLinked) {
            EXPECT_EQ(::link(Target().c_str(), (Dir / "NODE2.CFG").c_str()), 0);
        }
    }
    std::string Target() const { return Dir / "DOOR.CFG"; }
    std::string ExpectedListing() const {
        return Layout == TLayout::HardLinked  ? "DOOR.CFG NODE2.CFG"
               : Layout == TLayout::Symlinked ? "DOOR.CFG REAL.CFG"
                                              : "DOOR.CFG";
    }

    // Checks the outcome of a save whose child exited with Code; Where names the fault.
    void Check(int Code, const std::string &Where) const {
        ASSERT_TRUE(Code == ChildSaved || Code == ChildNotSaved) << Where << ": child " << Code;
        const auto Now = ReadFileBytes(Target());
        const auto &Want = Code == ChildSaved ? New : Old;
        EXPECT_TRUE(Now == Want) << Where << ": the file is "
                                 << (Now == Old ? "the old one"
                                     : Now == New
                                         ? "the new one"
                                         : "damaged (" + std::to_string(Now.size()) + " bytes)")
                                 << ", the save said " << (Code == ChildSaved ? "saved" : "not");
        if (Layout == TLayout::HardLinked) {
            EXPECT_EQ(ReadFileBytes(Dir / "NODE2.CFG"), Now) << Where << ": the links differ";
        }
        if (Layout == TLayout::Symlinked) {
            struct stat Info {};
            EXPECT_TRUE(::lstat(Target().c_str(), &Info) == 0 && S_ISLNK(Info.st_mode)) << Where;
        }
        EXPECT_EQ(Dir.Listing(), ExpectedListing()) << Where;
    }

    TTempDir Dir;
    std::string Old;
    std::string New = FormatDoorConfig(NewRecord());
    TLayout Layout;
};

// Loads the file, then injects the fault and saves, as the editor and --set do.
int SaveInChild(const TScene &Scene, const std::function<bool()> &InjectFault) {
    return RunInChild(
        [&] {
            TDoorConfigFile File;
            const auto Loaded = ReadDoorConfigFile(Scene.Target(), File);
            if (!Loaded.Loaded() || !InjectFault())
                return ChildSetupFailed;
            return SaveDoorConfig(Loaded.Identity, NewRecord()).Saved ? ChildSaved : ChildNotSaved;
        },
        false);
}

// SIGXFSZ at its default action, as a program starts: the save itself keeps a write past the
// limit from ending the process.
bool LimitFileSize(std::size_t Bytes) {
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit Limit{Bytes, Bytes};
    return ::setrlimit(RLIMIT_FSIZE, &Limit) == 0;
}

TEST(SaveFaults, AWriteCutOffAtEveryByteLeavesTheOldOrTheNewFile) {
    int Tried = 0;
    for (const auto Layout : {TLayout::SingleLink, TLayout::HardLinked}) {
        for (const auto &Old : OldContents()) {
            TScene Scene(Old, Layout);
            for (std::size_t Limit = 0; Limit <= Scene.New.size(); ++Limit) {
                WriteFileBytes(Scene.Target(), Old);
                const int Code = SaveInChild(Scene, [Limit] { return LimitFileSize(Limit); });
                Scene.Check(Code, "file size limit " + std::to_string(Limit));
                // Below the new size the save must fail, at it the save must succeed.
                EXPECT_EQ(Code, Limit < Scene.New.size() ? ChildNotSaved : ChildSaved) << Limit;
                ++Tried;
                if (HasFailure())
                    return;
            }
        }
    }
    RecordProperty("FaultPoints", Tried);
    std::printf("file size limits tried: %d\n", Tried);
}

// What a save must come to under a fault: replacing the file (one link), or writing it in place
// (several links), where the outcome may depend on whether the new file is longer than the old.
enum class TExpect { Saved, NotSaved, SavedIfGrowing, SavedIfShrinking };

// Makes the named system calls fail with Error in this process from now on (a seccomp filter:
// no preloaded library, the real code path runs). OpenFlags: fail open only when its flags
// hold one of these (O_CREAT, or the flag of an unnamed file). A call this architecture lacks
// (open and rename on arm64) has nothing to fail.
struct TSyscallFault {
    std::string Name;
    std::vector<std::string> Calls;
    int Error;
    TExpect Replacing;
    TExpect InPlace;
    unsigned OpenFlags = 0;
};

constexpr unsigned UnnamedFlag = O_TMPFILE & ~O_DIRECTORY;

struct TReleaseFilter {
    void operator()(void *Filter) const { seccomp_release(Filter); }
};

bool FailSyscalls(const TSyscallFault &Fault) {
    const std::unique_ptr<void, TReleaseFilter> Filter(seccomp_init(SCMP_ACT_ALLOW));
    // Calls of another architecture (32-bit ones on a 64-bit kernel) run as they are.
    if (!Filter || seccomp_attr_set(Filter.get(), SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_ALLOW) != 0)
        return false;
    const uint32_t Fail = SCMP_ACT_ERRNO(static_cast<uint16_t>(Fault.Error));
    for (const std::string &Call : Fault.Calls) {
        const int Number = seccomp_syscall_resolve_name(Call.c_str());
        if (Number == __NR_SCMP_ERROR)
            return false; // a name libseccomp does not know: a typing error here
        if (Number < 0)
            continue; // not a call of this architecture
        if (Fault.OpenFlags == 0) {
            if (seccomp_rule_add(Filter.get(), Fail, Number, 0) != 0)
                return false;
            continue;
        }
        // open(path, flags, mode) and openat(dirfd, path, flags, mode): one rule per flag.
        const unsigned FlagsArg = Call == "open" ? 1 : 2;
        for (unsigned Bit = 1; Bit != 0; Bit <<= 1) {
            if ((Fault.OpenFlags & Bit) == 0)
                continue;
            const scmp_arg_cmp Holds{FlagsArg, SCMP_CMP_MASKED_EQ, Bit, Bit};
            if (seccomp_rule_add_array(Filter.get(), Fail, Number, 1, &Holds) != 0)
                return false;
        }
    }
    return seccomp_load(Filter.get()) == 0;
}

std::vector<TSyscallFault> SyscallFaults() {
    using enum TExpect;
    const std::vector<std::string> Writes{"write", "pwrite64", "writev", "pwritev"};
    const std::vector<std::string> Renames{"renameat", "renameat2", "rename"};
    const std::vector<std::string> Creates{"openat", "open"};
    return {
        {"write", Writes, ENOSPC, NotSaved, NotSaved},
        {"write (I/O error)", Writes, EIO, NotSaved, NotSaved},
        // A flush that fails leaves data that may never reach the disk: never put in place.
        {"fsync", {"fsync", "fdatasync"}, EIO, NotSaved, NotSaved},
        // The new file's close is checked before it takes the old one's place; in place, the
        // bytes were flushed before the close.
        {"close", {"close"}, EIO, NotSaved, Saved},
        {"rename", Renames, EIO, NotSaved, Saved},
        {"fchmod", {"fchmod"}, EPERM, NotSaved, Saved},
        // A new file that cannot be given the owner: the file is written in place instead.
        {"fchown", {"fchown"}, EPERM, Saved, Saved},
        {"ftruncate", {"ftruncate"}, EIO, Saved, SavedIfGrowing},
        {"fallocate", {"fallocate"}, ENOSPC, Saved, SavedIfShrinking},
        // A file system that cannot reserve space says so: the write goes on without.
        {"fallocate (not supported)", {"fallocate"}, EINVAL, Saved, Saved},
        // The file is read again to see whether another program changed it.
        {"read", {"read", "pread64"}, EIO, NotSaved, NotSaved},
        {"examine", {"newfstatat", "fstat"}, EIO, NotSaved, NotSaved},
        {"access check", {"faccessat", "faccessat2"}, EIO, NotSaved, NotSaved},
        {"create", Creates, ENOSPC, NotSaved, Saved, O_CREAT | UnnamedFlag},
        {"create (no quota)", Creates, EDQUOT, NotSaved, Saved, O_CREAT | UnnamedFlag},
        // A file system without unnamed files: the new file has a name from the start.
        {"unnamed files", Creates, EOPNOTSUPP, Saved, Saved, UnnamedFlag},
        // An unnamed file that cannot be named is written again under a name.
        {"link", {"linkat"}, EIO, Saved, Saved},
        // Without the lock, or the list of the directory, the save goes on.
        {"lock", {"flock"}, ENOLCK, Saved, Saved},
        {"list the directory", {"getdents64"}, EIO, Saved, Saved},
    };
}

bool ExpectSaved(TExpect Expect, bool Grows) {
    return Expect == TExpect::Saved || (Expect == TExpect::SavedIfGrowing && Grows) ||
           (Expect == TExpect::SavedIfShrinking && !Grows);
}

TEST(SaveFaults, EachFailingSystemCallComesToItsOneOutcome) {
    int Tried = 0;
    for (const auto &Fault : SyscallFaults()) {
        for (const auto Layout : {TLayout::SingleLink, TLayout::HardLinked, TLayout::Symlinked}) {
            for (const auto &Old : OldContents()) {
                TScene Scene(Old, Layout);
                const int Code = SaveInChild(Scene, [&Fault] { return FailSyscalls(Fault); });
                const std::string Where =
                    "failing " + Fault.Name +
                    (Layout == TLayout::HardLinked  ? " in place"
                     : Layout == TLayout::Symlinked ? " through a link"
                                                    : " replacing") +
                    (Old.size() < Scene.New.size() ? ", growing" : ", shrinking");
                Scene.Check(Code, Where);
                const bool Grows = Old.size() < Scene.New.size();
                const auto Expect = Layout == TLayout::HardLinked ? Fault.InPlace : Fault.Replacing;
                EXPECT_EQ(Code, ExpectSaved(Expect, Grows) ? ChildSaved : ChildNotSaved) << Where;
                ++Tried;
            }
        }
    }
    std::printf("failing system calls tried: %d\n", Tried);
}

// Mounts a small file system at Dir in a mount namespace of this process alone, so that it
// never shows outside the test, even if the test dies.
bool MountTmpfs(const std::string &Dir, std::size_t Bytes) {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", Dir.c_str(), "tmpfs", 0, ("size=" + std::to_string(Bytes)).c_str()) ==
               0;
}

// Fills the file system holding Dir to the last byte.
void FillUp(const std::string &Dir) {
    const int Fd = ::open((Dir + "/FILLER").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string Block(4096, 'f');
    while (::write(Fd, Block.data(), Block.size()) > 0) {
    }
    while (::write(Fd, Block.data(), 1) > 0) {
    }
    ::close(Fd);
}

// A full disk: a small file system of its own, filled up after the old file was written. The
// whole scene lives inside the child, whose mount namespace ends with it.
TEST(SaveFaults, AFullDiskLeavesTheOldFile) {
    TTempDir Dir;
    const auto Mount = Dir / "disk";
    ::mkdir(Mount.c_str(), 0755);
    const auto New = FormatDoorConfig(NewRecord());
    int Tried = 0;
    for (const auto Layout : {TLayout::SingleLink, TLayout::HardLinked}) {
        for (const auto &Old : OldContents()) {
            const int Code = RunInChild(
                [&] {
                    if (!MountTmpfs(Mount, 64 * 1024))
                        return 77;
                    const auto Target = Mount + "/DOOR.CFG";
                    WriteFileBytes(Target, Old);
                    if (Layout == TLayout::HardLinked &&
                        ::link(Target.c_str(), (Mount + "/NODE2.CFG").c_str()) != 0)
                        return 10;
                    FillUp(Mount);
                    const auto Result = SaveDoorConfig(Target, NewRecord());
                    if (ReadFileBytes(Target) != (Result.Saved ? New : Old))
                        return 11;
                    ::unlink((Mount + "/FILLER").c_str());
                    ::unlink((Mount + "/NODE2.CFG").c_str());
                    ::unlink(Target.c_str());
                    // Anything left now is a temporary file of the save.
                    if (!ListingOf(Mount).empty())
                        return 12;
                    return Result.Saved ? 20 : 21;
                },
                false);
            if (Code == 77)
                GTEST_SKIP() << "no tmpfs mount allowed here; the file size limit test covers it";
            EXPECT_TRUE(Code == 20 || Code == 21) << "child " << Code;
            // Replacing on a full disk cannot succeed; in place, a new file that is not longer
            // than the old one fits into the old one's space.
            if (Layout == TLayout::SingleLink) {
                EXPECT_EQ(Code, 21);
            }
            ++Tried;
        }
    }
    std::printf("full disk saves tried: %d\n", Tried);
}

// A link to a device (/dev/full): only a regular file is ever written.
TEST(SaveFaults, ALinkToADeviceIsNeverWritten) {
    TTempDir Dir;
    ASSERT_EQ(::symlink("/dev/full", (Dir / "DOOR.CFG").c_str()), 0);
    const auto Result = SaveDoorConfig(Dir / "DOOR.CFG", NewRecord());
    EXPECT_FALSE(Result.Saved);
    EXPECT_EQ(Result.Reason(), "Not a regular file");
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG");
    struct stat Info {};
    ASSERT_EQ(::lstat((Dir / "DOOR.CFG").c_str(), &Info), 0);
    EXPECT_TRUE(S_ISLNK(Info.st_mode));
}

constexpr gid_t OtherGroup = 4242; // a group nobody is in unless the child joins it

// Files of another owner or group, saved by the unprivileged user "nobody" (group "nogroup"),
// who may write each of them: owner, group and mode are kept. Where a new file could not be
// given them, the file is written in place, since replacing it would hand it, with its mode, to
// the saving user and the user's own group.
TEST(SaveFaults, OwnerGroupAndModeOfAnotherUsersFileAreKept) {
    if (!RunsAsRoot())
        GTEST_SKIP() << "needs root to give the files to other users and groups";
    struct TCase {
        const char *What;
        uid_t Owner;
        gid_t Group;
        mode_t Mode;
        bool JoinsGroup; // the saving user is in Group
        TSaveMethod Method;
    };
    const TCase Cases[] = {
        {"own file, group the user is in", NobodyId, OtherGroup, 0640, true, TSaveMethod::Replaced},
        {"own file, group the user is not in", NobodyId, OtherGroup, 0660, false,
         TSaveMethod::InPlace},
        {"root's file, writable by the user's group", 0, NobodyId, 0664, false,
         TSaveMethod::InPlace},
        {"root's file, writable by all", 0, 0, 0646, false, TSaveMethod::InPlace},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.What);
        TTempDir Dir;
        const auto Target = Dir / "DOOR.CFG";
        WriteFileBytes(Target, "old\r\n");
        ASSERT_EQ(::chown(Target.c_str(), Case.Owner, Case.Group), 0);
        ASSERT_EQ(::chmod(Target.c_str(), Case.Mode), 0);
        ASSERT_EQ(::chown(Dir.Path().c_str(), NobodyId, NobodyId), 0);
        const int Code = RunInChild(
            [&] {
                const gid_t Groups[] = {OtherGroup};
                if (::setgroups(Case.JoinsGroup ? 1 : 0, Groups) != 0 || ::setgid(NobodyId) != 0 ||
                    ::setuid(NobodyId) != 0)
                    return 120;
                const auto Result = SaveDoorConfig(Target, NewRecord());
                if (!Result.Saved)
                    return 1;
                return Result.Method == Case.Method ? 0 : 2;
            },
            false);
        EXPECT_EQ(Code, 0);
        struct stat Info {};
        ASSERT_EQ(::stat(Target.c_str(), &Info), 0);
        EXPECT_EQ(Info.st_uid, Case.Owner);
        EXPECT_EQ(Info.st_gid, Case.Group);
        EXPECT_EQ(Info.st_mode & 07777, Case.Mode);
        EXPECT_EQ(ReadFileBytes(Target), FormatDoorConfig(NewRecord()));
        EXPECT_EQ(Dir.Listing(), "DOOR.CFG");
    }
}

} // namespace

namespace {

// A save that keeps a backup, under each failing system call of the save and of the copy's own
// (utimensat, which gives the backup the file's times). The backup is made before anything of
// the file changes, so a fault that stops it stops the save: the file is as it was, and the
// backup's name holds the older backup or a complete copy of the file, never a part; a save
// that succeeds has its backup equal to the file it replaced, with the file's mode.
struct TBackupFault {
    std::string Name;
    TExpect Replacing, InPlace;
};

std::vector<TBackupFault> BackupFaults() {
    using enum TExpect;
    return {
        {"write", NotSaved, NotSaved},
        {"write (I/O error)", NotSaved, NotSaved},
        {"fsync", NotSaved, NotSaved},
        {"close", NotSaved, NotSaved}, // the backup's close is checked before its rename
        {"rename", NotSaved, NotSaved},
        {"fchmod", NotSaved, NotSaved},
        // A copy that cannot be given the owner is the user's alone; the file is then written
        // in place, as without a backup.
        {"fchown", Saved, Saved},
        {"ftruncate", Saved, SavedIfGrowing},
        {"fallocate", Saved, SavedIfShrinking},
        {"fallocate (not supported)", Saved, Saved},
        {"read", NotSaved, NotSaved},
        {"examine", NotSaved, NotSaved},
        {"access check", NotSaved, NotSaved},
        {"create", NotSaved, NotSaved},
        {"create (no quota)", NotSaved, NotSaved},
        {"unnamed files", Saved, Saved},
        {"link", Saved, Saved},
        {"lock", Saved, Saved},
        {"list the directory", Saved, Saved},
        {"times", NotSaved, NotSaved},
    };
}

TEST(SaveFaults, AFailedBackupLeavesTheFileAsItWas) {
    auto Faults = SyscallFaults();
    Faults.push_back({"times", {"utimensat"}, EPERM, TExpect::NotSaved, TExpect::NotSaved});
    const auto Expected = BackupFaults();
    const std::string OlderBackup = "an older backup\r\n";
    int Tried = 0;
    for (const auto &Fault : Faults) {
        const auto Found = std::find_if(Expected.begin(), Expected.end(),
                                        [&](const auto &E) { return E.Name == Fault.Name; });
        ASSERT_NE(Found, Expected.end()) << "no outcome with a backup for failing " << Fault.Name;
        for (const auto Layout : {TLayout::SingleLink, TLayout::HardLinked, TLayout::Symlinked}) {
            for (const auto &Old : OldContents()) {
                TScene Scene(Old, Layout);
                // Through a link, the file saved (and backed up) is the one it leads to.
                const auto Real =
                    Layout == TLayout::Symlinked ? Scene.Dir / "REAL.CFG" : Scene.Target();
                const auto Backup = Real + "~";
                WriteFileBytes(Backup, OlderBackup);
                ASSERT_EQ(::chmod(Real.c_str(), 0640), 0);
                const int Code = RunInChild(
                    [&] {
                        TDoorConfigFile File;
                        const auto Loaded = ReadDoorConfigFile(Scene.Target(), File);
                        if (!Loaded.Loaded() || !FailSyscalls(Fault))
                            return ChildSetupFailed;
                        const auto Saved =
                            SaveDoorConfig(Loaded.Identity, NewRecord(), TIfChanged::Refuse,
                                           nullptr, TBackup::Keep);
                        return Saved.Saved ? ChildSaved : ChildNotSaved;
                    },
                    false);
                const bool Grows = Old.size() < Scene.New.size();
                const std::string Where = "failing " + Fault.Name +
                                          (Layout == TLayout::HardLinked  ? " in place"
                                           : Layout == TLayout::Symlinked ? " through a link"
                                                                          : " replacing") +
                                          (Grows ? ", growing" : ", shrinking");
                ASSERT_TRUE(Code == ChildSaved || Code == ChildNotSaved) << Where << ": " << Code;
                const auto Expect =
                    Layout == TLayout::HardLinked ? Found->InPlace : Found->Replacing;
                EXPECT_EQ(Code, ExpectSaved(Expect, Grows) ? ChildSaved : ChildNotSaved) << Where;
                EXPECT_EQ(ReadFileBytes(Scene.Target()), Code == ChildSaved ? Scene.New : Old)
                    << Where;
                const auto Kept = ReadFileBytes(Backup);
                if (Code == ChildSaved) {
                    EXPECT_EQ(Kept, Old) << Where;
                    struct stat Info {};
                    ASSERT_EQ(::stat(Backup.c_str(), &Info), 0) << Where;
                    EXPECT_EQ(Info.st_mode & 07777, Fault.Name == "fchown" ? 0600u : 0640u)
                        << Where;
                } else {
                    EXPECT_TRUE(Kept == OlderBackup || Kept == Old)
                        << Where << ": the backup holds " << Kept.size() << " other bytes";
                }
                EXPECT_EQ(Scene.Dir.Listing(),
                          Layout == TLayout::HardLinked  ? "DOOR.CFG DOOR.CFG~ NODE2.CFG"
                          : Layout == TLayout::Symlinked ? "DOOR.CFG REAL.CFG REAL.CFG~"
                                                         : "DOOR.CFG DOOR.CFG~")
                    << Where;
                ++Tried;
                if (HasFailure())
                    return;
            }
        }
    }
    std::printf("failing system calls tried with a backup: %d\n", Tried);
}

} // namespace

namespace {

// A file system without extended attributes (listing them is not supported): nothing to carry
// over, so the file is replaced as anywhere else, not written in place.
TEST(SaveFaults, AFileSystemWithoutAttributesStillReplacesTheFile) {
    TTempDir Dir;
    const auto Target = Dir / "DOOR.CFG";
    WriteFileBytes(Target, "old\r\n");
    const auto Inode = [&] {
        struct stat Info {};
        return ::stat(Target.c_str(), &Info) == 0 ? Info.st_ino : 0;
    };
    const auto Before = Inode();
    const int Code = RunInChild(
        [&] {
            TDoorConfigFile File;
            const auto Loaded = ReadDoorConfigFile(Target, File);
            const TSyscallFault NoAttributes{"attributes",
                                             {"flistxattr", "listxattr", "llistxattr"},
                                             EOPNOTSUPP,
                                             TExpect::Saved,
                                             TExpect::Saved};
            if (!Loaded.Loaded() || !FailSyscalls(NoAttributes))
                return ChildSetupFailed;
            const auto Saved = SaveDoorConfig(Loaded.Identity, NewRecord());
            return !Saved ? ChildNotSaved : Saved.Method == TSaveMethod::Replaced ? ChildSaved : 3;
        },
        false);
    EXPECT_EQ(Code, ChildSaved);
    EXPECT_NE(Inode(), Before);
    EXPECT_EQ(ReadFileBytes(Target), FormatDoorConfig(NewRecord()));
}

// Another program renames a file of its own over the name just as a save that writes in place
// opens it (the save is stopped at that open, as a debugger would stop it): the save finds
// another file and writes nothing, rather than overwriting the other program's.
TEST(SaveFaults, AFileRenamedInJustBeforeTheInPlaceOpenIsNotWritten) {
    TScene Scene("old\r\n", TLayout::HardLinked);
    const std::string Theirs = "theirs\r\n";
    WriteFileBytes(Scene.Dir / "THEIRS", Theirs);
    const int Code = RunInChild(
        [&] {
            TDoorConfigFile File;
            const auto Loaded = ReadDoorConfigFile(Scene.Target(), File);
            if (!Loaded.Loaded())
                return ChildSetupFailed;
            // The other program renames its file in at the first open for reading and
            // writing (at any later one, its file is gone from its own name).
            const scmp_arg_cmp ReadWrite{2, SCMP_CMP_MASKED_EQ, O_ACCMODE, O_RDWR};
            TSaveResult Saved;
            const bool Held = RunWithHeldCalls(
                {{SCMP_SYS(openat), {ReadWrite}}},
                [&](const seccomp_data &) {
                    (void)::rename((Scene.Dir / "THEIRS").c_str(), Scene.Target().c_str());
                },
                [&] { Saved = SaveDoorConfig(Loaded.Identity, NewRecord()); });
            if (!Held)
                return ChildSetupFailed;
            return Saved.Saved                            ? ChildSaved
                   : Saved.Change == TFileChange::Changed ? ChildNotSaved
                                                          : 3;
        },
        false);
    EXPECT_EQ(Code, ChildNotSaved);
    EXPECT_EQ(ReadFileBytes(Scene.Target()), Theirs);
    EXPECT_EQ(ReadFileBytes(Scene.Dir / "NODE2.CFG"), "old\r\n");
}

} // namespace
