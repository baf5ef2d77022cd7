#include "fields/field_check.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// The number S reads as (an optional sign, then one or more digits, nothing else), when it
// fits 32 bits.
std::optional<int32_t> WholeNumber(std::string_view S) {
    bool Negative = false;
    if (!S.empty() && (S.front() == '+' || S.front() == '-')) {
        Negative = S.front() == '-';
        S.remove_prefix(1);
    }
    if (S.empty())
        return std::nullopt;
    const int64_t Limit = Negative ? -int64_t{std::numeric_limits<int32_t>::min()}
                                   : int64_t{std::numeric_limits<int32_t>::max()};
    int64_t Value = 0;
    for (const char C : S) {
        if (C < '0' || C > '9')
            return std::nullopt;
        Value = Value * 10 + (C - '0');
        if (Value > Limit)
            return std::nullopt;
    }
    return static_cast<int32_t>(Negative ? -Value : Value);
}

} // namespace

std::string TypableChars(const TFieldCheck &Check) {
    switch (Check.Kind) {
    case TCheckKind::CharSet:
        return std::string(Check.Chars);
    case TCheckKind::Range:
        return std::string(Check.Min < 0 ? "+-" : "+") + std::string(DigitChars);
    case TCheckKind::None:
        break;
    }
    return {};
}

bool TakesTyping(const TFieldCheck &Check, std::string_view Text) {
    if (!Check.Checks())
        return true;
    const std::string Chars = TypableChars(Check);
    return std::all_of(Text.begin(), Text.end(),
                       [&Chars](char C) { return Chars.find(C) != std::string::npos; });
}

bool TakesValue(const TFieldCheck &Check, std::string_view Text) {
    if (!TakesTyping(Check, Text))
        return false;
    if (Check.Kind != TCheckKind::Range)
        return true;
    // Loading reads at most twelve digits of a number and drops the rest, so a longer one (even
    // of leading zeros) would load as another number.
    if (std::count_if(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; }) >=
        RangeDigitsRefused)
        return false;
    const auto Number = WholeNumber(Text);
    return Number && *Number >= Check.Min && *Number <= Check.Max;
}

std::string CheckRefusal(const TFieldCheck &Check) {
    switch (Check.Kind) {
    case TCheckKind::CharSet:
        return "Invalid character in input";
    case TCheckKind::Range:
        return "Value not in the range " + std::to_string(Check.Min) + " to " +
               std::to_string(Check.Max);
    case TCheckKind::None:
        break;
    }
    return {};
}
