// --set on a file that others work on too: a change or a planted name between its load and its
// save, two runs at once, runs killed at random moments, a lock held by another, a path at the
// system's limit, names whose folder is missing. The real binary, started with every signal at
// its default action and none blocked, as a login shell starts it.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/time.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "config/config.h"
#include "posix/file_descriptor.h"
#include "support/default_signals.h"
#include "support/file_test_support.h"
#include "support/run_binary.h"

namespace {

constexpr unsigned Nobody = 65534;
// The exit code of a child that may not be traced (a sandbox without ptrace).
constexpr int NoTracing = 124;

struct TRun {
    pid_t Pid = -1;
    std::string ErrName;
};

// Starts teshcfg with Args in Cwd, standard error into ErrName; Traced: stopped at its start
// for the caller to trace.
pid_t Start(const std::vector<std::string> &Args, const std::string &Cwd,
            const std::string &ErrName, bool Traced = false, bool AsNobody = false) {
    const char *Binary = TeshcfgBinaryFor(AsNobody);
    const pid_t Child = ::fork();
    if (Child != 0)
        return Child;
    ResetSignalsForExec();
    const int Null = ::open("/dev/null", O_RDWR);
    const int Err = ::open(ErrName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (Null < 0 || Err < 0 || ::dup2(Null, 0) < 0 || ::dup2(Null, 1) < 0 || ::dup2(Err, 2) < 0 ||
        ::chdir(Cwd.c_str()) != 0)
        ::_exit(125);
    if (AsNobody && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
        ::_exit(126);
    if (Traced && ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
        ::_exit(NoTracing);
#if defined(__SANITIZE_ADDRESS__)
    // The leak check at exit stops the process's threads with ptrace, which a process traced to
    // its end cannot do: it would wait for ever. The run under the tracer goes without it.
    if (Traced) {
        const char *Options = ::getenv("ASAN_OPTIONS");
        const std::string WithoutLeaks =
            std::string(Options != nullptr ? Options : "") + ":detect_leaks=0";
        ::setenv("ASAN_OPTIONS", WithoutLeaks.c_str(), 1);
    }
#endif
    std::vector<char *> Argv{const_cast<char *>(Binary)};
    for (const auto &Arg : Args)
        Argv.push_back(const_cast<char *>(Arg.c_str()));
    Argv.push_back(nullptr);
    ::execv(Binary, Argv.data());
    ::_exit(127);
}

int Wait(pid_t Child) {
    int Status = 0;
    while (::waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
}

struct TResult {
    int ExitCode;
    std::string Err;
};

TResult RunSet(const std::vector<std::string> &Args, const TTempDir &Dir, bool AsNobody = false) {
    TTempDir Capture;
    const int Code = Wait(Start(Args, Dir.Path(), Capture / "err", false, AsNobody));
    return {Code, ReadFileBytes(Capture / "err")};
}

#if defined(__x86_64__)
// A moment in a traced run: a stop on entering (Entering) or leaving a system call.
using TMoment = std::function<bool(pid_t Child, const user_regs_struct &Regs, bool Entering)>;

// Entering close() of the file Path: the load is done with it.
TMoment Closing(const std::string &Path) {
    return [Path](pid_t Child, const user_regs_struct &Regs, bool Entering) {
        if (!Entering || static_cast<long>(Regs.orig_rax) != SYS_close)
            return false;
        char Link[4096] = {};
        const auto Proc =
            "/proc/" + std::to_string(Child) + "/fd/" + std::to_string(static_cast<int>(Regs.rdi));
        return ::readlink(Proc.c_str(), Link, sizeof Link - 1) > 0 && Path == Link;
    };
}

// Leaving an open() that found no file: the load of a missing file.
TMoment FoundNoFile() {
    return [](pid_t, const user_regs_struct &Regs, bool Entering) {
        return !Entering && static_cast<long>(Regs.orig_rax) == SYS_openat &&
               static_cast<long>(Regs.rax) == -ENOENT;
    };
}

// Runs teshcfg under ptrace and calls Meddle once, while it is stopped at the first moment When
// says: the moment between its load and its save.
TResult RunMeddled(const std::vector<std::string> &Args, const TTempDir &Dir, const TMoment &When,
                   const std::function<void()> &Meddle) {
    TTempDir Capture;
    const pid_t Child = Start(Args, Dir.Path(), Capture / "err", true);
    int Status = 0;
    ::waitpid(Child, &Status, 0); // stopped at the exec
    if (WIFEXITED(Status) && WEXITSTATUS(Status) == NoTracing)
        return {NoTracing, "tracing is not allowed here"};
    ::ptrace(PTRACE_SETOPTIONS, Child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    bool Entering = true;
    bool Meddled = false;
    while (!Meddled) {
        if (::ptrace(PTRACE_SYSCALL, Child, nullptr, nullptr) != 0 ||
            ::waitpid(Child, &Status, 0) != Child || !WIFSTOPPED(Status))
            break;
        if (WSTOPSIG(Status) != (SIGTRAP | 0x80))
            continue;
        user_regs_struct Regs{};
        ::ptrace(PTRACE_GETREGS, Child, nullptr, &Regs);
        if (When(Child, Regs, Entering)) {
            Meddle();
            Meddled = true;
        }
        Entering = !Entering;
    }
    if (WIFSTOPPED(Status))
        ::ptrace(PTRACE_DETACH, Child, nullptr, nullptr);
    const int Code = WIFEXITED(Status) ? WEXITSTATUS(Status) : Wait(Child);
    EXPECT_TRUE(Meddled) << "the run never reached the moment to meddle";
    return {Code, ReadFileBytes(Capture / "err")};
}
#endif

TDoorConfig Record(std::string_view MaxMinutes, std::string_view TotalGuesses = "5") {
    TDoorConfig Config;
    Config.BbsName = "Shared Board";
    Config.MaxMinutes = MaxMinutes;
    Config.TotalGuesses = TotalGuesses;
    return Config;
}

std::string RealPath(const std::string &Path) {
    char *Real = ::realpath(Path.c_str(), nullptr);
    std::string Result = Real ? Real : Path;
    std::free(Real);
    return Result;
}

bool IsLink(const std::string &Path) {
    struct stat Info {};
    return ::lstat(Path.c_str(), &Info) == 0 && S_ISLNK(Info.st_mode);
}

// What another program does to DOOR.CFG between --set's load and its save, and what the name
// must hold afterwards.
struct TMeddling {
    const char *What;
    const char *Says; // "changed", "replaced" or "created"
    std::function<bool(const TTempDir &)> Do;
    std::function<void(const TTempDir &)> Check;
};

// The other program's own file contents.
const std::string Theirs = FormatDoorConfig(Record("77"));

std::vector<TMeddling> Meddlings() {
    return {
        {"a rewrite in place", "changed",
         [](const TTempDir &Dir) {
             WriteFileBytes(Dir / "DOOR.CFG", Theirs);
             return true;
         },
         [](const TTempDir &Dir) { EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Theirs); }},
        {"the same size and time, other bytes", "changed",
         [](const TTempDir &Dir) {
             struct stat Before {};
             ::stat((Dir / "DOOR.CFG").c_str(), &Before);
             WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Record("10")));
             const timespec Times[2] = {Before.st_atim, Before.st_mtim};
             return ::utimensat(AT_FDCWD, (Dir / "DOOR.CFG").c_str(), Times, 0) == 0;
         },
         [](const TTempDir &Dir) {
             EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), FormatDoorConfig(Record("10")));
         }},
        {"a new file renamed over it", "changed",
         [](const TTempDir &Dir) {
             WriteFileBytes(Dir / "NEW", Theirs);
             return ::rename((Dir / "NEW").c_str(), (Dir / "DOOR.CFG").c_str()) == 0;
         },
         [](const TTempDir &Dir) { EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Theirs); }},
        {"a link to another file", "replaced",
         [](const TTempDir &Dir) {
             WriteFileBytes(Dir / "VICTIM", "victim\n");
             return ::symlink("VICTIM", (Dir / "LINK").c_str()) == 0 &&
                    ::rename((Dir / "LINK").c_str(), (Dir / "DOOR.CFG").c_str()) == 0;
         },
         [](const TTempDir &Dir) {
             EXPECT_TRUE(IsLink(Dir / "DOOR.CFG"));
             EXPECT_EQ(ReadFileBytes(Dir / "VICTIM"), "victim\n");
         }},
        // Read through, the link would show the bytes the save writes: "nothing to change".
        {"a link to a file of the bytes the save would write", "replaced",
         [](const TTempDir &Dir) {
             WriteFileBytes(Dir / "VICTIM", FormatDoorConfig(Record("90")));
             return ::symlink("VICTIM", (Dir / "LINK").c_str()) == 0 &&
                    ::rename((Dir / "LINK").c_str(), (Dir / "DOOR.CFG").c_str()) == 0;
         },
         [](const TTempDir &Dir) {
             EXPECT_TRUE(IsLink(Dir / "DOOR.CFG"));
             EXPECT_EQ(ReadFileBytes(Dir / "VICTIM"), FormatDoorConfig(Record("90")));
         }},
        {"a FIFO", "replaced",
         [](const TTempDir &Dir) {
             return ::unlink((Dir / "DOOR.CFG").c_str()) == 0 &&
                    ::mkfifo((Dir / "DOOR.CFG").c_str(), 0666) == 0;
         },
         [](const TTempDir &Dir) {
             struct stat Info {};
             EXPECT_TRUE(::lstat((Dir / "DOOR.CFG").c_str(), &Info) == 0 && S_ISFIFO(Info.st_mode));
         }},
    };
}

