#pragma once
// Names for the cases of a parameterised test, the same in every build: a case is named by what
// its PrintTo prints, never by its index (which shifts when a case is added) nor by its bytes
// (which hold addresses). Every case type of a parameterised test has a PrintTo next to it that
// prints what tells the case apart; the suite is instantiated with the name generator below:
//
//     void PrintTo(const TRangeCase &Case, std::ostream *Out) {
//         *Out << Case.Min << ".." << Case.Max << " " << Case.Text;
//     }
//     INSTANTIATE_TEST_SUITE_P(Rows, RangeValidatorTest, testing::Values(...), PrintedName);
//
// gives "Rows/RangeValidatorTest.Accepts/2_65535_0", and a failure message that names the case.
// ctest lists the same names (tests/CMakeLists.txt discovers them without their values).

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <utility>

// Text as a test name: ASCII letters and digits stay, every run of other characters becomes one
// '_' (none at either end). Empty text is "empty".
inline std::string TestNameOf(std::string_view Text) {
    std::string Name;
    bool Gap = false;
    for (const char C : Text) {
        if (static_cast<unsigned char>(C) >= 0x80 ||
            std::isalnum(static_cast<unsigned char>(C)) == 0) {
            Gap = true;
            continue;
        }
        if (Gap && !Name.empty())
            Name += '_';
        Gap = false;
        Name += C;
    }
    return Name.empty() ? "empty" : Name;
}

// Text whose other characters than letters and digits are words ("C colon backslash"), for a
// case that only its punctuation tells apart from another. Empty text is "empty".
inline std::string SpelledOut(std::string_view Text) {
    static constexpr std::pair<char, std::string_view> Words[] = {
        {' ', "space"}, {'+', "plus"},  {'-', "minus"},      {'.', "dot"},
        {':', "colon"}, {'/', "slash"}, {'\\', "backslash"}, {'"', "quote"}};
    static constexpr std::string_view Hex = "0123456789ABCDEF";
    std::string Spelled;
    for (const char C : Text) {
        const auto Byte = static_cast<unsigned char>(C);
        if (Byte < 0x80 && std::isalnum(Byte) != 0) {
            Spelled += C;
            continue;
        }
        std::string Word = {'x', Hex[Byte >> 4], Hex[Byte & 15]};
        for (const auto &[Char, Name] : Words)
            if (Char == C)
                Word = Name;
        Spelled += " " + Word + " ";
    }
    return Spelled.empty() ? "empty" : Spelled;
}

// The name generator: the case's parameter as PrintTo prints it, made a test name. Two cases
// printed alike stop the test program at its start, with both names.
struct TPrintedName {
    template <class T> std::string operator()(const testing::TestParamInfo<T> &Info) const {
        return TestNameOf(testing::PrintToString(Info.param));
    }
};
inline constexpr TPrintedName PrintedName{};
