// The per-setting rows: the read-back conversions and what each line takes.
#include "fields/field_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "support/case_name.h"

namespace {

// Both members are views, so the texts must outlive the tests, as the string literals below do.
struct TConvertCase {
    std::string_view Text;
    std::string_view Expected;
};

// googletest finds this overload through the namespace of its argument, so it has to stay beside
// TConvertCase. It prints the input alone, without the expected text.
void PrintTo(const TConvertCase &Case, std::ostream *Out) {
    *Out << SpelledOut(Case.Text);
}

// The number is the index of the choice: 0 for yes, 1 for no.
class YesNoChoiceOf : public testing::TestWithParam<std::pair<std::string_view, uint16_t>> {};

TEST_P(YesNoChoiceOf, OpensYesOnlyWhenTheTextHoldsYES) {
    EXPECT_EQ(YesNoChoice(GetParam().first), GetParam().second) << GetParam().first;
}

// The match is a case-sensitive search for "YES" anywhere in the text: "EYES" and "YESSIR" give 0,
// while "yes", "YE S" and the empty text give 1.
INSTANTIATE_TEST_SUITE_P(Texts, YesNoChoiceOf,
                         testing::Values(std::pair{"YES", 0}, std::pair{"EYES", 0},
                                         std::pair{"YESSIR", 0}, std::pair{"NO", 1},
                                         std::pair{"", 1}, std::pair{"Y", 1}, std::pair{"yes", 1},
                                         std::pair{"YE S", 1}),
                         PrintedName);

class DropFilePath : public testing::TestWithParam<TConvertCase> {};

// A backslash is added only when the text is not empty and does not already end in one. So "C:"
// becomes "C:\", a lone backslash stays as it is, and two at the end are both kept. The byte 0x82
// passes through unchanged, as only the ASCII letters around it are raised.
TEST_P(DropFilePath, IsUpperCasedWithOneTrailingBackslash) {
    EXPECT_EQ(DropFilePathText(GetParam().Text), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, DropFilePath,
                         testing::Values(TConvertCase{"c:\\doors", "C:\\DOORS\\"},
                                         TConvertCase{"C:\\BBS\\", "C:\\BBS\\"},
                                         TConvertCase{"", ""}, TConvertCase{"C:", "C:\\"},
                                         TConvertCase{"\\", "\\"},
                                         TConvertCase{"d:\\x\\\\", "D:\\X\\\\"},
                                         TConvertCase{"caf\x82", "CAF\x82\\"}),
                         PrintedName);

// Here the override must equal "YES" as a whole, unlike YesNoChoice, which also takes a longer
// text that contains it: "YESS" empties the line.
TEST(OverrideText, KeepsTheLineOnlyWhileTheOverrideIsExactlyYES) {
    EXPECT_EQ(OverrideText("3f8", "YES"), "3f8");
    EXPECT_EQ(OverrideText("", "YES"), "");
    EXPECT_EQ(OverrideText("5", "NO"), "");
    EXPECT_EQ(OverrideText("5", "YESS"), "");
    EXPECT_EQ(OverrideText("5", "yes"), "");
}

// The third argument matters for the override lines: the same "3f8" reads back as empty under "NO"
// and unchanged under "YES". The other rows show that leading blanks of the name and the sign of
// "+30" survive.
TEST(ReadBackText, AppliesEachRulesConversion) {
    TDoorConfig Config;
    Config.OverrideIrqPort = "NO";
    EXPECT_EQ(ReadBackText(*FindFieldRule("BbsName"), "  Night Owl", Config), "  Night Owl");
    EXPECT_EQ(ReadBackText(*FindFieldRule("DropFilePath"), "c:\\doors", Config), "C:\\DOORS\\");
    EXPECT_EQ(ReadBackText(*FindFieldRule("DropFileName"), "door.sys", Config), "DOOR.SYS");
    EXPECT_EQ(ReadBackText(*FindFieldRule("OverridePort"), "3f8", Config), "");
    Config.OverrideIrqPort = "YES";
    EXPECT_EQ(ReadBackText(*FindFieldRule("OverridePort"), "3f8", Config), "3f8");
    EXPECT_EQ(ReadBackText(*FindFieldRule("MaxMinutes"), "+30", Config), "+30");
}

// Checks names and member pointers separately. Each row writes its own index through its pointer,
// and the members are then read directly by name. If the DropFilePath row pointed at DropFileName,
// the next row would overwrite its "3" with "4" and DropFilePath would stay empty, so both a wrong
// and a doubled pointer show up.
TEST(FieldRules, NameEveryFieldOfTheRecordInTheFilesOrder) {
    constexpr std::array<std::string_view, FieldCount> Names{
        "BbsName",           "SysopFirstName",  "SysopLastName",      "DropFilePath",
        "DropFileName",      "QuietLocally",    "LockedBaud",         "MaxMinutes",
        "InactivityMinutes", "OverrideIrqPort", "OverrideIrq",        "OverridePort",
        "SysopSecurity",     "TotalGuesses",    "CountCorrectGuesses"};
    TDoorConfig Config;
    for (std::size_t i = 0; i < FieldCount; ++i) {
        EXPECT_EQ(FieldRules[i].Name, Names[i]);
        const TFieldRule *Rule = FindFieldRule(Names[i]);
        // Stops the test before the null pointer would be dereferenced on the next line.
        ASSERT_NE(Rule, nullptr) << Names[i];
        Config.*Rule->Field = std::to_string(i);
    }
    const std::array<std::string_view, FieldCount> Members{
        Config.BbsName,         Config.SysopFirstName, Config.SysopLastName,
        Config.DropFilePath,    Config.DropFileName,   Config.QuietLocally,
        Config.LockedBaud,      Config.MaxMinutes,     Config.InactivityMinutes,
        Config.OverrideIrqPort, Config.OverrideIrq,    Config.OverridePort,
        Config.SysopSecurity,   Config.TotalGuesses,   Config.CountCorrectGuesses};
    for (std::size_t i = 0; i < FieldCount; ++i)
        EXPECT_EQ(Members[i], std::to_string(i)) << Names[i];
    // An unknown name gives a null pointer, so callers have to test the result before using it.
    EXPECT_EQ(FindFieldRule("NoSuchField"), nullptr);
}

// Each row's line is the one the loader reads into its field; line 4 holds the two it splits.
TEST(FieldRules, EachRowsLineIsTheOneTheLoaderFillsItFrom) {
    for (const auto &Rule : FieldRules) {
        SCOPED_TRACE(std::string(Rule.Name));
        // The range is asserted first, so that LoadRule is asked only about rows whose line exists
        // in the file.
        ASSERT_GE(Rule.Line, 1);
        ASSERT_LE(Rule.Line, static_cast<int>(DoorConfigLineCount));
        // Two rows share this line, so neither can be compared with a single loader field; it is
        // enough that the row points at one of the two halves.
        if (Rule.Line == static_cast<int>(DropFileLineNumber))
            EXPECT_TRUE(Rule.Field == &TDoorConfig::DropFilePath ||
                        Rule.Field == &TDoorConfig::DropFileName);
        else
            EXPECT_EQ(LoadRule(Rule).Field, Rule.Field);
    }
}

// Every line of the file holds a field, line 4 the path first.
TEST(FieldRules, EveryLineHoldsAFieldInTheFilesOrder) {
    EXPECT_EQ(FirstFieldOfLine(1).Name, "BbsName");
    EXPECT_EQ(FirstFieldOfLine(4).Name, "DropFilePath");
    EXPECT_EQ(FirstFieldOfLine(5).Name, "QuietLocally");
    EXPECT_EQ(FirstFieldOfLine(14).Name, "CountCorrectGuesses");
    // The row found for a line must itself carry that line's number, which covers the lines not
    // named above.
    for (int Line = 1; Line <= static_cast<int>(DoorConfigLineCount); ++Line)
        EXPECT_EQ(FirstFieldOfLine(Line).Line, Line);
}

struct TValidCase {
    std::string_view Field;
    std::string_view Text;
    bool Valid;
};

// The field is printed too, since one text can stand under several fields: "65536" is tried for
// both MaxMinutes and InactivityMinutes.
void PrintTo(const TValidCase &Case, std::ostream *Out) {
    *Out << Case.Field << " " << SpelledOut(Case.Text);
}

class FieldValidator : public testing::TestWithParam<TValidCase> {};

TEST_P(FieldValidator, AcceptsWhatTheDoorTakes) {
    const TFieldRule *Rule = FindFieldRule(GetParam().Field);
    ASSERT_NE(Rule, nullptr);
    // A row without a check fails here, so that the verdict below always comes from a real check.
    ASSERT_TRUE(Rule->Check.Checks());
    EXPECT_EQ(TakesValue(Rule->Check, GetParam().Text), GetParam().Valid)
        << GetParam().Field << " " << GetParam().Text;
}

// The cases sit at the edges of each range: MaxMinutes refuses 1 and 65536 but takes 2 and 65535,
// and InactivityMinutes starts at 0. The value counts, not the number of digits, so "0065535"
// passes. A plus sign is taken only in front of digits. An empty text is refused for both minute
// fields but allowed for OverrideIrq, and OverridePort takes hexadecimal digits in either case.
INSTANTIATE_TEST_SUITE_P(
    Values, FieldValidator,
    testing::Values(
        TValidCase{"MaxMinutes", "", false}, TValidCase{"MaxMinutes", "0", false},
        TValidCase{"MaxMinutes", "1", false}, TValidCase{"MaxMinutes", "2", true},
        TValidCase{"MaxMinutes", "65535", true}, TValidCase{"MaxMinutes", "0065535", true},
        TValidCase{"MaxMinutes", "65536", false}, TValidCase{"MaxMinutes", "+30", true},
        TValidCase{"MaxMinutes", "30+", false}, TValidCase{"MaxMinutes", "+", false},
        TValidCase{"InactivityMinutes", "0", true}, TValidCase{"InactivityMinutes", "", false},
        TValidCase{"InactivityMinutes", "65536", false}, TValidCase{"OverrideIrq", "", true},
        TValidCase{"OverrideIrq", "15", true}, TValidCase{"OverrideIrq", "1a", false},
        TValidCase{"OverridePort", "2f8", true}, TValidCase{"OverridePort", "2F8", true},
        TValidCase{"OverridePort", "2g8", false}, TValidCase{"SysopSecurity", "255", true},
        TValidCase{"SysopSecurity", "2.5", false}, TValidCase{"TotalGuesses", "5", true},
        TValidCase{"TotalGuesses", " 5", false}),
    PrintedName);

} // namespace
