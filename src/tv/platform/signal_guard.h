#pragma once
// While a TSignalGuard lives, every signal that ends, stops or crashes the program first gives
// the terminal back: a signal asking for the end (SIGTERM, SIGHUP, SIGINT, SIGUSR1, SIGUSR2,
// SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF, SIGIO, SIGSTKFLT, SIGPWR, the real-time signals)
// restores it and ends the program with exit code 128 + the signal; SIGQUIT, SIGXCPU, SIGXFSZ
// and the faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP) restore it and
// raise the signal again; SIGTSTP, SIGTTIN and SIGTTOU restore it and stop, and on SIGCONT the
// terminal is taken again (in the background the program stops again instead). A signal sent to ask
// for the end that was ignored when the guard started stays ignored. exit() while the guard lives
// also gives the terminal back. A resize (SIGWINCH) and a resume are noticed through a self-pipe.
// Signal handlers can reach only static storage, so there is one guard at a time.

#include <termios.h>

#include <string_view>

class TSignalGuard {
public:
    // Enter takes the terminal (alternate screen and modes), Leave gives it back; Raw and Saved
    // are the terminal modes of the two states.
    TSignalGuard(int TtyFd, const termios &Saved, const termios &Raw, std::string_view Enter,
                 std::string_view Leave);
    ~TSignalGuard(); // gives the terminal back and restores the previous handlers
    TSignalGuard(const TSignalGuard &) = delete;
    TSignalGuard &operator=(const TSignalGuard &) = delete;

    // Readable while a notice waits.
    int NoticeFd() const;

    struct TNotices {
        bool Resized = false;
        bool Resumed = false;
    };
    TNotices TakeNotices();

    // From now on, giving the terminal back first sends Reset (the cursor shape's reset, say).
    void AddLeavePrefix(std::string_view Reset);

    // Stops the program as Ctrl-Z does in a shell (giving the terminal back meanwhile).
    static void Suspend();

    // A signal asking for the end calls Action with Data after giving the terminal back and
    // before the program ends (a file the run made to be removed, say); Action must be safe in a
    // signal handler. A null Action does nothing.
    static void SetEndAction(void (*Action)(const void *Data), const void *Data);
};

// Writes all of Bytes to the terminal Fd, again after an interrupting signal; gives up quietly
// when the terminal is gone (reading will tell). Safe in a signal handler.
void WriteTerminal(int Fd, std::string_view Bytes);
