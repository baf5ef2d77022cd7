#include "safefile/deferred_signals.h"

#include "posix/ending_signals.h"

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
