#include "config/parse_number.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t MaxDigits = 12;

// Exact in double precision: every power up to 10^22 is representable.
constexpr std::array<double, MaxDigits + 1> PowersOfTen{1e0, 1e1, 1e2, 1e3,  1e4,  1e5, 1e6,
                                                        1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

} // namespace

double ParseNumber(std::string_view S) {
    std::size_t P = 0;
    while (P < S.size() && !IsDigit(S[P]))
        ++P;
    if (P == S.size())
        return 0;

    const bool PointBefore = P >= 1 && S[P - 1] == '.';
    const bool Negative = (P >= 1 && S[P - 1] == '-') || (PointBefore && P >= 2 && S[P - 2] == '-');

    std::uint64_t Digits = 0;
    std::size_t Collected = 0;
    std::size_t AfterPoint = 0;
    bool HavePoint = PointBefore;
    for (std::size_t I = P; I < S.size() && (IsDigit(S[I]) || S[I] == '.'); ++I) {
        if (S[I] == '.') {
            HavePoint = true;
            continue;
        }
        if (Collected == MaxDigits)
            continue;
        Digits = Digits * 10 + static_cast<std::uint64_t>(S[I] - '0');
        ++Collected;
        if (HavePoint)
            ++AfterPoint;
    }
    const double Value = static_cast<double>(Digits) / PowersOfTen[AfterPoint];
    return Negative ? -Value : Value;
}

// Written out rather than std::round: that one function is all the program would take from the
// shared maths library, which costs about 300 KiB of resident memory at start-up.
double RoundHalfAwayFromZero(double X) {
    constexpr double AllWhole = 4503599627370496.0; // 2^52: from here on every double is whole
    if (!(std::fabs(X) < AllWhole))
        return X; // whole already, infinite or not a number
    const double Whole = static_cast<double>(static_cast<std::int64_t>(X)); // toward zero
    const double Fraction = X - Whole;                                      // exact
    if (Fraction >= 0.5)
        return Whole + 1;
    if (Fraction <= -0.5)
        return Whole - 1;
    return std::copysign(Whole, X); // -0.3 gives -0, as std::round does
}
