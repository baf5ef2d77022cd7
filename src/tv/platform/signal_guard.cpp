#include "tv/platform/signal_guard.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "safefile/ending_signals.h"
#include "safefile/file_descriptor.h"
#include "tv/platform/terminal_failure.h"

namespace {

// What the handlers need, in static storage, written only before the handlers are installed.
struct TGuardState {
    int Fd = -1;
    termios Saved{};
    termios Raw{};
    std::array<char, 512> Enter{};
    size_t EnterLength = 0;
    std::array<char, 512> Leave{};
    size_t LeaveLength = 0;
    std::array<char, 64> Prefix{};
    volatile sig_atomic_t PrefixLength = 0;
    TFileDescriptor NoticeRead; // the self-pipe of the notices
    TFileDescriptor NoticeWrite;
    volatile sig_atomic_t Taken = 0;  // the terminal is in the program's modes
    volatile sig_atomic_t Retook = 0; // SIGCONT took the terminal again during a stop
};
TGuardState Guard;

// Every signal whose default action ends the process (signal(7): Term and Core, and the
// real-time signals) gives the terminal back first, so that none leaves it behind.

// Sent to ask for the end, by another process or the kernel (a closed pipe, a timer): the
// ending signals (safefile/ending_signals.h) of EndRequestSignals and the real-time ones end
// the program with 128 + the signal; those of CoreRequestSignals, and SIGXFSZ, end it by the
// signal itself, as by default (with a core dump). One that was ignored on entry stays
// ignored, as "nohup", a shell's background job or a parent that ignores SIGPIPE asked. The
// program ignores SIGXFSZ from its start (a write past the file size limit then fails with
// EFBIG, reported as a failed save), so that one normally stays ignored.
// The program's own faults and abort(): handled even when ignored on entry, since the kernel
// (or abort()) then ends the program regardless.
constexpr std::array FaultSignals = {
    SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP,
#ifdef SIGEMT
    SIGEMT,
#endif
};

std::array<struct sigaction, NSIG> Previous{};
std::array<bool, NSIG> Installed{};

void GiveBack() {
    if (!Guard.Taken)
        return;
    Guard.Taken = 0;
    WriteTerminal(Guard.Fd, {Guard.Prefix.data(), static_cast<size_t>(Guard.PrefixLength)});
    WriteTerminal(Guard.Fd, {Guard.Leave.data(), Guard.LeaveLength});
    tcsetattr(Guard.Fd, TCSANOW, &Guard.Saved);
}

void TakeAgain() {
    // After a stop that kept the terminal (SIGSTOP), it is given back first: taking it saves the
    // user's own modes (XTSAVE), which must not be overwritten with the program's.
    GiveBack();
    tcsetattr(Guard.Fd, TCSANOW, &Guard.Raw);
    WriteTerminal(Guard.Fd, {Guard.Enter.data(), Guard.EnterLength});
    Guard.Taken = 1;
    const char c = 'C';
    [[maybe_unused]] ssize_t n = write(Guard.NoticeWrite.Get(), &c, 1);
}

void OnEnd(int Signal) {
    GiveBack();
    _exit(128 + Signal);
}

void OnCrash(int Signal) {
    GiveBack();
    signal(Signal, SIG_DFL);
    raise(Signal); // delivered when the handler returns (or the fault happens again)
}

void OnStop(int) {
    const int savedErrno = errno;
    GiveBack();
    Guard.Retook = 0;
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    struct sigaction mine {};
    sigaction(SIGTSTP, &dfl, &mine);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    raise(SIGTSTP); // stops here until SIGCONT (or returns at once in an orphaned group)
    sigaction(SIGTSTP, &mine, nullptr);
    // The SIGCONT that ended the stop waits, held back while this handler runs; delivered, it
    // takes the terminal again, once.
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    if (!Guard.Retook && !sigismember(&pending, SIGCONT))
        TakeAgain();
    errno = savedErrno;
}

void OnContinue(int) {
    const int savedErrno = errno;
    TakeAgain();
    Guard.Retook = 1;
    errno = savedErrno;
}

void OnResize(int) {
    const int savedErrno = errno;
    const char c = 'W';
    [[maybe_unused]] ssize_t n = write(Guard.NoticeWrite.Get(), &c, 1);
    errno = savedErrno;
}

// The signals that a handler holds back while it runs: those that would run another handler
// on the half-restored terminal.
sigset_t HandlerMask() {
    sigset_t Mask = EndingSignals();
    sigaddset(&Mask, SIGXFSZ);
    sigaddset(&Mask, SIGTSTP);
    sigaddset(&Mask, SIGCONT);
    sigaddset(&Mask, SIGWINCH);
    return Mask;
}

bool IgnoredOnEntry(int Signal) {
    struct sigaction Now {};
    return sigaction(Signal, nullptr, &Now) == 0 && !(Now.sa_flags & SA_SIGINFO) &&
           Now.sa_handler == SIG_IGN;
}

void Install(int Signal, void (*Handler)(int), int Flags) {
    struct sigaction sa {};
    sa.sa_handler = Handler;
    sa.sa_mask = HandlerMask();
    sa.sa_flags = Flags;
    Installed[static_cast<size_t>(Signal)] =
        sigaction(Signal, &sa, &Previous[static_cast<size_t>(Signal)]) == 0;
}

// Installs Handler for a signal that another process sends, unless it was ignored on entry.
void InstallUnlessIgnored(int Signal, void (*Handler)(int), int Flags) {
    if (!IgnoredOnEntry(Signal))
        Install(Signal, Handler, Flags);
}

size_t Copy(std::array<char, 512> &To, std::string_view From) {
    const size_t n = std::min(To.size(), From.size());
    std::memcpy(To.data(), From.data(), n);
    return n;
}

} // namespace

