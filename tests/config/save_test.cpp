// The record as the door's fourteen lines, and back through a saved file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.h"
#include "support/file_test_support.h"

namespace {

// Splits at each CR LF and drops the pair; the next search starts two characters past the last
// match. Text after the final CR LF is not returned but fails the expectation: "a\r\nb" gives only
// {"a"}, with Start at 3 and a size of 4.
std::vector<std::string> SplitCrLf(const std::string &Bytes) {
    std::vector<std::string> Lines;
    std::size_t Start = 0;
    for (auto End = Bytes.find("\r\n"); End != std::string::npos; End = Bytes.find("\r\n", Start)) {
        Lines.push_back(Bytes.substr(Start, End - Start));
        Start = End + 2;
    }
    EXPECT_EQ(Start, Bytes.size()) << "bytes after the last CR LF";
    return Lines;
}

std::string Blanks(std::size_t N) {
    return std::string(N, ' ');
}

TEST(FormatDoorConfig, TheDefaultsGive871BytesInFourteenLines) {
    const auto Bytes = FormatDoorConfig(TDoorConfig{});
    // Each of the 14 lines has 35 columns of value and padding, then its note, then CR LF. That is
    // 14 * 35 = 490, plus 353 for the notes and 28 for the line ends, 871 in all.
    EXPECT_EQ(Bytes.size(), 871u);
    const std::vector<std::string> Expected{
        Blanks(35) + ";The BBS name",
        Blanks(35) + ";Sysop's First Name",
        Blanks(35) + ";Sysop's Last Name",
        Blanks(35) + ";The dropfile path and name",
        "NO" + Blanks(33) + ";Silent local operation?",
        "NO" + Blanks(33) + ";Locked baud rate?",
        "65535" + Blanks(30) + ";Maximum minutes allowed in door",
        "3" + Blanks(34) + ";minutes of inactivity before door timeouts",
        "NO" + Blanks(33) + ";Override interrupt values?",
        Blanks(35) + ";    override IRQ to use",
        Blanks(35) + ";    override 4 digit port address in hex",
        "255" + Blanks(32) + ";Sysop security level!",
        "5" + Blanks(34) + ";Total Guesses per day",
        "YES" + Blanks(32) + ";Count correct guesses?",
    };
    EXPECT_EQ(SplitCrLf(Bytes), Expected);
}

TEST(FormatDoorConfig, WritesValuesAsTheyStand) {
    TDoorConfig Config;
    Config.BbsName = std::string(40, 'B');
    Config.DropFilePath = "C:\\BBS\\";
    Config.DropFileName = "DOOR.SYS";
    Config.OverrideIrq = "5"; // the writer does not look at the override
    Config.MaxMinutes = "abc";
    Config.SysopLastName = std::string(250, 'L');
    const auto Lines = SplitCrLf(FormatDoorConfig(Config));
    ASSERT_EQ(Lines.size(), 14u);
    // A value longer than 35 characters gets no padding and is not cut at that column, so the note
    // follows it at once.
    EXPECT_EQ(Lines[0], std::string(40, 'B') + ";The BBS name");
    // A line stops at 255 characters without its CR LF: 250 of value leave room for 5 of the note.
    EXPECT_EQ(Lines[2], std::string(250, 'L') + ";Syso");
    EXPECT_EQ(Lines[3], "C:\\BBS\\DOOR.SYS" + Blanks(20) + ";The dropfile path and name");
    EXPECT_EQ(Lines[6], "abc" + Blanks(32) + ";Maximum minutes allowed in door");
    EXPECT_EQ(Lines[9], "5" + Blanks(34) + ";    override IRQ to use");

    Config.DropFilePath = "";
    // Path and name are joined with nothing between them, so an empty path leaves the name at
    // column 0: 8 characters and 27 blanks make 35.
    EXPECT_EQ(SplitCrLf(FormatDoorConfig(Config))[3],
              "DOOR.SYS" + Blanks(27) + ";The dropfile path and name");
    Config.DropFilePath = std::string(200, 'P');
    Config.DropFileName = std::string(100, 'N');
    // The 255 limit also cuts the value itself: 200 of path leave 55 of the 100 name characters,
    // and the note disappears.
    EXPECT_EQ(SplitCrLf(FormatDoorConfig(Config))[3], std::string(200, 'P') + std::string(55, 'N'));
}

TEST(SaveDoorConfig, WriteAndLoadGiveBackTheRecordWithTheKnownChanges) {
    TTempDir Dir;
    TDoorConfig Config;
    Config.BbsName = "  The Board  ";
    Config.SysopFirstName = "Jo;hn";
    Config.SysopLastName = "Mixed Case";
    Config.DropFilePath = "C:\\BBS\\";
    Config.DropFileName = "PCBOARD.SYS14";
    Config.OverrideIrqPort = "YES";
    Config.OverrideIrq = "5";
    Config.OverridePort = "3f8";
    Config.SysopSecurity = "sec";
    Config.TotalGuesses = "0";
    Config.MaxMinutes = "120";
    ASSERT_TRUE(SaveDoorConfig(Dir / "DOOR.CFG", Config));
    TDoorConfig Loaded;
    ASSERT_TRUE(LoadDoorConfig(Dir / "DOOR.CFG", Loaded).Loaded());
    // Starting from a copy means that a field not changed below has to come back exactly as it was
    // saved, such as the 13-character file name split off the path again.
    TDoorConfig Expected = Config;
    // Trailing blanks cannot be told from the padding and are lost; leading ones survive.
    Expected.BbsName = "  The Board";
    // The first semicolon starts the note, so the rest of the value is lost with it.
    Expected.SysopFirstName = "Jo";
    Expected.OverridePort = "3F8";
    Expected.SysopSecurity = "SEC";
    // Zero guesses come back as 1, the lowest count the dialog's own range accepts.
    Expected.TotalGuesses = "1";
    EXPECT_EQ(Loaded, Expected);
}

} // namespace
