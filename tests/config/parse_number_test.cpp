/*
 * Checks how ParseNumber reads a number out of any text and how ApplyRangeRule then keeps that
 * text or replaces it with a limit. One table drives both: each text has its number and the
 * outcome under three range rules. Further tests pin the exactness of the division and the
 * rounding of halves.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/config.h"

namespace {

// "=" stands for the text unchanged.
struct TNumberCase {
    std::string Text;
    double Number;
    std::string AsMaxMinutes;
    std::string AsInactivity;
    std::string AsTotalGuesses;
};

// The loader applies the empty-value defaults of InactivityMinutes ("3") and TotalGuesses
// ("5") before the range rule; MaxMinutes has none.
TString255 Loaded(std::string_view Text, const TRangeRule &Rule, std::string_view Default) {
    // Only empty text takes the default; a single blank would not.
    return ApplyRangeRule(Text.empty() ? Default : Text, Rule);
}

// Text before the number is skipped, and a sign counts only directly before it: "x-5" is -5 but "-
// 5" is 5. A letter after a digit ends the number, so "1e5" is 1, while a second point is passed
// over. The limits apply to the rounded number: 65535.4999 keeps its text, 65535.5 counts as 65536
// and becomes "65535".
TEST(ParseNumber, ReadsAnyTextAndTheRangeRulesFollow) {
    const TNumberCase Cases[] = {
        {"", 0, "2", "3", "5"},
        {"abc", 0, "2", "0", "1"},
        {"-5", -5, "2", "0", "1"},
        {"12.7", 12.7, "=", "=", "="},
        {"1e5", 1, "2", "=", "1"},
        {"007", 7, "=", "=", "="},
        {"-.5", -0.5, "2", "0", "1"},
        {"0.5", 0.5, "2", "=", "1"},
        {"0.4", 0.4, "2", "0", "1"},
        {"1.4", 1.4, "2", "=", "1"},
        {"1.5", 1.5, "=", "=", "="},
        {"1.2.3", 1.23, "2", "=", "1"},
        {"x-5", -5, "2", "0", "1"},
        {"- 5", 5, "=", "=", "="},
        {"+5", 5, "=", "=", "="},
        {"5 minutes", 5, "=", "=", "="},
        {"255.5", 255.5, "=", "=", "255"},
        {"65535.5", 65535.5, "65535", "65535", "255"},
        {"65536", 65536, "65535", "65535", "255"},
        {"12345678901234", 123456789012.0, "65535", "65535", "255"},
        {"-12345678901234", -123456789012.0, "2", "0", "1"},
        {"65535.4999", 65535.4999, "=", "=", "255"},
        {"254.49", 254.49, "=", "=", "="},
        {"1.49999999999", 1.49999999999, "2", "=", "1"},
        {"0.00000000001", 1e-11, "2", "0", "1"},
        {"abc.5", 0.5, "2", "=", "1"}, // the point before the first digit is the decimal point
        {"-0", 0, "2", "0", "1"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE("text: \"" + Case.Text + "\"");
        EXPECT_EQ(ParseNumber(Case.Text), Case.Number);
        // Text within the range comes back as typed, never reformatted: "007" stays "007".
        const auto Expect = [&Case](const std::string &Column) {
            return Column == "=" ? Case.Text : Column;
        };
        EXPECT_EQ(Loaded(Case.Text, MaxMinutesRange, "").Str(), Expect(Case.AsMaxMinutes));
        EXPECT_EQ(Loaded(Case.Text, InactivityMinutesRange, "3").Str(), Expect(Case.AsInactivity));
        EXPECT_EQ(Loaded(Case.Text, TotalGuessesRange, "5").Str(), Expect(Case.AsTotalGuesses));
    }
}

TEST(ParseNumber, DividesByAnExactPowerOfTen) {
    // 12 digits after the point: 0.1 + 0.2 style drift would show in the last place.
    EXPECT_EQ(ParseNumber("0.300000000000"), 0.3);
    // The twelve digits and 10^12 are both exact in a double, so a single division rounds once and
    // equals the literal.
    EXPECT_EQ(ParseNumber(".123456789012"), 0.123456789012);
    // Digits beyond the twelfth are dropped, also after the point.
    EXPECT_EQ(ParseNumber("1.23456789012345"), 1.23456789012);
    EXPECT_EQ(ParseNumber("123456789012.5"), 123456789012.0);
}

// Rounding halves to even would give 0 for 0.5 and 2 for 2.5.
TEST(RoundHalfAwayFromZero, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(RoundHalfAwayFromZero(1.5), 2);
    EXPECT_EQ(RoundHalfAwayFromZero(0.5), 1);
    EXPECT_EQ(RoundHalfAwayFromZero(-0.5), -1);
    EXPECT_EQ(RoundHalfAwayFromZero(2.5), 3);
    EXPECT_EQ(RoundHalfAwayFromZero(1.4999), 1);
}

} // namespace
