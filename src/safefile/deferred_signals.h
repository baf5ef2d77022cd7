#pragma once
// Holds back, while the object lives, every signal that another process (or the kernel, for a
// closed pipe, a timer or the CPU time limit) sends to end the program: SIGHUP, SIGINT,
// SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,
// SIGSTKFLT, SIGPWR and the real-time signals; so a save is never cut off between creating
// its temporary file and putting it in place. A signal that arrives meanwhile is delivered when
// the object goes. SIGXFSZ is ignored meanwhile (and its earlier disposition restored after),
// so that a write past the file size limit fails with EFBIG instead of ending the program: a
// held-back SIGXFSZ would only end it later, after the failed write.

#include <csignal>

class TDeferredSignals {
public:
    TDeferredSignals();
    ~TDeferredSignals();
    TDeferredSignals(const TDeferredSignals &) = delete;
    TDeferredSignals &operator=(const TDeferredSignals &) = delete;

private:
    sigset_t PreviousMask;
    struct sigaction PreviousFileSize;
};
