#pragma once
// Holds back the signals that end the program (SIGHUP, SIGINT, SIGQUIT, SIGTERM) while the
// object lives, so that a save is never cut off between creating its temporary file and
// putting it in place. A signal that arrives meanwhile is delivered when the object goes.

#include <csignal>

class TDeferredSignals {
public:
    TDeferredSignals();
    ~TDeferredSignals();
    TDeferredSignals(const TDeferredSignals &) = delete;
    TDeferredSignals &operator=(const TDeferredSignals &) = delete;

private:
    sigset_t Previous;
};