#if defined(__x86_64__)
TEST(SetTrust, AChangeOrANewNameBetweenLoadAndSaveIsExit101AndNothingIsWritten) {
    for (const auto &Meddling : Meddlings()) {
        SCOPED_TRACE(Meddling.What);
        TTempDir Dir;
        WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Record("60")));
        bool Done = false;
        const auto Run =
            RunMeddled({"--set", "MaxMinutes=90", "DOOR.CFG"}, Dir,
                       Closing(RealPath(Dir / "DOOR.CFG")), [&] { Done = Meddling.Do(Dir); });
        if (Run.ExitCode == NoTracing)
            GTEST_SKIP() << Run.Err;
        ASSERT_TRUE(Done);
        EXPECT_EQ(Run.ExitCode, 101);
        EXPECT_EQ(Run.Err, "teshcfg: cannot save DOOR.CFG: it was " + std::string(Meddling.Says) +
                               " by another program since it was read; nothing was written\n");
        Meddling.Check(Dir);
        const auto Listing = Dir.Listing();
        EXPECT_EQ(Listing.find("teshcfg-"), std::string::npos) << Listing;
    }
}

// As root, a device node planted at the name is never opened or written.
TEST(SetTrust, ADeviceNodePlantedAtTheNameIsNeverWritten) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may make a device node";
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Record("60")));
    bool Made = false;
    const auto Run = RunMeddled(
        {"--set", "MaxMinutes=90", "DOOR.CFG"}, Dir, Closing(RealPath(Dir / "DOOR.CFG")), [&] {
            // A device like /dev/null, of this folder's own.
            Made = ::unlink((Dir / "DOOR.CFG").c_str()) == 0 &&
                   ::mknod((Dir / "DOOR.CFG").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        });
    if (Run.ExitCode == NoTracing)
        GTEST_SKIP() << Run.Err;
    if (!Made)
        GTEST_SKIP() << "no device node may be made here";
    EXPECT_EQ(Run.ExitCode, 101);
    EXPECT_NE(Run.Err.find("it was replaced by another program"), std::string::npos) << Run.Err;
    struct stat Info {};
    ASSERT_EQ(::lstat((Dir / "DOOR.CFG").c_str(), &Info), 0);
    EXPECT_TRUE(S_ISCHR(Info.st_mode));
}

