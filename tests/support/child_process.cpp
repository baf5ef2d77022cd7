/*
 * Starts programs with fork and execve, each in a process group of its own, and gathers their exit
 * status. TChildProcess and RunTool both resolve the program before forking and hand the child
 * over to ExecChild, which does not return. TChildProcess remembers the status once the child is
 * reaped, and its destructor signals the group only while none is known. RunTool instead reads the
 * output through a pipe until its end or a deadline, then reaps the child itself.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "support/default_signals.h"
#include "support/file_test_support.h"
#include "support/wait_until.h"

extern char **environ;

namespace {

using TClock = std::chrono::steady_clock;

std::string NameOf(const std::string &Entry) {
    // Without a '=', find gives npos and substr keeps the whole entry, so "HOME" and "HOME=/root"
    // have the same name.
    return Entry.substr(0, Entry.find('='));
}

int StatusCode(int Status) {
    // A child ended by SIGKILL (9) gives 137, as a shell reports it.
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
}

// In the child: its own process group, default signals, then the program; never returns.
[[noreturn]] void ExecChild(const std::vector<std::string> &Args, const TEnvironment &Env) {
    ::setpgid(0, 0);
    ResetSignalsForExec();
    std::vector<char *> Argv;
    for (const std::string &Arg : Args)
        Argv.push_back(const_cast<char *>(Arg.c_str()));
    // execve finds the end of both arrays by a null pointer. The pointers borrow from Args and
    // Env, which live until the program replaces this process image.
    Argv.push_back(nullptr);
    std::vector<char *> Envp;
    for (const std::string &Entry : Env)
        Envp.push_back(const_cast<char *>(Entry.c_str()));
    Envp.push_back(nullptr);
    ::execve(Argv[0], Argv.data(), Envp.data());
    ::_exit(127);
}

// The note of a running process group in the test's private folder (tests/main/private_tmp.h).
std::string GroupNote(pid_t Group) {
    return TempFolder() + "/process-group-" + std::to_string(Group);
}

std::vector<std::string> Resolved(std::vector<std::string> Args) {
    if (Args.empty())
        throw std::invalid_argument("no program to run");
    // A name not found stays as given; execve then fails in the child, which exits with 127.
    if (const auto Path = FindProgram(Args[0]))
        Args[0] = *Path;
    return Args;
}

} // namespace

TEnvironment EnvironmentWith(const TEnvironment &Changes) {
    TEnvironment Env;
    for (char **Entry = environ; *Entry != nullptr; ++Entry) {
        const std::string Text = *Entry;
        bool Changed = false;
        for (const std::string &Change : Changes)
            Changed = Changed || NameOf(Change) == NameOf(Text);
        // An inherited entry named in Changes is dropped whether it is to be replaced or removed;
        // the loop below adds back only those with a value.
        if (!Changed)
            Env.push_back(Text);
    }
    for (const std::string &Change : Changes)
        if (Change.find('=') != std::string::npos)
            Env.push_back(Change);
    return Env;
}

std::optional<std::string> FindProgram(const std::string &Program) {
    if (Program.find('/') != std::string::npos)
        return ::access(Program.c_str(), X_OK) == 0 ? std::optional(Program) : std::nullopt;
    const char *Path = std::getenv("PATH");
    std::string Dirs = Path != nullptr ? Path : "/usr/bin:/bin";
    size_t Start = 0;
    while (Start <= Dirs.size()) {
        // The min turns npos at the last entry into the length. Otherwise End + 1 would wrap to 0
        // and the search would start over. For "/usr/bin:/bin", Start goes 0, 9, 14 and the loop
        // ends.
        const size_t End = std::min(Dirs.find(':', Start), Dirs.size());
        const std::string Candidate = Dirs.substr(Start, End - Start) + "/" + Program;
        if (End > Start && ::access(Candidate.c_str(), X_OK) == 0)
            return Candidate;
        Start = End + 1;
    }
    return std::nullopt;
}

TChildProcess::TChildProcess(const std::vector<std::string> &Args, const TEnvironment &Env,
                             int KeepFd) {
    // Done before the fork, so that a missing program name throws in the test and not in a copy of
    // it.
    const std::vector<std::string> Program = Resolved(Args);
    Child = ::fork();
    if (Child < 0)
        throw std::runtime_error("fork failed");
    if (Child == 0) {
        const int Null = ::open("/dev/null", O_RDWR);
        ::dup2(Null, STDIN_FILENO);
        ::dup2(Null, STDOUT_FILENO);
        ::dup2(Null, STDERR_FILENO);
        // Clears close-on-exec in the child's descriptor table only; the parent's descriptor keeps
        // its flag.
        if (KeepFd >= 0)
            ::fcntl(KeepFd, F_SETFD, 0);
        ExecChild(Program, Env);
    }
    ::setpgid(Child, Child); // also here, so that the group exists before the first kill
    // Noted for the test's private folder, whose sweeper ends it should this process end first.
    const int Note = ::open(GroupNote(Child).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    // The note stays empty, as its name alone carries the group's number.
    if (Note >= 0)
        ::close(Note);
}

TChildProcess::~TChildProcess() {
    // An unreaped child still holds its process number, so the signal cannot reach a stranger that
    // was given the same one.
    if (!Status) {
        ::kill(-Child, SIGTERM);
        if (!Wait(2000)) {
            ::kill(-Child, SIGKILL);
            Wait(5000);
        }
    }
    ::unlink(GroupNote(Child).c_str());
}

bool TChildProcess::Running() {
    // A child found ended here is reaped, and its status kept for later calls.
    return !Wait(0);
}

std::optional<int> TChildProcess::Wait(int TimeoutMs) {
    const auto Reaped = [&] {
        int Raw = 0;
        // waitpid reports a child's end only once, so a known status must stop further calls.
        // WNOHANG makes it return 0 while the child runs.
        if (!Status && ::waitpid(Child, &Raw, WNOHANG) == Child)
            Status = StatusCode(Raw);
        return Status.has_value();
    };
    WaitUntil(Reaped, TimeoutMs, 10);
    return Status;
}

TToolResult RunTool(const std::vector<std::string> &Args, const TEnvironment &Env, int TimeoutMs) {
    const std::vector<std::string> Program = Resolved(Args);
    int Out[2];
    // Close-on-exec shuts both pipe ends at exec, while the dup2 copy on standard output lacks the
    // flag and stays. The parent has to close its own write end too, or read would never see the
    // end of the output.
    if (::pipe2(Out, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t Child = ::fork();
    if (Child < 0)
        throw std::runtime_error("fork failed");
    if (Child == 0) {
        const int Null = ::open("/dev/null", O_RDWR);
        ::dup2(Null, STDIN_FILENO);
        ::dup2(Out[1], STDOUT_FILENO);
        ::dup2(Null, STDERR_FILENO);
        ExecChild(Program, Env);
    }
    ::setpgid(Child, Child);
    ::close(Out[1]);
    TToolResult Result;
    const auto Deadline = TClock::now() + std::chrono::milliseconds(TimeoutMs);
    bool TimedOut = false;
    for (;;) {
        // Worked out anew each turn, so a tool that keeps writing small pieces cannot extend its
        // time.
        const auto Left =
            std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - TClock::now());
        if (Left.count() <= 0) {
            TimedOut = true;
            break;
        }
        pollfd Poll{Out[0], POLLIN, 0};
        // A timeout or an interrupted poll goes back to the deadline check, which decides whether
        // to stop.
        if (::poll(&Poll, 1, static_cast<int>(Left.count())) <= 0)
            continue;
        char Buffer[4096];
        const ssize_t Got = ::read(Out[0], Buffer, sizeof Buffer);
        if (Got <= 0)
            break;
        Result.Out.append(Buffer, static_cast<size_t>(Got));
    }
    ::close(Out[0]);
    // Must come before the waitpid below, which blocks until the child ends.
    if (TimedOut)
        ::kill(-Child, SIGKILL);
    int Raw = 0;
    ::waitpid(Child, &Raw, 0);
    Result.ExitCode = TimedOut ? -1 : StatusCode(Raw);
    return Result;
}
