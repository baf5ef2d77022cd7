#pragma once
// Waiting for what another process makes true (a screen, a file, a port), with a time limit, so
// that no test hangs on a program that never gets there.

#include <chrono>
#include <thread>

// Asks Condition every IntervalMs until it holds (true) or TimeoutMs have passed (false).
template <class TCondition>
bool WaitUntil(TCondition Condition, int TimeoutMs, int IntervalMs = 20) {
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    for (;;) {
        if (Condition())
            return true;
        if (std::chrono::steady_clock::now() >= Deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(IntervalMs));
    }
}
