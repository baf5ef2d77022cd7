// ParseNumber and the loader's range rules against a reference written from the rules' text.
//
// The reference builds the number's decimal text ("-", the kept digits, the point where it
// stands) and converts it with std::from_chars, which rounds correctly; ParseNumber divides the
// kept digits by an exact power of ten, which rounds correctly as well, so the two must agree to
// the last bit. The range rule is checked in its threshold form (below Lower - 0.5 the lower
// replacement; then, read again, at or above Upper + 0.5 the upper one).

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/bounded_string.h"
#include "config/parse_number.h"
#include "config/range_rules.h"
#include "fuzz_support.h"

namespace {

constexpr std::size_t KeptDigits = 12;

bool Digit(char C) {
    return C >= '0' && C <= '9';
}

double ReferenceParseNumber(std::string_view S) {
    std::size_t P = 0;
    while (P < S.size() && !Digit(S[P]))
        ++P;
    if (P == S.size())
        return 0;
    const bool Negative =
        (P >= 1 && S[P - 1] == '-') || (P >= 2 && S[P - 2] == '-' && S[P - 1] == '.');
    bool SeenPoint = P >= 1 && S[P - 1] == '.';
    std::string Whole, Fraction;
    for (std::size_t I = P; I < S.size() && (Digit(S[I]) || S[I] == '.'); ++I) {
        if (S[I] == '.') {
            SeenPoint = true;
        } else if (Whole.size() + Fraction.size() < KeptDigits) {
            (SeenPoint ? Fraction : Whole) += S[I];
        }
    }
    std::string Text = (Negative ? "-" : "") + (Whole.empty() ? "0" : Whole);
    if (!Fraction.empty())
        Text += "." + Fraction;
    double Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    FuzzCheck(Error == std::errc() && End == Text.data() + Text.size(), "reference conversion");
    return Value;
}

TString255 ReferenceRangeRule(std::string_view Text, const TRangeRule &Rule) {
    TString255 Result = Text;
    if (ReferenceParseNumber(Result) < Rule.LowerBound - 0.5)
        Result = Rule.LowerReplacement;
    if (ReferenceParseNumber(Result) >= Rule.UpperBound + 0.5)
        Result = Rule.UpperReplacement;
    return Result;
}

bool SameDouble(double A, double B) {
    // -0 and 0 are the same number to the range rules.
    return A == B && std::isfinite(A);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    const std::string_view S(reinterpret_cast<const char *>(Data), Size);

    const double Got = ParseNumber(S);
    const double Want = ReferenceParseNumber(S);
    FuzzCheck(SameDouble(Got, Want), "ParseNumber differs from the reference");
    FuzzCheck(std::fabs(Got) < 1e12, "ParseNumber kept more than twelve digits");

    const double Rounded = RoundHalfAwayFromZero(Got);
    FuzzCheck(std::fabs(Rounded - Got) <= 0.5 && Rounded == std::trunc(Rounded),
              "rounding is not to the nearest whole number");
    if (std::fabs(Got - std::trunc(Got)) == 0.5)
        FuzzCheck(std::fabs(Rounded) > std::fabs(Got), "a half does not round away from zero");

    for (const auto *Rule : {&MaxMinutesRange, &InactivityMinutesRange, &TotalGuessesRange}) {
        const auto Result = ApplyRangeRule(S, *Rule);
        FuzzCheck(Result == ReferenceRangeRule(S, *Rule), "range rule differs from the reference");
        FuzzCheck(Result == TString255(S) || Result == Rule->LowerReplacement ||
                      Result == Rule->UpperReplacement,
                  "range rule made up a text");
        // A text the rule gives back is in range: applying the rule again changes nothing.
        FuzzCheck(ApplyRangeRule(Result, *Rule) == Result, "range rule is not idempotent");
    }
    return 0;
}
