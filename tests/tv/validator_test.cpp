// What the filter and range validators accept while typing and as a whole
// value.

#include <gtest/gtest.h>

#include <string>

#include "support/case_name.h"
#include "tv/char_set.h"
#include "tv/cluster.h"
#include "tv/event.h"
#include "tv/filter_validator.h"
#include "tv/format_str.h"
#include "tv/group.h"
#include "tv/list_viewer.h"
#include "tv/range_validator.h"
#include "tv/validator.h"
#include "widget_harness.h"

namespace {

// Checks character sets, the validators that use them and the formatter that puts numbers into a
// text. Input asks a validator about text as it is typed, while IsValid judges a finished value,
// so the two can give different answers for the same text. The range rules run as a table through
// one parameterized test. The fixture near the end calls Valid on a headless screen, where a
// refusal opens a box that a key queued beforehand has to close.
const TCharSet Digits = TCharSet::Range('0', '9');

// Adds to a copy, so the shared Digits stays as it is.
TCharSet HexDigits() {
    TCharSet Set = Digits;
    Set += TCharSet::Range('A', 'F');
    Set += TCharSet::Range('a', 'f');
    return Set;
}

// S is taken by value: literals convert to a string, and whatever the validator does to it stays
// in this copy.
bool Input(TValidator &V, std::string S) {
    return V.IsValidInput(S, false);
}

TEST(CharSetTest, BuildsFromTextsAndRanges) {
    TCharSet Set("+-");
    EXPECT_TRUE(Set.Contains('+'));
    EXPECT_TRUE(Set.Contains('-'));
    EXPECT_FALSE(Set.Contains('0'));
    Set += Digits;
    EXPECT_TRUE(Set.Contains('0') && Set.Contains('9'));
    // '/' and ':' are the ASCII neighbours of '0' and '9', so a range one too wide at either end
    // fails here.
    EXPECT_FALSE(Set.Contains('/') || Set.Contains(':'));
    Set.Remove('-');
    EXPECT_FALSE(Set.Contains('-'));
    // Both ends of a range belong to it, even at 255, where an 8-bit counter would wrap to 0.
    EXPECT_TRUE(TCharSet::Range(0, 255).Contains(255));
    EXPECT_TRUE(TCharSet::Range(0, 255).Contains(0));
    int Count = 0;
    TCharSet Hex = HexDigits();
    // C is an int because a uint8_t would wrap to 0 after 255 and the loop would never end.
    for (int C = 0; C < 256; ++C)
        Count += Hex.Contains(static_cast<uint8_t>(C));
    // 10 digits, 6 capitals and 6 small letters; a stray bit anywhere in the 256 would change the
    // sum.
    EXPECT_EQ(Count, 22);
}

TEST(FilterValidatorTest, AcceptsOnlyTextsOfItsCharacters) {
    TFilterValidator Hex(HexDigits());
    // The empty text passes because it holds no character outside the set.
    for (const char *S : {"", "2f8", "2F8", "0123456789abcdefABCDEF"}) {
        EXPECT_TRUE(Input(Hex, S)) << S;
        EXPECT_TRUE(Hex.IsValid(S)) << S;
    }
    // "\xff" is a negative value where char is signed, and must still be looked up as 255.
    for (const char *S : {"2g8", " ", "1.5", "-1", "\xff"}) {
        EXPECT_FALSE(Input(Hex, S)) << S;
        EXPECT_FALSE(Hex.IsValid(S)) << S;
    }
}

// One row of the table: Valid is the expected answer of IsValid for Text, with Min and Max both
// inside the range.
struct TRangeCase {
    int32_t Min, Max;
    const char *Text;
    bool Valid;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TRangeCase. Min, Max and Text are all printed because only together do they tell the rows apart.
void PrintTo(const TRangeCase &Case, std::ostream *Out) {
    *Out << SpelledOut(std::to_string(Case.Min)) << " to " << SpelledOut(std::to_string(Case.Max))
         << " text " << SpelledOut(Case.Text);
}

class RangeValidatorTest : public ::testing::TestWithParam<TRangeCase> {};

TEST_P(RangeValidatorTest, WholeValue) {
    const TRangeCase &C = GetParam();
    TRangeValidator V(C.Min, C.Max);
    EXPECT_EQ(V.IsValid(C.Text), C.Valid) << C.Min << ".." << C.Max << " \"" << C.Text << '"';
}

// The large numbers are picked for what cutting them would leave: 4294967297 is 2^32 + 1 and would
// become 1 in 32 bits, and 18446744073709551616 is 2^64 and would become 0 in 64 bits, both inside
// 0 to 65535. The long row of zeros before 65535 shows that the value decides, not the number of
// digits.
INSTANTIATE_TEST_SUITE_P(
    Rows, RangeValidatorTest,
    ::testing::Values(TRangeCase{0, 65535, "0", true}, TRangeCase{2, 65535, "0", false},
                      TRangeCase{2, 65535, "1", false}, TRangeCase{2, 65535, "2", true},
                      TRangeCase{2, 65535, "65535", true}, TRangeCase{0, 65535, "65535", true},
                      TRangeCase{2, 65535, "65536", false}, TRangeCase{0, 65535, "65536", false},
                      TRangeCase{2, 65535, "0065535", true}, TRangeCase{2, 65535, "+30", true},
                      TRangeCase{2, 65535, "30+", false}, TRangeCase{2, 65535, "+", false},
                      TRangeCase{0, 65535, "", false}, TRangeCase{2, 65535, "++30", false},
                      TRangeCase{2, 65535, "-30", false}, TRangeCase{2, 65535, "3 0", false},
                      TRangeCase{2, 65535, "30.5", false},
                      // Numbers beyond 32 bits fail instead of wrapping into the range.
                      TRangeCase{INT32_MIN, INT32_MAX, "2147483647", true},
                      TRangeCase{INT32_MIN, INT32_MAX, "2147483648", false},
                      TRangeCase{0, 65535, "4294967296", false},
                      TRangeCase{0, 65535, "4294967297", false},
                      TRangeCase{0, 65535, "18446744073709551616", false},
                      TRangeCase{0, 65535, "000000000000000000000000000000000000065535", true},
                      // A negative minimum admits the minus sign.
                      TRangeCase{-10, 10, "-10", true}, TRangeCase{-10, 10, "-11", false},
                      TRangeCase{-10, 10, "-", false}, TRangeCase{-10, 10, "+-1", false},
                      TRangeCase{INT32_MIN, 0, "-2147483648", true},
                      TRangeCase{INT32_MIN, 0, "-2147483649", false}),
    PrintedName);

TEST(RangeValidatorCharsTest, MinusOnlyWithANegativeMinimum) {
    TRangeValidator Positive(0, 65535);
    EXPECT_TRUE(Input(Positive, "+30"));
    EXPECT_TRUE(Input(Positive, "30+")); // typed freely, refused as a whole value
    EXPECT_FALSE(Input(Positive, "-"));
    EXPECT_FALSE(Input(Positive, "1a"));
    EXPECT_FALSE(Positive.ValidChars.Contains('-'));
    TRangeValidator Negative(-5, 5);
    EXPECT_TRUE(Input(Negative, "-3"));
}

TEST(FormatStrTest, FillsNumbersInOrder) {
    EXPECT_EQ(FormatStr("Value not in the range %d to %d", {2, 65535}),
              "Value not in the range 2 to 65535");
    // "%%" gives one percent sign and uses up no number, so -7 goes to the first %d and 0 to the
    // second.
    EXPECT_EQ(FormatStr("%d%%, %d", {-7, 0}), "-7%, 0");
    // A %d with no number left stays in the text as written.
    EXPECT_EQ(FormatStr("%d and %d", {1}), "1 and %d");
    // A percent sign at the very end has no letter after it and is copied.
    EXPECT_EQ(FormatStr("100%", {}), "100%");
}

// The error box of each validator, with its numbers, on a headless screen.
class ValidatorErrorTest : public testing::Test {
protected:
    TWidgetHarness H;

