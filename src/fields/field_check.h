#pragma once
// What a setting's line takes, as data: nothing to check, a set of characters (the digits, the
// hexadecimal digits), or a whole number within bounds. The dialog makes the framework's
// validator of it; the command line asks it directly, with the same answers and the same words.

#include <cstdint>
#include <string>
#include <string_view>

enum class TCheckKind {
    None,    // any character
    CharSet, // every character one of Chars
    Range,   // an optional sign ("-" only when Min is negative) and digits, from Min to Max
};

struct TFieldCheck {
    TCheckKind Kind = TCheckKind::None;
    std::string_view Chars; // for CharSet
    int32_t Min = 0;        // for Range
    int32_t Max = 0;

    constexpr bool Checks() const { return Kind != TCheckKind::None; }
};

// The characters the digit fields take: "0" to "9".
inline constexpr std::string_view DigitChars = "0123456789";
// The characters the port address field takes: "0" to "9", "A" to "F", "a" to "f".
inline constexpr std::string_view HexDigitChars = "0123456789ABCDEFabcdef";

inline constexpr TFieldCheck NoCheck{};
inline constexpr TFieldCheck Digits{TCheckKind::CharSet, DigitChars};
inline constexpr TFieldCheck HexDigits{TCheckKind::CharSet, HexDigitChars};
constexpr TFieldCheck NumberIn(int32_t Min, int32_t Max) {
    return {TCheckKind::Range, {}, Min, Max};
}

// The characters a check of kind CharSet or Range lets be typed ("+-" and the digits for a
// range, without "-" when Min is not negative); empty for None, which takes any.
std::string TypableChars(const TFieldCheck &Check);

// Whether each character of Text could be typed into the line (the test while typing).
bool TakesTyping(const TFieldCheck &Check, std::string_view Text);
// A number of this many digits or more is no value of a Range, whatever it reads as: loading
// reads only the first twelve digits of a number.
inline constexpr long RangeDigitsRefused = 12;

// Whether Text passes as the line's whole value (the test on leaving it and on saving).
bool TakesValue(const TFieldCheck &Check, std::string_view Text);
// Why the check refuses a value, in the words of the dialog's error box; empty for None.
std::string CheckRefusal(const TFieldCheck &Check);