// Entering the rename that gives a new file its name.
TMoment Naming() {
    return [](pid_t, const user_regs_struct &Regs, bool Entering) {
        return Entering && static_cast<long>(Regs.orig_rax) == SYS_renameat2;
    };
}

// A file that appears where none was when --set started from the defaults, once before the
// save looks, once just before the new file takes the name: it is kept either way.
TEST(SetTrust, AFileCreatedMeanwhileIsKept) {
    for (const auto &When : {FoundNoFile(), Naming()}) {
        TTempDir Dir;
        const auto Run = RunMeddled({"--set", "MaxMinutes=90", "DOOR.CFG"}, Dir, When,
                                    [&] { WriteFileBytes(Dir / "DOOR.CFG", Theirs); });
        if (Run.ExitCode == NoTracing)
            GTEST_SKIP() << Run.Err;
        EXPECT_EQ(Run.ExitCode, 101);
        EXPECT_NE(Run.Err.find("it was created by another program"), std::string::npos) << Run.Err;
        EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Theirs);
        EXPECT_EQ(Dir.Listing(), "DOOR.CFG");
    }
}

// The text at Address in the traced process, up to its NUL (at most 255 bytes).
std::string TextIn(pid_t Child, unsigned long long Address) {
    const TFileDescriptor Memory(
        ::open(("/proc/" + std::to_string(Child) + "/mem").c_str(), O_RDONLY | O_CLOEXEC));
    char Text[256] = {};
    if (!Memory || ::pread(Memory.Get(), Text, sizeof Text - 1, static_cast<off_t>(Address)) <= 0)
        return {};
    return Text;
}

