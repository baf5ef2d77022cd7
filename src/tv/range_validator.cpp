/*
 * Checks numbers in two stages: a character filter built from the range's lower end, then a parse
 * and a comparison with Min and Max. The filter's set is made once, in the constructor, so
 * changing Min later does not change which characters pass.
 */
#include "tv/range_validator.h"

#include <limits>

#include "tv/format_str.h"

namespace {

TCharSet RangeChars(int32_t Min) {
    TCharSet Chars("+-");
    Chars += TCharSet::Range('0', '9');
    if (Min >= 0)
        Chars.Remove('-');
    return Chars;
}

} // namespace

TRangeValidator::TRangeValidator(int32_t AMin, int32_t AMax)
    : TFilterValidator(RangeChars(AMin)), Min(AMin), Max(AMax) {}

std::optional<int32_t> TRangeValidator::ParseInt32(std::string_view S) {
    bool Negative = false;
    if (!S.empty() && (S.front() == '+' || S.front() == '-')) {
        Negative = S.front() == '-';
        S.remove_prefix(1);
    }
    // Catches the empty string and a lone sign.
    if (S.empty())
        return std::nullopt;
    // Accumulate the magnitude in 64 bits and stop as soon as it leaves the 32-bit range, so
    // that any number of digits (leading zeros included) is read safely.
    const int64_t Limit = Negative ? -int64_t{std::numeric_limits<int32_t>::min()}
                                   : int64_t{std::numeric_limits<int32_t>::max()};
    int64_t Value = 0;
    for (char C : S) {
        if (C < '0' || C > '9')
            return std::nullopt;
        Value = Value * 10 + (C - '0');
        // For "2147483648" the last digit brings Value to one above Limit and the result is
        // nothing; with "-" in front Limit is 2147483648 and the number fits. Checking after each
        // digit also keeps the 64-bit value from overflowing.
        if (Value > Limit)
            return std::nullopt;
    }
    return static_cast<int32_t>(Negative ? -Value : Value);
}

bool TRangeValidator::IsValid(std::string_view S) {
    // With Min at 0 or above this refuses "-0", which ParseInt32 would read as 0.
    if (!AllValid(S))
        return false;
    std::optional<int32_t> Number = ParseInt32(S);
    return Number && *Number >= Min && *Number <= Max;
}

std::string TRangeValidator::ErrorText() const {
    return FormatStr("Value not in the range %d to %d", {Min, Max});
}
