/*
 * Pins the small text helpers behind the configuration file: cutting off a comment, padding a
 * value up to one, upper-casing, reading a yes, and strings of bounded length. Each is called
 * directly on literal text, with no file involved. Length is the shared theme, since results are
 * cut silently at their capacity.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/config.h"

namespace {

// "NO" and 33 blanks fill the 35 columns before a comment.
const std::string Blanks33(33, ' ');

struct TStripCase {
    std::string Line;
    std::string Value;
};

// Blanks are dropped only once a semicolon has been found. " \t  ;x" is cut to " \t  ", then loses
// two blanks and stops at the tab.
TEST(StripComment, CutsAtFirstSemicolonAndDropsTrailingBlanksOnly) {
    const TStripCase Cases[] = {
        {"NO" + Blanks33 + ";Locked baud rate?", "NO"},
        {"   Name", "   Name"}, // no comment: leading blanks stay
        {"30   ", "30   "},     // no comment: trailing blanks stay
        {"     ;comment", ""},
        {"a;b;c", "a"},
        {"a\t;b", "a\t"}, // a tab is not a blank
        {" \t  ;x", " \t"},
        {"", ""},
        {";", ""},
    };
    for (const auto &Case : Cases)
        EXPECT_EQ(StripComment(Case.Line).Str(), Case.Value) << "line: " << Case.Line;
}

// Padding comes first and the cut last: 250 characters plus ";The " reach 255, while a value of
// 300 loses its own end and the whole comment.
TEST(PadToComment, PadsTo35ColumnsAndCutsAt255) {
    EXPECT_EQ(PadToComment("", ";The BBS name").Str(), std::string(35, ' ') + ";The BBS name");
    const std::string V35(35, 'x'), V40(40, 'y');
    EXPECT_EQ(PadToComment(V35, ";c").Str(), V35 + ";c");
    EXPECT_EQ(PadToComment(V40, ";The BBS name").Str(), V40 + ";The BBS name");
    const std::string V250(250, 'z');
    EXPECT_EQ(PadToComment(V250, ";The BBS name").Str(), V250 + ";The ");
    EXPECT_EQ(PadToComment(std::string(300, 'w'), ";c").Str(), std::string(255, 'w'));
}

TEST(UpperStr, ChangesOnlyAsciiLetters) {
    EXPECT_EQ(UpperStr("c:\\bbs\\door.sys").Str(), "C:\\BBS\\DOOR.SYS");
    const std::string Other = "09!;\\ {}~\x80\x81\xa0\xe9\xff";
    EXPECT_EQ(UpperStr(Other).Str(), Other);
    // The characters next to the letter ranges catch a limit that is off by one.
    EXPECT_EQ(UpperStr("azAZ`{@[").Str(), "AZAZ`{@[");
}

TEST(IsYes, MeansYesWhenTheTextContainsYes) {
    EXPECT_TRUE(IsYes("YES"));
    EXPECT_TRUE(IsYes("EYES"));
    EXPECT_TRUE(IsYes("YESTERDAY"));
    EXPECT_FALSE(IsYes("Y"));
    EXPECT_FALSE(IsYes(""));
    EXPECT_FALSE(IsYes("NO"));
    EXPECT_FALSE(IsYes("yes")); // the loader upper-cases first
}

// Overlong text is shortened without an error, and what is already held takes precedence: "short"
// keeps its 5 characters and 250 of the 300 added ones fit.
TEST(BoundedString, CutsOnAssignmentAndConcatenation) {
    TString255 S = std::string(300, 'a');
    EXPECT_EQ(S.size(), 255u);
    S = "short";
    S += std::string(300, 'b');
    EXPECT_EQ(S.size(), 255u);
    EXPECT_EQ(S.View().substr(0, 6), "shortb");
    const TString255 Joined = TString255(std::string(200, 'c')) + std::string(100, 'd');
    EXPECT_EQ(Joined.size(), 255u);
    TBoundedString<4> Ext = ".SYS14";
    EXPECT_EQ(Ext, ".SYS");
    // Appending to a full string changes nothing.
    Ext += 'x';
    EXPECT_EQ(Ext, ".SYS");
}

} // namespace