// On a file system without unnamed files the new file is made under a temporary name: a name
// planted there just before (a link to another file) is never opened, another name is taken.
// The file system is simulated: the traced run's unnamed open fails as it does there.
TEST(SetTrust, ATemporaryNamePlantedBeforeItsOpenIsNeverWrittenThrough) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Record("60")));
    WriteFileBytes(Dir / "VICTIM", "victim\n");
    TTempDir Capture;
    const pid_t Child =
        Start({"--set", "MaxMinutes=90", "DOOR.CFG"}, Dir.Path(), Capture / "err", true);
    int Status = 0;
    ::waitpid(Child, &Status, 0); // stopped at the exec
    if (WIFEXITED(Status) && WEXITSTATUS(Status) == NoTracing)
        GTEST_SKIP() << "tracing is not allowed here";
    ::ptrace(PTRACE_SETOPTIONS, Child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    bool Entering = true;
    bool Unnamed = false; // the unnamed open is under way
    std::string Planted;
    while (::ptrace(PTRACE_SYSCALL, Child, nullptr, nullptr) == 0 &&
           ::waitpid(Child, &Status, 0) == Child && WIFSTOPPED(Status)) {
        if (WSTOPSIG(Status) != (SIGTRAP | 0x80))
            continue;
        user_regs_struct Regs{};
        ::ptrace(PTRACE_GETREGS, Child, nullptr, &Regs);
        if (static_cast<long>(Regs.orig_rax) == SYS_openat) {
            const auto Flags = static_cast<int>(Regs.rdx);
            if (Entering && (Flags & O_TMPFILE) == O_TMPFILE) {
                Unnamed = true;
            } else if (!Entering && Unnamed) {
                Regs.rax = static_cast<unsigned long long>(-EOPNOTSUPP);
                ::ptrace(PTRACE_SETREGS, Child, nullptr, &Regs);
                Unnamed = false;
            } else if (Entering && (Flags & O_CREAT) && Planted.empty()) {
                const auto Name = TextIn(Child, Regs.rsi);
                if (Name.starts_with(".DOOR.CFG.teshcfg-") &&
                    ::symlink("VICTIM", (Dir / Name).c_str()) == 0)
                    Planted = Name;
            }
        }
        Entering = !Entering;
    }
    const int Code = WIFEXITED(Status) ? WEXITSTATUS(Status) : Wait(Child);
    ASSERT_FALSE(Planted.empty()) << "the run opened no temporary name";
    EXPECT_EQ(Code, 0) << ReadFileBytes(Capture / "err");
    EXPECT_EQ(ReadFileBytes(Dir / "VICTIM"), "victim\n");
    EXPECT_TRUE(IsLink(Dir / Planted));
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), FormatDoorConfig(Record("90")));
}
#endif

// Two runs at once on one file take turns: both values survive, every round.
TEST(SetTrust, TwoRunsAtOnceKeepBothValues) {
    TTempDir Dir;
    TTempDir Capture;
    for (int Round = 0; Round < 50; ++Round) {
        SCOPED_TRACE(Round);
        WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Record("60", "5")));
        const auto Minutes = std::to_string(100 + Round);
        const auto Guesses = std::to_string(10 + Round);
        const pid_t First =
            Start({"--set", "MaxMinutes=" + Minutes, "DOOR.CFG"}, Dir.Path(), Capture / "1");
        const pid_t Second =
            Start({"--set", "TotalGuesses=" + Guesses, "DOOR.CFG"}, Dir.Path(), Capture / "2");
        ASSERT_EQ(Wait(First), 0) << ReadFileBytes(Capture / "1");
        ASSERT_EQ(Wait(Second), 0) << ReadFileBytes(Capture / "2");
        ASSERT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), FormatDoorConfig(Record(Minutes, Guesses)));
    }
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG");
}

