#include "safefile/directory_lock.h"

#include <algorithm>
#include <cerrno>
#include <sys/file.h>
#include <thread>

TLockOutcome LockDirectory(int Dir, std::chrono::milliseconds Timeout) {
    using namespace std::chrono;
    const auto Deadline = steady_clock::now() + Timeout;
    // A save holds the lock for a few milliseconds: the first waits are short, later ones
    // longer, so that a long wait costs little.
    microseconds Pause{500};
    for (;;) {
        if (::flock(Dir, LOCK_EX | LOCK_NB) == 0)
            return TLockOutcome::Held;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return TLockOutcome::Unavailable; // e.g. ENOLCK: the file system keeps no locks
        const auto Now = steady_clock::now();
        if (Now >= Deadline)
            return TLockOutcome::TimedOut;
        std::this_thread::sleep_for(std::min<steady_clock::duration>(Pause, Deadline - Now));
        Pause = std::min(Pause * 2, microseconds(50000));
    }
}
