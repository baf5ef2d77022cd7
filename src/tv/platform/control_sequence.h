#pragma once
// The pieces of the control sequences the screen renderer writes: decimal parameters and
// CSI n Final.

#include <array>
#include <string>
#include <string_view>

inline void AppendNumber(std::string &Out, int N) {
    std::array<char, 12> Digits{};
    int Count = 0;
    do {
        Digits[static_cast<size_t>(Count++)] = static_cast<char>('0' + N % 10);
        N /= 10;
    } while (N > 0);
    while (Count > 0)
        Out += Digits[static_cast<size_t>(--Count)];
}

// CSI n Final, leaving out a parameter of 1 (the default of every sequence used here), after
// the control characters Before.
inline std::string Csi(int N, char Final, std::string_view Before = {}) {
    std::string S(Before);
    S += '\x1b';
    S += '[';
    if (N != 1)
        AppendNumber(S, N);
    S += Final;
    return S;
}