// Runs killed at random moments of their save leave the file whole; the next save leaves
// nothing of theirs beside it.
TEST(SetTrust, RunsKilledAtRandomLeaveNothingAfterTheNextSave) {
    TTempDir Dir;
    TTempDir Capture;
    WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Record("60")));
    const auto Began = std::chrono::steady_clock::now();
    ASSERT_EQ(Wait(Start({"--set", "MaxMinutes=61", "DOOR.CFG"}, Dir.Path(), Capture / "e")), 0);
    const auto Took = std::chrono::steady_clock::now() - Began;
    std::mt19937 Random(12345);
    std::uniform_int_distribution<long> Delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(Took).count() * 6 / 5);
    int Killed = 0;
    for (int Round = 0; Round < 40; ++Round) {
        const auto Minutes = std::to_string(100 + Round);
        const pid_t Child =
            Start({"--set", "MaxMinutes=" + Minutes, "DOOR.CFG"}, Dir.Path(), Capture / "e");
        std::this_thread::sleep_for(std::chrono::microseconds(Delay(Random)));
        ::kill(Child, SIGKILL);
        Killed += Wait(Child) == 128 + SIGKILL;
        const auto Now = ReadFileBytes(Dir / "DOOR.CFG");
        ASSERT_EQ(Now.size(), 871u) << Round;
        TDoorConfig Config;
        ASSERT_TRUE(LoadDoorConfig(Dir / "DOOR.CFG", Config).Loaded());
        ASSERT_EQ(Now, FormatDoorConfig(Record(Config.MaxMinutes.Str()))) << Round;
    }
    ASSERT_EQ(Wait(Start({"--set", "MaxMinutes=90", "DOOR.CFG"}, Dir.Path(), Capture / "e")), 0);
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG") << Killed << " of 40 runs were killed";
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), FormatDoorConfig(Record("90")));
}

// Another program holding the lock for longer than the wait: a message, not a hang.
TEST(SetTrust, ALockHeldByAnotherEndsInAMessage) {
    TTempDir Dir;
    const auto Old = FormatDoorConfig(Record("60"));
    WriteFileBytes(Dir / "DOOR.CFG", Old);
    const int Held = ::open(Dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(Held, LOCK_EX), 0);
    const auto Began = std::chrono::steady_clock::now();
    const auto Result = RunSet({"--set", "MaxMinutes=90", "DOOR.CFG"}, Dir);
    const auto Took = std::chrono::steady_clock::now() - Began;
    ::close(Held);
    EXPECT_EQ(Result.ExitCode, 101);
    EXPECT_EQ(Result.Err, "teshcfg: cannot save DOOR.CFG (lock failed): Another program kept it "
                          "locked; the file is unchanged\n");
    EXPECT_GE(Took, std::chrono::seconds(4));
    EXPECT_LT(Took, std::chrono::seconds(10));
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Old);
}

// A path of 4,088 bytes loads, so it saves: the temporary name lives in the open directory.
TEST(SetTrust, APathAtTheSystemsLimitIsSaved) {
    TTempDir Dir;
    std::string Path = RealPath(Dir.Path());
    const std::string Name = "/DOOR.CFG";
    while (Path.size() + Name.size() < 4088) {
        const auto Room = 4088 - Name.size() - Path.size() - 1;
        Path += "/" + std::string(std::min<std::size_t>(200, Room), 'd');
        ASSERT_EQ(::mkdir(Path.c_str(), 0755), 0) << Path.size();
    }
    Path += Name;
    ASSERT_EQ(Path.size(), 4088u);
    const auto Result = RunSet({"--set", "BbsName=At the limit", Path}, Dir);
    EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
    TDoorConfig Expected;
    Expected.BbsName = "At the limit";
    EXPECT_EQ(ReadFileBytes(Path), FormatDoorConfig(Expected));
    EXPECT_EQ(RunSet({"--set", "BbsName=Again", Path}, Dir).ExitCode, 0);
}