    // Runs V.Valid(Text) with the box closed by Enter; returns what the screen showed.
    bool ValidShowing(TValidator &V, std::string_view Text, std::string_view Message) {
        // Stays false if no box opens, since the check below then never runs.
        bool Shown = false;
        // The check is queued before the Enter, so it sees the box still open. Both are queued
        // before Valid is called, because Valid returns only after the box has closed.
        H.Then([&] { Shown = H.ScreenHas(Message) && H.ScreenHas(" Error "); });
        H.Key(kbEnter);
        const bool Result = V.Valid(Text);
        EXPECT_TRUE(Shown) << Message;
        EXPECT_TRUE(H.Driver.Idle()); // the box took the Enter
        return Result;
    }
};

TEST_F(ValidatorErrorTest, RangeMessagesNameTheBounds) {
    TRangeValidator MaxTime(2, 65535);
    // An empty text is no number, and is reported with the same message as one out of range.
    EXPECT_FALSE(ValidShowing(MaxTime, "", "Value not in the range 2 to 65535"));
    TRangeValidator Timeout(0, 65535);
    EXPECT_FALSE(ValidShowing(Timeout, "", "Value not in the range 0 to 65535"));
    // Also for a character outside the set.
    EXPECT_FALSE(ValidShowing(Timeout, "1.5", "Value not in the range 0 to 65535"));
    TRangeValidator Negative(-40, -2);
    EXPECT_FALSE(ValidShowing(Negative, "7", "Value not in the range -40 to -2"));
}

TEST_F(ValidatorErrorTest, FilterMessage) {
    TFilterValidator Filter(Digits);
    EXPECT_FALSE(ValidShowing(Filter, "1.5", "Invalid character in input"));
}

TEST_F(ValidatorErrorTest, AValidValueShowsNothing) {
    TRangeValidator MaxTime(2, 65535);
    TFilterValidator Filter(Digits);
    // An unchanged flush count shows that nothing was sent to the screen. No key is queued here,
    // so an opened box would find nothing to close it.
    const int Flushes = H.Driver.FlushCount();
    EXPECT_TRUE(MaxTime.Valid("0065535"));
    EXPECT_TRUE(Filter.Valid(""));
    EXPECT_EQ(H.Driver.FlushCount(), Flushes);
}

TEST(ValidatorTextTest, ErrorTexts) {
    EXPECT_EQ(TRangeValidator(2, 65535).ErrorText(), "Value not in the range 2 to 65535");
    EXPECT_EQ(TFilterValidator(Digits).ErrorText(), "Invalid character in input");
    // The base class accepts any text and so has no message of its own.
    EXPECT_EQ(TValidator().ErrorText(), "");
    std::string Any = "anything";
    EXPECT_TRUE(TValidator().IsValidInput(Any, false));
    EXPECT_TRUE(TValidator().Valid(Any));
}

} // namespace
