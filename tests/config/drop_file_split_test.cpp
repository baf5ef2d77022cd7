#include <gtest/gtest.h>

#include <string>

#include "config/config.h"

namespace {

const std::string Comment = ";The dropfile path and name";

// Line 4 as the file holds it: the value padded to 35 columns, then the comment, first 79 kept.
std::string DropLine(const std::string &Value) {
    return PadToComment(Value, Comment).Str().substr(0, DropFileLineLength);
}

struct TSplitCase {
    std::string Line;
    std::string Path;
    std::string Name;
};

TEST(SplitDropFileLine, SplitsPathAndNameAndUpperCasesBoth) {
    const TSplitCase Cases[] = {
        {DropLine("c:\\bbs\\door.sys"), "C:\\BBS\\", "DOOR.SYS"},
        {DropLine("C:DOOR.SYS"), "C:", "DOOR.SYS"},
        {DropLine("DOOR.SYS"), "", "DOOR.SYS"},
        {DropLine(""), "", ""},
        {DropLine("C:\\BBS\\"), "C:\\BBS\\", ""},
        {DropLine("C:\\MY BBS\\DOOR.SYS"), "C:\\MY BBS\\", "DOOR.SYS"},
        {DropLine("C:\\BBS\\DOOR"), "C:\\BBS\\", "DOOR"},
        {DropLine("C:\\BBS\\LONGERNAME.SYS"), "C:\\BBS\\", "LONGERNAME.SYS"},
        {DropLine("C:\\BBS\\DOOR.S"), "C:\\BBS\\", "DOOR.S"},
        {DropLine("C:\\BBS\\.SYS"), "C:\\BBS\\", ".SYS"},
        // Blanks are characters of a DOS-form name; after any other name they end it.
        {DropLine("my door.sys"), "", "MY DOOR.SYS"},
        {DropLine(" door.sys"), "", " DOOR.SYS"},
        {DropLine("C:\\BBS\\AB CD.TXT"), "C:\\BBS\\", "AB CD.TXT"},
        // A name of any other form runs to the ";", without its trailing blanks.
        {DropLine("C:\\BBS\\DOOR.SYS extra"), "C:\\BBS\\", "DOOR.SYS EXTRA"},
        {DropLine("my door.sys1"), "", "MY DOOR.SYS1"},
        {DropLine("C:\\BBS\\A.B.C D"), "C:\\BBS\\", "A.B.C D"},
        // The line is never cut at a ";" before the split: the directory keeps it.
        {DropLine("C:\\A;B\\DOOR.SYS"), "C:\\A;B\\", "DOOR.SYS"},
        {DropLine("C:\\A;B\\DOOR.SYS1"), "C:\\A;B\\", "DOOR.SYS1"},
        {DropLine(";\\"), ";\\", ""},
        {DropLine("A;B:C;D\\E F"), "A;B:C;D\\", "E F"},
        // ... and a "\\" or ":" in a hand-made comment makes the directory run into it.
        {"DOOR.SYS ;see c:\\x", "DOOR.SYS ;SEE C:\\", "X"},
        // The directory keeps DOS's 67 characters.
        {std::string(67, 'P') + "\\DOOR.SYS X", std::string(67, 'P'), "DOOR.SYS X"},
        {"c:\\bbs\\door.sys", "C:\\BBS\\", "DOOR.SYS"}, // no padding, no comment
        {"C:\\BBS\\DOOR.SYS1", "C:\\BBS\\", "DOOR.SYS1"},
        {"   ;only a comment", "", ""},
        // A value as long as the line: the DOS rules keep 8 + 4 characters of the name.
        {std::string(60, 'A') + "\\ABCDEFGH.TXT" + std::string(6, ' '), std::string(60, 'A') + "\\",
         "ABCDEFGH.TXT"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE("line: \"" + Case.Line + "\"");
        const auto Split = SplitDropFileLine(Case.Line);
        EXPECT_EQ(Split.Path.Str(), Case.Path);
        EXPECT_EQ(Split.Name.Str(), Case.Name);
    }
}

} // namespace