// A name whose folder does not exist, or is no folder, is "path not found" as loading says it.
TEST(SetTrust, ANameWithoutItsFolderIsExit3) {
    TTempDir Dir;
    WriteFileBytes(Dir / "plain", "a file\n");
    ASSERT_EQ(::symlink("nowhere/DOOR.CFG", (Dir / "DANGLING.CFG").c_str()), 0);
    const struct {
        const char *Name;
        const char *Reason;
    } Cases[] = {
        {"DANGLING.CFG", "No such file or directory"},
        {"plain/DOOR.CFG", "Not a directory"},
        {"missing/DOOR.CFG", "No such file or directory"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const auto Result = RunSet({"--set", "BbsName=x", Case.Name}, Dir);
        EXPECT_EQ(Result.ExitCode, 3);
        EXPECT_EQ(Result.Err,
                  "teshcfg: cannot open " + std::string(Case.Name) + ": " + Case.Reason + "\n");
    }
    EXPECT_EQ(Dir.Listing(), "DANGLING.CFG plain");
}

// The user's own file, read-only, in a folder the user may write: never replaced.
// A chain of 20 links (the system follows up to 40) is followed by every form, and saving keeps
// every link.
TEST(SetTrust, AChainOfTwentyLinksIsFollowedAndKept) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Record("60")));
    for (int I = 1; I <= 20; ++I)
        ASSERT_EQ(::symlink(I == 20 ? "DOOR.CFG" : ("L" + std::to_string(I + 1)).c_str(),
                            (Dir / ("L" + std::to_string(I))).c_str()),
                  0);
    const auto Get = RunTeshcfg({"--get", "MaxMinutes", "L1"}, Dir.Path());
    EXPECT_EQ(Get.ExitCode, 0) << Get.Err;
    EXPECT_EQ(Get.Out, "60\n");
    const auto Set = RunSet({"--set", "MaxMinutes=90", "L1"}, Dir);
    EXPECT_EQ(Set.ExitCode, 0) << Set.Err;
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), FormatDoorConfig(Record("90")));
    for (int I = 1; I <= 20; ++I)
        EXPECT_TRUE(IsLink(Dir / ("L" + std::to_string(I)))) << I;
}

// The user's own folder that the user may enter and write but not list (mode 0300): the file in
// it is read and saved (without the folder's lock, which needs a folder open for reading).
TEST(SetTrust, AFolderThatMayNotBeListedIsSaved) {
    TTempDir Dir;
    const std::string Folder = Dir / "hidden";
    ASSERT_EQ(::mkdir(Folder.c_str(), 0700), 0);
    WriteFileBytes(Folder + "/DOOR.CFG", FormatDoorConfig(Record("60")));
    if (::geteuid() == 0) { // the folder is the user's own, "nobody"'s where root runs this
        ASSERT_EQ(::chown((Folder + "/DOOR.CFG").c_str(), Nobody, Nobody), 0);
        ASSERT_EQ(::chown(Folder.c_str(), Nobody, Nobody), 0);
    }
    ASSERT_EQ(::chmod(Folder.c_str(), 0300), 0);
    const auto Set = RunSet({"--set", "MaxMinutes=90", "hidden/DOOR.CFG"}, Dir, true);
    EXPECT_EQ(Set.ExitCode, 0) << Set.Err;
    const auto Get = RunTeshcfg({"--get", "MaxMinutes", "hidden/DOOR.CFG"}, Dir.Path(), true);
    EXPECT_EQ(Get.Out, "90\n") << Get.Err;
    ASSERT_EQ(::chmod(Folder.c_str(), 0700), 0);
    EXPECT_EQ(ReadFileBytes(Folder + "/DOOR.CFG"), FormatDoorConfig(Record("90")));
    EXPECT_EQ(ListingOf(Folder), "DOOR.CFG");
}

TEST(SetTrust, TheUsersOwnReadOnlyFileIsNotSaved) {
    TTempDir Dir;
    const auto Old = FormatDoorConfig(Record("60"));
    WriteFileBytes(Dir / "DOOR.CFG", Old);
    ASSERT_TRUE(GiveToNobody(Dir / "DOOR.CFG"));
    ASSERT_EQ(::chmod((Dir / "DOOR.CFG").c_str(), 0444), 0);
    const auto Result = RunSet({"--set", "MaxMinutes=90", "DOOR.CFG"}, Dir, true);
    EXPECT_EQ(Result.ExitCode, 5); // access denied, as when opening
    EXPECT_EQ(Result.Err, "teshcfg: cannot save DOOR.CFG (write failed): Permission denied; the "
                          "file is unchanged\n");
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Old);
    struct stat Info {};
    ASSERT_EQ(::stat((Dir / "DOOR.CFG").c_str(), &Info), 0);
    EXPECT_EQ(Info.st_mode & 07777, 0444u);
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG");
}

} // namespace
