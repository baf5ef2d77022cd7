#pragma once
// For a child between fork and exec: every signal at its default action and none blocked, as a
// login shell starts a program. A test runner may ignore SIGPIPE or SIGXFSZ, or block signals,
// and exec passes that on to the program under test, which would hide its faults.

#include <csignal>

inline void ResetSignalsForExec() {
    struct sigaction Default {};
    Default.sa_handler = SIG_DFL;
    sigemptyset(&Default.sa_mask);
    for (int Signal = 1; Signal < NSIG; ++Signal)
        (void)::sigaction(Signal, &Default, nullptr); // refused for SIGKILL and SIGSTOP
    sigset_t None;
    sigemptyset(&None);
    ::sigprocmask(SIG_SETMASK, &None, nullptr);
}
