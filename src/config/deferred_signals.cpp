/*
 * The constructor saves the caller's whole signal mask and the destructor restores it, so signals
 * already blocked before stay blocked.
 */
#include "config/deferred_signals.h"

#include <initializer_list>

TDeferredSignals::TDeferredSignals() {
    sigset_t Ending;
    sigemptyset(&Ending);
    for (int Signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM})
        sigaddset(&Ending, Signal);
    sigprocmask(SIG_BLOCK, &Ending, &Previous);
}

TDeferredSignals::~TDeferredSignals() {
    sigprocmask(SIG_SETMASK, &Previous, nullptr);
}
