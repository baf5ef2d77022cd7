/*
 * Starts the teshcfg binary in a forked child, either on plain files or on a pseudo-terminal, and
 * returns its exit code and output. Both runs first settle the binary's path in the parent, then
 * fork, redirect and change directory in the child, and leave Exec to drop the user and replace
 * the process. Exit codes 125, 126 and 127 mark a child that failed at redirection or chdir, at
 * dropping the user, or at execv. Standard error goes through a file that the parent reads after
 * waitpid.
 */
#include "support/run_binary.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/default_signals.h"

namespace {

constexpr unsigned Nobody = 65534;
constexpr unsigned TimeoutSeconds = 20;

// In the child: drops to "nobody" when asked (and running as root), then runs the binary with
// every signal at its default action.
[[noreturn]] void Exec(const char *Binary, const std::vector<std::string> &Args, bool AsNobody) {
    // The order matters: once setuid has given up root, setgroups and setgid would be refused.
    if (AsNobody && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
        ::_exit(126);
    std::vector<char *> Argv{const_cast<char *>(Binary)};
    for (const auto &Arg : Args)
        Argv.push_back(const_cast<char *>(Arg.c_str()));
    Argv.push_back(nullptr);
    ResetSignalsForExec();
    ::execv(Binary, Argv.data());
    ::_exit(127);
}

int ExitCodeOf(int Status) {
    // A child ended by SIGKILL (9) yields 137.
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
}

} // namespace

// The binary to run. "nobody" may be unable to reach the build's own, as when the clone sits
// below a folder only its owner may enter (root's home): that user runs a copy made once in a
// temporary folder open to all, removed when the test program ends.
const char *TeshcfgBinaryFor(bool AsNobody) {
    if (!AsNobody || ::geteuid() != 0)
        return TESHCFG_BINARY;
    // Both statics are set up once and in the parent, Copy after Folder, whose path it uses. A
    // child leaves through execv or _exit, which run no destructors, so it can't remove the folder
    // under the parent.
    static const TTempDir Folder;
    static const std::string Copy = [] {
        const auto Path = Folder / "teshcfg";
        WriteFileBytes(Path, ReadFileBytes(TESHCFG_BINARY));
        ::chmod(Path.c_str(), 0755);
        return Path;
    }();
    return Copy.c_str();
}

TRunResult RunTeshcfg(const std::vector<std::string> &Args, const std::string &Cwd, bool AsNobody) {
    const char *Binary = TeshcfgBinaryFor(AsNobody);
    TTempDir Capture;
    const auto OutName = Capture / "out";
    const auto ErrName = Capture / "err";
    const pid_t Child = ::fork();
    if (Child == 0) {
        // The files are opened while the child still has the test's user; the descriptors stay
        // usable after Exec drops it.
        const int In = ::open("/dev/null", O_RDONLY);
        const int Out = ::open(OutName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int Err = ::open(ErrName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (In < 0 || Out < 0 || Err < 0 || ::dup2(In, 0) < 0 || ::dup2(Out, 1) < 0 ||
            ::dup2(Err, 2) < 0 || ::chdir(Cwd.c_str()) != 0)
            ::_exit(125);
        ::alarm(TimeoutSeconds);
        // The alarm outlives execv: unless the binary handles SIGALRM (14), it ends after 20
        // seconds with code 142.
        Exec(Binary, Args, AsNobody);
    }
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    TRunResult Result;
    Result.ExitCode = ExitCodeOf(Status);
    Result.Out = ReadFileBytes(OutName);
    Result.Err = ReadFileBytes(ErrName);
    return Result;
}

TRunResult RunTeshcfgInTerminal(const std::vector<std::string> &Args, const std::string &Cwd,
                                bool AsNobody, std::string_view WaitFor, std::string_view Keys,
                                unsigned short Columns, unsigned short Rows) {
    const char *Binary = TeshcfgBinaryFor(AsNobody);
    TTempDir Capture;
    const auto ErrName = Capture / "err";
    winsize Size{};
    Size.ws_row = Rows;
    Size.ws_col = Columns;
    int Master = -1;
    const pid_t Child = ::forkpty(&Master, nullptr, nullptr, &Size);
    if (Child == 0) {
        const int Err = ::open(ErrName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (Err < 0 || ::dup2(Err, 2) < 0 || ::chdir(Cwd.c_str()) != 0)
            ::_exit(125);
        ::setenv("TERM", "xterm", 1);
        Exec(Binary, Args, AsNobody);
    }
    TRunResult Result;
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(TimeoutSeconds);
    bool Typed = Keys.empty();
    for (;;) {
        pollfd Poll{Master, POLLIN, 0};
        // A wait of at most 100 ms lets the deadline be checked even when the program prints
        // nothing.
        if (::poll(&Poll, 1, 100) > 0) {
            char Buffer[4096];
            const auto Got = ::read(Master, Buffer, sizeof Buffer);
            if (Got <= 0)
                break; // the program has ended and closed the terminal
            Result.Out.append(Buffer, static_cast<std::size_t>(Got));
        }
        // Searches all output so far, so a WaitFor split between two reads is still found.
        if (!Typed && !WaitFor.empty() && Result.Out.find(WaitFor) != std::string::npos) {
            Typed = ::write(Master, Keys.data(), Keys.size()) == static_cast<ssize_t>(Keys.size());
        }
        if (std::chrono::steady_clock::now() > Deadline) {
            ::kill(Child, SIGKILL);
            break;
        }
    }
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    ::close(Master);
    Result.ExitCode = ExitCodeOf(Status);
    Result.Err = ReadFileBytes(ErrName);
    return Result;
}