void WriteTerminal(int Fd, std::string_view Bytes) {
    while (!Bytes.empty()) {
        const ssize_t n = write(Fd, Bytes.data(), Bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        Bytes.remove_prefix(static_cast<size_t>(n));
    }
}

TSignalGuard::TSignalGuard(int TtyFd, const termios &Saved, const termios &Raw,
                           std::string_view Enter, std::string_view Leave) {
    if (Guard.Fd >= 0)
        throw std::logic_error("only one terminal guard at a time");
    int Pipe[2];
    if (pipe2(Pipe, O_NONBLOCK | O_CLOEXEC) != 0)
        throw TTerminalFailure("cannot create a pipe for signal notices");
    Guard.NoticeRead = TFileDescriptor(Pipe[0]);
    Guard.NoticeWrite = TFileDescriptor(Pipe[1]);
    Guard.Fd = TtyFd;
    Guard.Saved = Saved;
    Guard.Raw = Raw;
    Guard.EnterLength = Copy(Guard.Enter, Enter);
    Guard.LeaveLength = Copy(Guard.Leave, Leave);
    tcsetattr(TtyFd, TCSANOW, &Raw);
    WriteTerminal(TtyFd, {Guard.Enter.data(), Guard.EnterLength});
    Guard.Taken = 1;
    // A program that calls exit() while the guard lives gets its terminal back too.
    static const bool atExit = [] { return std::atexit(GiveBack) == 0; }();
    (void)atExit;
    for (int s : EndRequestSignals)
        InstallUnlessIgnored(s, OnEnd, 0);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s)
        InstallUnlessIgnored(s, OnEnd, 0);
    for (int s : CoreRequestSignals)
        InstallUnlessIgnored(s, OnCrash, SA_RESETHAND);
    InstallUnlessIgnored(SIGXFSZ, OnCrash, SA_RESETHAND);
    for (int s : FaultSignals)
        Install(s, OnCrash, SA_RESETHAND);
    Install(SIGWINCH, OnResize, SA_RESTART);
    Install(SIGTSTP, OnStop, SA_RESTART);
    Install(SIGCONT, OnContinue, SA_RESTART);
}

TSignalGuard::~TSignalGuard() {
    // Give the terminal back before the handlers go, so no signal finds it half restored.
    sigset_t all, old;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old);
    GiveBack();
    tcsetattr(Guard.Fd, TCSADRAIN, &Guard.Saved);
    for (size_t s = 1; s < Installed.size(); ++s)
        if (Installed[s])
            sigaction(static_cast<int>(s), &Previous[s], nullptr);
    Installed = {};
    Guard.NoticeRead = {};
    Guard.NoticeWrite = {};
    Guard.PrefixLength = 0;
    Guard.Fd = -1;
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

int TSignalGuard::NoticeFd() const {
    return Guard.NoticeRead.Get();
}

TSignalGuard::TNotices TSignalGuard::TakeNotices() {
    TNotices notices;
    std::array<char, 64> buffer{};
    ssize_t n;
    while ((n = read(Guard.NoticeRead.Get(), buffer.data(), buffer.size())) > 0)
        for (ssize_t i = 0; i < n; ++i) {
            notices.Resized |= buffer[static_cast<size_t>(i)] == 'W';
            notices.Resumed |= buffer[static_cast<size_t>(i)] == 'C';
        }
    return notices;
}

void TSignalGuard::AddLeavePrefix(std::string_view Reset) {
    if (Guard.PrefixLength != 0 || Reset.size() > Guard.Prefix.size())
        return;
    std::memcpy(Guard.Prefix.data(), Reset.data(), Reset.size());
    Guard.PrefixLength = static_cast<sig_atomic_t>(Reset.size());
}

void TSignalGuard::Suspend() {
    raise(SIGTSTP);
}
