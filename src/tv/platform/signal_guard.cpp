#include "tv/platform/signal_guard.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "posix/ending_signals.h"
#include "posix/file_descriptor.h"
#include "tv/platform/terminal_failure.h"

namespace {

// What the handlers need, in static storage, written only before the handlers are installed
// (the prefix before its length says it is there). The strings are kept whole, however long the
// terminal's entry makes them: a part of the way back would leave the terminal half taken.
struct TGuardState {
    int Fd = -1;
    termios Saved{};
    termios Raw{};
    std::string Enter;
    std::string Leave;
    std::string Prefix;
    volatile sig_atomic_t PrefixLength = 0;
    TFileDescriptor NoticeRead; // the self-pipe of the notices
    TFileDescriptor NoticeWrite;
    volatile sig_atomic_t Taken = 0;  // the terminal is in the program's modes
    volatile sig_atomic_t Retook = 0; // SIGCONT took the terminal again during a stop
    // What an ending signal does before the end (SetEndAction); the action is cleared before
    // its data changes, so that a handler never sees the one without the other.
    void (*volatile EndAction)(const void *) = nullptr;
    const void *volatile EndData = nullptr;
};
TGuardState Guard;

// Every signal whose default action ends the process (signal(7): Term and Core, and the
// real-time signals) gives the terminal back first, so that none leaves it behind.

// Sent to ask for the end, by another process or the kernel (a closed pipe, a timer): the
// ending signals (posix/ending_signals.h) of EndRequestSignals and the real-time ones end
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

// Stops asked for by a key or by the terminal's job control.
constexpr std::array StopSignals = {SIGTSTP, SIGTTIN, SIGTTOU};

std::array<struct sigaction, NSIG> Previous{};
std::array<bool, NSIG> Installed{};

void GiveBack() {
    if (!Guard.Taken)
        return;
    Guard.Taken = 0;
    WriteTerminal(Guard.Fd, {Guard.Prefix.data(), static_cast<size_t>(Guard.PrefixLength)});
    WriteTerminal(Guard.Fd, Guard.Leave);
    tcsetattr(Guard.Fd, TCSANOW, &Guard.Saved);
}

// Blocks Signal, or unblocks it with How = SIG_UNBLOCK; gives the mask before.
sigset_t MaskOne(int How, int Signal) {
    sigset_t One, Before;
    sigemptyset(&One);
    sigaddset(&One, Signal);
    sigprocmask(How, &One, &Before);
    return Before;
}

// Sets Signal to its default action; gives the action it had, to be put back.
struct sigaction DefaultAction(int Signal) {
    struct sigaction Default {};
    Default.sa_handler = SIG_DFL;
    sigemptyset(&Default.sa_mask);
    struct sigaction Mine {};
    sigaction(Signal, &Default, &Mine);
    return Mine;
}

void TakeAgain() {
    // After a stop that kept the terminal (SIGSTOP), it is given back first: taking it saves the
    // user's own modes (XTSAVE), which must not be overwritten with the program's.
    GiveBack();
    // Continued in the background (a shell's "bg"), the program stops again at once, by the
    // kernel's SIGTTOU for the change of modes, and takes the terminal only in the foreground.
    const struct sigaction Mine = DefaultAction(SIGTTOU);
    const sigset_t Before = MaskOne(SIG_UNBLOCK, SIGTTOU);
    tcsetattr(Guard.Fd, TCSANOW, &Guard.Raw);
    sigprocmask(SIG_SETMASK, &Before, nullptr);
    sigaction(SIGTTOU, &Mine, nullptr);
    WriteTerminal(Guard.Fd, Guard.Enter);
    Guard.Taken = 1;
    const char C = 'C';
    [[maybe_unused]] ssize_t N = write(Guard.NoticeWrite.Get(), &C, 1);
}

void OnEnd(int Signal) {
    GiveBack();
    if (auto *Action = Guard.EndAction)
        Action(Guard.EndData);
    _exit(128 + Signal);
}

void OnCrash(int Signal) {
    GiveBack();
    signal(Signal, SIG_DFL);
    raise(Signal); // delivered when the handler returns (or the fault happens again)
}

// SIGTSTP (Ctrl-Z), and SIGTTIN and SIGTTOU (a read or a change of modes from the background,
// or sent): the terminal is given back before the stop.
void OnStop(int Signal) {
    const int SavedErrno = errno;
    GiveBack();
    Guard.Retook = 0;
    const struct sigaction Mine = DefaultAction(Signal);
    MaskOne(SIG_UNBLOCK, Signal);
    raise(Signal); // stops here until SIGCONT (or returns at once in an orphaned group)
    sigaction(Signal, &Mine, nullptr);
    // The SIGCONT that ended the stop waits, held back while this handler runs; delivered, it
    // takes the terminal again, once.
    sigset_t Pending;
    sigemptyset(&Pending);
    sigpending(&Pending);
    if (!Guard.Retook && !sigismember(&Pending, SIGCONT))
        TakeAgain();
    errno = SavedErrno;
}

void OnContinue(int) {
    const int SavedErrno = errno;
    TakeAgain();
    Guard.Retook = 1;
    errno = SavedErrno;
}

void OnResize(int) {
    const int SavedErrno = errno;
    const char C = 'W';
    [[maybe_unused]] ssize_t N = write(Guard.NoticeWrite.Get(), &C, 1);
    errno = SavedErrno;
}

// The signals that a handler holds back while it runs: those that would run another handler
// on the half-restored terminal.
sigset_t HandlerMask() {
    sigset_t Mask = EndingSignals();
    sigaddset(&Mask, SIGXFSZ);
    // Held back also so that giving the terminal back from the background is not stopped
    // half-way by SIGTTOU: the kernel lets a process that blocks it change the modes.
    for (int S : StopSignals)
        sigaddset(&Mask, S);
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
    struct sigaction Sa {};
    Sa.sa_handler = Handler;
    Sa.sa_mask = HandlerMask();
    Sa.sa_flags = Flags;
    Installed[static_cast<size_t>(Signal)] =
        sigaction(Signal, &Sa, &Previous[static_cast<size_t>(Signal)]) == 0;
}

// Installs Handler for a signal that another process sends, unless it was ignored on entry.
void InstallUnlessIgnored(int Signal, void (*Handler)(int), int Flags) {
    if (!IgnoredOnEntry(Signal))
        Install(Signal, Handler, Flags);
}

} // namespace

