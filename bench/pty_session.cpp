/*
 * Forks a program onto a pseudo-terminal, sends it keys through the master side and times what
 * comes back. Every chunk read also goes to the terminal model, whose answers to queries are
 * written straight back to the program. All times count from Mark, which the constructor and both
 * key methods reset, so a Collect right after construction measures the start-up. The child's end
 * is seen through a pidfd polled beside the master.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace {

double Ms(TClock::duration D) {
    return std::chrono::duration<double, std::milli>(D).count();
}

// Steady-clock values have no fixed epoch, so matching a step to logged timestamps needs this
// second clock.
double WallNow() {
    timespec Ts{};
    clock_gettime(CLOCK_REALTIME, &Ts);
    return static_cast<double>(Ts.tv_sec) + static_cast<double>(Ts.tv_nsec) * 1e-9;
}

// A write may take only part of the bytes; the loop sends the rest.
void WriteAll(int Fd, std::string_view Bytes) {
    while (!Bytes.empty()) {
        const ssize_t N = write(Fd, Bytes.data(), Bytes.size());
        if (N < 0) {
            if (errno == EINTR)
                continue;
            return; // the program is gone; the caller sees it end
        }
        Bytes.remove_prefix(static_cast<size_t>(N));
    }
}

} // namespace

TPtySession::TPtySession(const std::vector<std::string> &Argv, const std::string &Dir, int Width,
                         int Height, const std::string &Term)
    : Model(Width, Height) {
    winsize Ws{};
    Ws.ws_col = static_cast<unsigned short>(Width);
    Ws.ws_row = static_cast<unsigned short>(Height);
    std::vector<char *> Args;
    for (const auto &A : Argv)
        Args.push_back(const_cast<char *>(A.c_str()));
    Args.push_back(nullptr);
    // Copied before the fork because clearenv in the child drops the environment that getenv
    // points into.
    const std::string Path = getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin";
    const std::string Home = getenv("HOME") ? getenv("HOME") : "/";

    // Taken before the fork, so the first step's time includes fork and exec.
    Mark = TClock::now();
    MarkWall = WallNow();
    // wait4's ru_maxrss keeps the forked copy's resident size across exec; that copy holds only
    // this benchmark's anonymous memory (about 0.3 MiB), well below either program's peak.
    Child = forkpty(&Master, nullptr, nullptr, &Ws);
    if (Child < 0)
        throw std::runtime_error("forkpty failed");
    if (Child == 0) {
        clearenv();
        setenv("PATH", Path.c_str(), 1);
        setenv("HOME", Home.c_str(), 1);
        setenv("TERM", Term.c_str(), 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        // _exit ends the child without running the parent's exit handlers or flushing its copied
        // stdio buffers.
        if (chdir(Dir.c_str()) != 0)
            _exit(126);
        execvp(Args[0], Args.data());
        _exit(127);
    }
    // A pidfd turns readable when the process ends, so one poll can wait for output and exit
    // together.
    PidFd = static_cast<int>(syscall(SYS_pidfd_open, Child, 0));
    if (PidFd < 0)
        throw std::runtime_error("pidfd_open failed");
    // Without O_NONBLOCK the read loop in ReadSome would block once the output is drained.
    fcntl(Master, F_SETFL, fcntl(Master, F_GETFL) | O_NONBLOCK);
}

TPtySession::~TPtySession() {
    // A reaped pid may be reused, so the kill is skipped once Reap has run.
    if (!ChildDone && Child > 0) {
        kill(Child, SIGKILL);
        waitpid(Child, nullptr, 0);
    }
    if (PidFd >= 0)
        close(PidFd);
    if (Master >= 0)
        close(Master);
}

bool TPtySession::ReadSome(int TimeoutMs, TClock::time_point &LastByte,
                           TClock::time_point &PrevChunk, TStepOutput &Out) {
    std::array<pollfd, 2> Fds{{{Master, POLLIN, 0}, {PidFd, POLLIN, 0}}};
    if (poll(Fds.data(), Fds.size(), TimeoutMs) <= 0)
        return true;
    // A hang-up can still leave output to read, so it is drained like ordinary input.
    if (Fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        std::array<char, 65536> Buf{};
        for (;;) {
            const ssize_t N = read(Master, Buf.data(), Buf.size());
            if (N <= 0)
                break;
            const auto Now = TClock::now();
            // Must run before Bytes grows, as zero marks the first chunk. Chunks at 5.0, 5.4 and
            // 6.6 ms have gaps of 0.4 and 1.2 ms, giving two bursts.
            if (Out.Bytes == 0 || Now - PrevChunk >= BurstGap)
                ++Out.Bursts;
            PrevChunk = LastByte = Now;
            Out.Bytes += static_cast<size_t>(N);
            Out.Raw.append(Buf.data(), static_cast<size_t>(N));
            std::string Replies;
            Model.Feed(std::string_view(Buf.data(), static_cast<size_t>(N)), Replies);
            if (!Replies.empty())
                WriteAll(Master, Replies);
        }
    }
    // Reflects the poll made before the reading, so callers read once more after the end.
    return (Fds[1].revents & POLLIN) == 0;
}

TStepOutput TPtySession::Collect(std::chrono::milliseconds Quiet, std::chrono::milliseconds Limit,
                                 const std::function<bool(const TVtermScreen &)> &Done) {
    TStepOutput Out;
    Out.WallStart = MarkWall;
    TClock::time_point LastByte = Mark, PrevChunk = Mark;
    for (;;) {
        const auto Now = TClock::now();
        if (Now - Mark >= Limit)
            break;
        // Silence counts only after a first byte; a step without output lasts until Limit.
        const bool Quieted = Out.Bytes > 0 && Now - LastByte >= Quiet;
        if (Quieted && (!Done || Done(Model)))
            break;
        auto Wait = Limit - (Now - Mark);
        // With Quiet 100 ms, the last byte at 12 ms and now 30 ms, the wait is 82 ms. Once quiet
        // but not Done, it waits for the rest of Limit, since only new output can change the
        // screen.
        if (Out.Bytes > 0 && !Quieted)
            Wait = std::min<TClock::duration>(Wait, Quiet - (Now - LastByte));
        // Rounded up, so poll does not wake just short of the deadline.
        const int WaitMs =
            static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(Wait).count());
        if (!ReadSome(std::max(WaitMs, 1), LastByte, PrevChunk, Out)) {
            ReadSome(0, LastByte, PrevChunk, Out); // the program ended: take what it left
            break;
        }
    }
    Out.LastByteMs = Out.Bytes > 0 ? Ms(LastByte - Mark) : 0;
    return Out;
}

TStepOutput TPtySession::Key(std::string_view Bytes, std::chrono::milliseconds Quiet,
                             std::chrono::milliseconds Limit) {
    Mark = TClock::now();
    MarkWall = WallNow();
    WriteAll(Master, Bytes);
    return Collect(Quiet, Limit);
}

// The 10 ms slices let Limit be checked; an exit wakes poll at once, so they do not coarsen
// ExitMs. On a timeout Exited stays false and the destructor kills the child.
TExitResult TPtySession::KeyAndWaitExit(std::string_view Bytes, std::chrono::milliseconds Limit) {
    TExitResult Result;
    Mark = TClock::now();
    MarkWall = WallNow();
    WriteAll(Master, Bytes);
    TClock::time_point LastByte = Mark, PrevChunk = Mark;
    while (TClock::now() - Mark < Limit) {
        std::array<pollfd, 2> Fds{{{Master, POLLIN, 0}, {PidFd, POLLIN, 0}}};
        if (poll(Fds.data(), Fds.size(), 10) <= 0)
            continue;
        if (Fds[1].revents & POLLIN) {
            Result.Exited = true;
            // Taken before the last output is drained, to keep that work out of the figure.
            Result.ExitMs = Ms(TClock::now() - Mark);
            ReadSome(0, LastByte, PrevChunk, Result.Output);
            break;
        }
        ReadSome(0, LastByte, PrevChunk, Result.Output);
    }
    Result.Output.WallStart = MarkWall;
    Result.Output.LastByteMs = Result.Output.Bytes > 0 ? Ms(LastByte - Mark) : 0;
    if (Result.Exited)
        Reap(Result);
    return Result;
}

// Called only after the pidfd reported the end, so wait4 does not block. Status keeps the raw wait
// status.
void TPtySession::Reap(TExitResult &Result) {
    rusage Usage{};
    int Status = 0;
    if (wait4(Child, &Status, 0, &Usage) == Child) {
        ChildDone = true;
        Result.Status = Status;
        Result.MaxRssKiB = Usage.ru_maxrss;
    }
}
