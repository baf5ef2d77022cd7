#pragma once
// The signals that another process (or the kernel, for a closed pipe, a timer or the CPU time
// limit) sends to end the program, spelled once: a save holds them back until the new file is
// in place, and the terminal is given back before they end the program.

#include <array>
#include <csignal>

// Their default action ends the program.
inline constexpr std::array EndRequestSignals = {
    SIGTERM,   SIGHUP, SIGINT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// Their default action ends the program with a core dump. SIGXFSZ, sent by the kernel for a
// write past the file size limit, is not among them: a save ignores it, so that the write fails
// with EFBIG instead.
inline constexpr std::array CoreRequestSignals = {SIGQUIT, SIGXCPU};

// Both lists and the real-time signals, SIGRTMIN to SIGRTMAX (which are no constants).
sigset_t EndingSignals();
