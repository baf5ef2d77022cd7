// The findings of --check and the refusals of --set, table by table, without the binary.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_check.h"
#include "cli/cli_set.h"
#include "config/config.h"

namespace {

// The lines of a file the editor wrote, with one line's value replaced.
TDoorConfigFile FileWithLine(std::size_t LineNumber, const std::string &Value) {
    // Everything but the one replaced line comes from a default configuration, so the findings a
    // test sees belong to the value it put in.
    TDoorConfigFile File;
    const auto Bytes = FormatDoorConfig(TDoorConfig{});
    // Each line is cut out between two CR LF pairs, and Start steps over the two end characters.
    // The split relies on the formatted text holding DoorConfigLineCount lines that each end in CR
    // LF; the end goes into End and stays out of Text.
    for (std::size_t I = 0, Start = 0; I < DoorConfigLineCount; ++I) {
        const auto End = Bytes.find("\r\n", Start);
        File.Lines[I].Text = Bytes.substr(Start, End - Start);
        File.Lines[I].End = TLineEnd::CrLf;
        Start = End + 2;
    }
    // LineNumber counts from 1 as the findings do, while Lines and DoorConfigComments count from
    // 0. The value is laid out in front of that line's own comment, as in a written file. A
    // LineNumber of 0 or above the line count would index outside the arrays.
    File.Lines[LineNumber - 1].Text = PadToComment(Value, DoorConfigComments[LineNumber - 1]);
    return File;
}

// Flattens each finding to "line field: message" in the order CheckDoorConfig gives them.
// Comparing whole lists therefore checks the number and order of findings too, and an unexpected
// one on another line fails the test.
std::vector<std::string> Messages(const TDoorConfigFile &File) {
    std::vector<std::string> Lines;
    for (const auto &Finding : CheckDoorConfig(File))
        Lines.push_back(std::to_string(Finding.Line) + " " + Finding.Field + ": " +
                        Finding.Message);
    return Lines;
}

// One value placed on one line, with the complete list of findings it must give; an empty list
// means the value passes without remark.
struct TRangeFinding {
    std::size_t Line;
    std::string Text;
    std::vector<std::string> Findings;
};

// These texts are shared by the --check and --set tables, so both are held to the same wording for
// the same rule.
const std::string MaxRange = "Value not in the range 2 to 65535";
const std::string InactivityRange = "Value not in the range 0 to 65535";
const std::string GuessesRange = "Value not in the range 1 to 255";
const std::string BadChar = "Invalid character in input";
const std::string Semicolon =
    "holds a \";\", which starts the line's comment in the file, so the value would load cut there";

TEST(CheckFindings, TheRangeRulesAndTheValidatorsOfTheTimeFields) {
    const std::vector<TRangeFinding> Cases{
        {7, "abc", {"7 MaxMinutes: \"abc\" is out of range; loads as \"2\""}},
        {7, "12.7", {"7 MaxMinutes: " + MaxRange}},
        {7, "1e5", {"7 MaxMinutes: \"1e5\" is out of range; loads as \"2\""}},
        {7, "007", {}},
        {7, "65536", {"7 MaxMinutes: \"65536\" is out of range; loads as \"65535\""}},
        {7, "", {"7 MaxMinutes: empty; loads as \"2\""}},
        {7, "+30", {}},
        {7, "5 minutes", {"7 MaxMinutes: " + MaxRange}},
        {8, "", {"8 InactivityMinutes: empty; loads as \"3\""}},
        {8, "0", {}},
        {8, "0.5", {"8 InactivityMinutes: " + InactivityRange}},
        {8, "-5", {"8 InactivityMinutes: \"-5\" is out of range; loads as \"0\""}},
        {8, "65535.5", {"8 InactivityMinutes: \"65535.5\" is out of range; loads as \"65535\""}},
        {13, "0", {"13 TotalGuesses: \"0\" is out of range; loads as \"1\""}},
        {13, "255.5", {"13 TotalGuesses: \"255.5\" is out of range; loads as \"255\""}},
        {13, "1.5", {"13 TotalGuesses: " + GuessesRange}},
        {13, "", {"13 TotalGuesses: empty; loads as \"5\""}},
        {13,
         "0099",
         {"13 TotalGuesses: 4 characters; the dialog's line holds 3; saving keeps only what it "
          "shows"}},
    };
    for (const auto &Case : Cases)
        EXPECT_EQ(Messages(FileWithLine(Case.Line, Case.Text)), Case.Findings)
            << "line " << Case.Line << " \"" << Case.Text << "\"";
}

TEST(CheckFindings, UpperCasingDefaultsAndTheOverride) {
    EXPECT_EQ(Messages(FileWithLine(9, "")),
              std::vector<std::string>{"9 OverrideIrqPort: empty; loads as \"NO\""});
    EXPECT_EQ(Messages(FileWithLine(14, "")),
              std::vector<std::string>{"14 CountCorrectGuesses: empty; loads as \"YES\""});
    // An empty LockedBaud is not replaced on loading as the two empty lines above are; the finding
    // tells only what saving will write.
    EXPECT_EQ(
        Messages(FileWithLine(6, "")),
        std::vector<std::string>{"6 LockedBaud: \"\" means no; \"Save & Exit\" writes \"NO\""});
    // One value can give two findings: the change of case on loading, then the character the
    // dialog would not accept.
    EXPECT_EQ(Messages(FileWithLine(12, "abc")),
              (std::vector<std::string>{"12 SysopSecurity: \"abc\" loads upper-cased as \"ABC\"",
                                        "12 SysopSecurity: " + BadChar}));
    // The default leaves the override off, so the port is reported as thrown away and its lower
    // case is not mentioned as well.
    EXPECT_EQ(Messages(FileWithLine(11, "3f8")),
              std::vector<std::string>{
                  "11 OverridePort: \"3f8\" is thrown away while OverrideIrqPort is not YES"});
    auto On = FileWithLine(9, "YES");
    On.Lines[10].Text = "3f8";
    On.Lines[9].Text = "123";
    EXPECT_EQ(Messages(On),
              (std::vector<std::string>{"10 OverrideIrq: 3 characters; the dialog's line holds 2; "
                                        "saving keeps only what it shows",
                                        "11 OverridePort: \"3f8\" loads upper-cased as \"3F8\""}));
    EXPECT_EQ(Messages(FileWithLine(1, std::string(41, 'B'))),
              std::vector<std::string>{"1 BbsName: 41 characters; the dialog's line holds 40; an "
                                       "edit there keeps only what it shows"});
}

// A line as the reader gives it: its first 79 (line 4) or 255 characters, and whether it held more.
TDoorConfigFile FileWithLongLine(std::size_t LineNumber, const std::string &Value) {
    // FileWithLine has already stored the full text; the steps below replace it with what a reader
    // with a length limit would keep.
    auto File = FileWithLine(LineNumber, Value);
    const auto Whole = PadToComment(Value, DoorConfigComments[LineNumber - 1]).Str() + "...";
    const auto Kept = LineNumber == DropFileLineNumber ? DropFileLineLength : 255;
    File.Lines[LineNumber - 1].Text = Whole.substr(0, Kept);
    // A line of exactly the kept length is not cut; one more character makes it so.
    File.Lines[LineNumber - 1].Cut = Whole.size() > Kept;
    return File;
}

TEST(CheckFindings, LinesCutOnReadingAndValuesLongerThanTheirLine) {
    // The longest path and name the dialog saves: the 79 characters end inside the comment.
    const std::string Path41 = "C:\\" + std::string(37, 'D') + "\\";
    // Path41 is 3 + 37 + 1 = 41 characters and passes, since its closing backslash does not count
    // against the 40 the dialog holds; adding "D\" makes 43, which is reported. Of "C:\" and 80
    // N's, 79 characters are kept: 3 are the path, leaving 76 for the name. Likewise 300 B's are
    // counted as the 255 that were read, while 250 are counted in full.
    const std::vector<TRangeFinding> Cases{
        {4, Path41 + "PCBOARD.SYS14", {}},
        {4,
         Path41 + "D\\DOOR.SYS",
         {"4 DropFilePath: 43 characters; the dialog's line holds 40; an edit there keeps only "
          "what it shows"}},
        {4,
         "C:\\" + std::string(80, 'N'),
         {"4 DropFilePath: the line is longer than 79 characters; the rest is never read",
          "4 DropFileName: 76 characters; the dialog's line holds 15; an edit there keeps only "
          "what it shows"}},
        {1,
         std::string(250, 'B'),
         {"1 BbsName: 250 characters; the dialog's line holds 40; an edit there keeps only what it "
          "shows"}},
        {1,
         std::string(300, 'B'),
         {"1 BbsName: the line is longer than 255 characters; the rest is never read",
          "1 BbsName: 255 characters; the dialog's line holds 40; an edit there keeps only what it "
          "shows"}},
    };
    for (const auto &Case : Cases)
        EXPECT_EQ(Messages(FileWithLongLine(Case.Line, Case.Text)), Case.Findings)
            << "line " << Case.Line << " \"" << Case.Text << "\"";
}

// An assignment as --set takes it, and the refusal expected for it as "Field: message".
struct TTyping {
    std::string Assignment;
    std::string Refusal; // empty: accepted, and "Save & Exit" passes
};

TEST(SetRefusals, TypingAndSaveAndExitAsTheDialogChecksThem) {
    // Where --check tells what a bad number loads as, --set refuses it: "MaxMinutes=65536" is not
    // brought down to 65535. Lengths are measured against the dialog's line, so
    // "PCBOARD.SYS14XYZ", 16 characters, is one too many for 15.
    const std::vector<TTyping> Cases{
        {"InactivityMinutes=0", ""},
        {"MaxMinutes=0", "MaxMinutes: " + MaxRange},
        {"MaxMinutes=1", "MaxMinutes: " + MaxRange},
        {"MaxMinutes=65535", ""},
        {"InactivityMinutes=65535", ""},
        {"MaxMinutes=65536", "MaxMinutes: " + MaxRange},
        {"InactivityMinutes=65536", "InactivityMinutes: " + InactivityRange},
        {"MaxMinutes=0065535", ""},
        {"MaxMinutes=+30", ""},
        {"MaxMinutes=30+", "MaxMinutes: " + MaxRange},
        {"MaxMinutes=+", "MaxMinutes: " + MaxRange},
        {"MaxMinutes=-3", "MaxMinutes: " + MaxRange},
        {"MaxMinutes=", "MaxMinutes: " + MaxRange},
        {"InactivityMinutes=", "InactivityMinutes: " + InactivityRange},
        {"MaxMinutes=99999999999", "MaxMinutes: " + MaxRange},
        {"OverridePort=2f8", ""},
        {"OverridePort=2F8", ""},
        {"OverridePort=g", "OverridePort: " + BadChar},
        {"OverridePort=2F8A0", "OverridePort: longer than the line's 4 characters"},
        {"OverridePort=", ""},
        {"OverrideIrq=1.", "OverrideIrq: " + BadChar},
        {"SysopSecurity=-1", "SysopSecurity: " + BadChar},
        {"SysopSecurity= 255", "SysopSecurity: " + BadChar},
        // The range loading brings it into: 0 would load as 1, 256 as 255.
        {"TotalGuesses=", "TotalGuesses: " + GuessesRange},
        {"TotalGuesses=0", "TotalGuesses: " + GuessesRange},
        {"TotalGuesses=256", "TotalGuesses: " + GuessesRange},
        {"TotalGuesses=255", ""},
        {"TotalGuesses=1", ""},
        // Loading reads twelve digits of a number at most.
        {"MaxMinutes=000000000090", "MaxMinutes: " + MaxRange},
        {"MaxMinutes=00000000090", ""},
        {"QuietLocally=Yes", ""},
        {"QuietLocally=y", "QuietLocally: must be yes or no"},
        {"DropFileName=PCBOARD.SYS14", ""},
        {"DropFileName=PCBOARD.SYS14XYZ", "DropFileName: longer than the line's 15 characters"},
        // A ";" would start the comment; the drop-file name would load "\\" and ":" as path.
        {"BbsName=Joe;s BBS", "BbsName: " + Semicolon},
        {"SysopLastName=;", "SysopLastName: " + Semicolon},
        {"DropFileName=DOOR;SYS", "DropFileName: " + Semicolon},
        {"DropFileName=C:DOOR.SYS",
         "DropFileName: holds a \":\", which would load as part of the drop-file path"},
        {"DropFileName=A\\B", "DropFileName: holds a \"\\\", which would load as part of the "
                              "drop-file path"},
        {"DropFilePath=C:\\A;B", ""},
        {"DropFilePath=C:\\A:B", ""},
    };
    // With the override on, so that the IRQ and port lines are saved.
    TDoorConfig Overriding;
    Overriding.OverrideIrqPort = "YES";
    for (const auto &Case : Cases) {
        // The values start afresh for each case, because ApplyAssignments changes them in place
        // and one case would otherwise affect the next.
        auto Values = DialogValuesOf(Overriding);
        auto Refusals = ApplyAssignments({Case.Assignment}, Values);
        // The checks made on saving run only when the assignment itself was accepted, so a case
        // passes with an empty refusal only after both stages.
        if (Refusals.empty())
            Refusals = SaveRefusals(Values);
        // Only the first refusal is compared; further ones would go unnoticed here.
        const std::string Got =
            Refusals.empty() ? "" : Refusals.front().Field + ": " + Refusals.front().Message;
        EXPECT_EQ(Got, Case.Refusal) << Case.Assignment;
    }
}

TEST(SetRefusals, ReadBackConvertsAsSaveAndExitDoes) {
    auto Values = DialogValuesOf(TDoorConfig{});
    // The IRQ and port given while the override stays off are refused, since saving drops them.
    const auto Refusals =
        ApplyAssignments({"DropFilePath=c:\\doors", "DropFileName=door.sys", "OverrideIrq=5",
                          "OverridePort=3f8", "QuietLocally=YES"},
                         Values);
    // Only the two override fields are refused, in the order given; the other three assignments
    // still take effect, as the values read back below show.
    ASSERT_EQ(Refusals.size(), 2u);
    EXPECT_EQ(Refusals[0].Field, "OverrideIrq");
    EXPECT_EQ(Refusals[1].Field, "OverridePort");
    auto Config = ReadBack(Values, TDoorConfig{});
    // The path is upper-cased and gains the closing backslash that joins it to the file name.
    EXPECT_EQ(Config.DropFilePath, "C:\\DOORS\\");
    EXPECT_EQ(Config.DropFileName, "DOOR.SYS");
    // The override is still off, so the IRQ and port read back empty although Values holds what
    // was typed.
    EXPECT_EQ(Config.OverrideIrq, "");
    EXPECT_EQ(Config.OverridePort, "");
    EXPECT_EQ(Config.QuietLocally, "YES");
    // Values is carried over from the first call on purpose: turning the override on brings back
    // the 5 and 3f8 typed earlier, without giving them again.
    ASSERT_TRUE(ApplyAssignments({"OverrideIrqPort=yes", "DropFilePath=C:\\"}, Values).empty());
    Config = ReadBack(Values, TDoorConfig{});
    EXPECT_EQ(Config.OverrideIrq, "5");
    EXPECT_EQ(Config.OverridePort, "3f8"); // as typed
    // A path that already ends in a backslash gets no second one.
    EXPECT_EQ(Config.DropFilePath, "C:\\");
}

} // namespace
