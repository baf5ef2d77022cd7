// The per-setting rules: the read-back conversions and the validators the dialog attaches.
#include "dialog/field_rules.h"

#include <gtest/gtest.h>

namespace {

// One conversion of a drop file path: the text as entered and the text expected back.
struct TConvertCase {
    std::string_view Text;
    std::string_view Expected;
};

// Pairs a stored text with the choice it opens: 0 for Yes, 1 for No.
class YesNoChoiceOf : public testing::TestWithParam<std::pair<std::string_view, uint16_t>> {};

TEST_P(YesNoChoiceOf, OpensYesOnlyWhenTheTextHoldsYES) {
    EXPECT_EQ(YesNoChoice(GetParam().first), GetParam().second) << GetParam().first;
}

// The match is a case-sensitive search for "YES" anywhere in the text, so "EYES" and "YESSIR" open
// as Yes, while "yes" and "YE S" open as No. Saving then writes the plain word for the choice.
INSTANTIATE_TEST_SUITE_P(Texts, YesNoChoiceOf,
                         testing::Values(std::pair{"YES", 0}, std::pair{"EYES", 0},
                                         std::pair{"YESSIR", 0}, std::pair{"NO", 1},
                                         std::pair{"", 1}, std::pair{"Y", 1}, std::pair{"yes", 1},
                                         std::pair{"YE S", 1}));

TEST(YesNoText, IsExactlyYESOrNO) {
    EXPECT_EQ(YesNoText(0), "YES");
    EXPECT_EQ(YesNoText(1), "NO");
}

class DropFilePath : public testing::TestWithParam<TConvertCase> {};

TEST_P(DropFilePath, IsUpperCasedWithOneTrailingBackslash) {
    EXPECT_EQ(DropFilePathText(GetParam().Text), GetParam().Expected);
}

// A backslash is added only when the text is not empty and does not end in one: "C:" becomes
// "C:\", and two trailing backslashes stay two. An empty path stays empty, not a lone backslash.
// The byte 0x82 passes through unchanged, as upper-casing touches plain ASCII letters.
INSTANTIATE_TEST_SUITE_P(Paths, DropFilePath,
                         testing::Values(TConvertCase{"c:\\doors", "C:\\DOORS\\"},
                                         TConvertCase{"C:\\BBS\\", "C:\\BBS\\"},
                                         TConvertCase{"", ""}, TConvertCase{"C:", "C:\\"},
                                         TConvertCase{"\\", "\\"},
                                         TConvertCase{"d:\\x\\\\", "D:\\X\\\\"},
                                         TConvertCase{"caf\x82", "CAF\x82\\"}));

// The comparison is exact, unlike the search that opens the Yes/No choice: "YESS" would open as
// Yes there but blanks the line here.
TEST(OverrideText, KeepsTheLineOnlyWhileTheOverrideIsExactlyYES) {
    EXPECT_EQ(OverrideText("3f8", "YES"), "3f8");
    EXPECT_EQ(OverrideText("", "YES"), "");
    EXPECT_EQ(OverrideText("5", "NO"), "");
    EXPECT_EQ(OverrideText("5", "YESS"), "");
    EXPECT_EQ(OverrideText("5", "yes"), "");
}

// The record is passed along because the override lines depend on another of its fields: the same
// "3f8" comes back empty under "NO" and whole under "YES". The result therefore relies on
// OverrideIrqPort being set in the record first. Names keep leading spaces, and a number keeps its
// plus sign.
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

TEST(FieldRules, CoverEveryFieldOfTheRecordOnceInItsOrder) {
    TDoorConfig Config;
    for (std::size_t i = 0; i < FieldCount; ++i) {
        const TFieldRule &Rule = FieldRules[i];
        // Compares addresses, so two rules sharing a name would fail for one of them.
        EXPECT_EQ(FindFieldRule(Rule.Name), &Rule);
        // Writes each rule's index through its member pointer. If a later rule pointed at the same
        // field, it would overwrite the earlier number, and the spot checks below would show it
        // for the fields they read.
        Config.*Rule.Field = std::to_string(i);
    }
    EXPECT_EQ(Config.BbsName, "0");
    EXPECT_EQ(Config.DropFileName, "4");
    EXPECT_EQ(Config.OverrideIrqPort, "9");
    EXPECT_EQ(Config.CountCorrectGuesses, "14");
    EXPECT_EQ(FindFieldRule("NoSuchField"), nullptr);
}

struct TValidCase {
    std::string_view Field;
    std::string_view Text;
    bool Valid;
};

class FieldValidator : public testing::TestWithParam<TValidCase> {};

TEST_P(FieldValidator, AcceptsWhatTheDoorTakes) {
    const TFieldRule *Rule = FindFieldRule(GetParam().Field);
    ASSERT_NE(Rule, nullptr);
    // Fields without a validator hold null here, so this must stop the test before the call below.
    ASSERT_NE(Rule->MakeValidator, nullptr);
    EXPECT_EQ(Rule->MakeValidator()->IsValid(GetParam().Text), GetParam().Valid)
        << GetParam().Field << " " << GetParam().Text;
}

// The limits are tried on both sides: 1 and 2, 65535 and 65536. Values are compared as numbers, so
// "0065535" passes despite its length. A plus sign counts only in front of digits: "+30" passes,
// "30+" and "+" do not. An empty text is refused for the minutes but accepted for OverrideIrq,
// which may be left blank.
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
        TValidCase{"TotalGuesses", " 5", false}));

TEST(FieldRules, OnlyTheSixNumericLinesHaveValidators) {
    int WithValidator = 0;
    for (const TFieldRule &Rule : FieldRules)
        WithValidator += Rule.MakeValidator != nullptr;
    // The six are MaxMinutes, InactivityMinutes, OverrideIrq, OverridePort, SysopSecurity and
    // TotalGuesses; a validator on another field needs this count raised.
    EXPECT_EQ(WithValidator, 6);
}

} // namespace