void WriteTerminal(int Fd, std::string_view Bytes) {
    while (!Bytes.empty()) {
        const ssize_t N = write(Fd, Bytes.data(), Bytes.size());
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0)
            return;
        Bytes.remove_prefix(static_cast<size_t>(N));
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
    Guard.Enter = Enter;
    Guard.Leave = Leave;
    tcsetattr(TtyFd, TCSANOW, &Raw);
    WriteTerminal(TtyFd, Guard.Enter);
    Guard.Taken = 1;
    // A program that calls exit() while the guard lives gets its terminal back too.
    static const bool AtExit = [] { return std::atexit(GiveBack) == 0; }();
    (void)AtExit;
    for (int S : EndRequestSignals)
        InstallUnlessIgnored(S, OnEnd, 0);
    for (int S = SIGRTMIN; S <= SIGRTMAX; ++S)
        InstallUnlessIgnored(S, OnEnd, 0);
    for (int S : CoreRequestSignals)
        InstallUnlessIgnored(S, OnCrash, SA_RESETHAND);
    InstallUnlessIgnored(SIGXFSZ, OnCrash, SA_RESETHAND);
    for (int S : FaultSignals)
        Install(S, OnCrash, SA_RESETHAND);
    Install(SIGWINCH, OnResize, SA_RESTART);
    for (int S : StopSignals)
        Install(S, OnStop, SA_RESTART);
    Install(SIGCONT, OnContinue, SA_RESTART);
}

TSignalGuard::~TSignalGuard() {
    // Give the terminal back before the handlers go, so no signal finds it half restored.
    sigset_t All, Old;
    sigfillset(&All);
    sigprocmask(SIG_BLOCK, &All, &Old);
    GiveBack();
    tcsetattr(Guard.Fd, TCSADRAIN, &Guard.Saved);
    for (size_t S = 1; S < Installed.size(); ++S)
        if (Installed[S])
            sigaction(static_cast<int>(S), &Previous[S], nullptr);
    Installed = {};
    Guard.NoticeRead = {};
    Guard.NoticeWrite = {};
    Guard.PrefixLength = 0;
    Guard.Fd = -1;
    sigprocmask(SIG_SETMASK, &Old, nullptr);
}

int TSignalGuard::NoticeFd() const {
    return Guard.NoticeRead.Get();
}

TSignalGuard::TNotices TSignalGuard::TakeNotices() {
    TNotices Notices;
    std::array<char, 64> Buffer{};
    ssize_t N;
    while ((N = read(Guard.NoticeRead.Get(), Buffer.data(), Buffer.size())) > 0)
        for (ssize_t I = 0; I < N; ++I) {
            Notices.Resized |= Buffer[static_cast<size_t>(I)] == 'W';
            Notices.Resumed |= Buffer[static_cast<size_t>(I)] == 'C';
        }
    return Notices;
}

void TSignalGuard::AddLeavePrefix(std::string_view Reset) {
    if (Guard.PrefixLength != 0)
        return;
    Guard.Prefix = Reset;
    // A handler that runs now sees either no prefix or the whole of it.
    std::atomic_signal_fence(std::memory_order_release);
    Guard.PrefixLength = static_cast<sig_atomic_t>(Guard.Prefix.size());
}

void TSignalGuard::SetEndAction(void (*Action)(const void *Data), const void *Data) {
    Guard.EndAction = nullptr;
    Guard.EndData = Data;
    Guard.EndAction = Action;
}

void TSignalGuard::Suspend() {
    raise(SIGTSTP);
}
