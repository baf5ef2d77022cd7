#include "safefile/deferred_signals.h"

#include <initializer_list>

namespace {

sigset_t EndingSignals() {
    sigset_t Ending;
    sigemptyset(&Ending);
    for (int Signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE,
                       SIGXCPU, SIGVTALRM, SIGPROF, SIGIO})
        sigaddset(&Ending, Signal);
#ifdef SIGSTKFLT
    sigaddset(&Ending, SIGSTKFLT);
#endif
#ifdef SIGPWR
    sigaddset(&Ending, SIGPWR);
#endif
    for (int Signal = SIGRTMIN; Signal <= SIGRTMAX; ++Signal)
        sigaddset(&Ending, Signal);
    return Ending;
}

} // namespace

TDeferredSignals::TDeferredSignals() {
    const sigset_t Ending = EndingSignals();
    sigprocmask(SIG_BLOCK, &Ending, &PreviousMask);
    // Ignored and not blocked: a SIGXFSZ raised by a write is then discarded at once (a blocked
    // one would wait, even while ignored, and end the program once unblocked).
    struct sigaction Ignore {};
    Ignore.sa_handler = SIG_IGN;
    sigemptyset(&Ignore.sa_mask);
    sigaction(SIGXFSZ, &Ignore, &PreviousFileSize);
    sigset_t FileSize;
    sigemptyset(&FileSize);
    sigaddset(&FileSize, SIGXFSZ);
    sigprocmask(SIG_UNBLOCK, &FileSize, nullptr);
}

TDeferredSignals::~TDeferredSignals() {
    sigaction(SIGXFSZ, &PreviousFileSize, nullptr);
    sigprocmask(SIG_SETMASK, &PreviousMask, nullptr);
}
