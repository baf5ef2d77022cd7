/*
 * Gathers both signal lists and the real-time range into one set.
 */
#include "posix/ending_signals.h"

sigset_t EndingSignals() {
    sigset_t Ending;
    // The set must be initialised before sigaddset may touch it.
    sigemptyset(&Ending);
    for (const int Signal : EndRequestSignals)
        sigaddset(&Ending, Signal);
    for (const int Signal : CoreRequestSignals)
        sigaddset(&Ending, Signal);
    for (int Signal = SIGRTMIN; Signal <= SIGRTMAX; ++Signal)
        sigaddset(&Ending, Signal);
    return Ending;
}
