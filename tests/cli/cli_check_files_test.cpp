// --check on real files at the reader's limits: what the reader cuts, and where the line ends
// change, found by reading the file as loading reads it.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/config.h"
#include "support/run_binary.h"

namespace {

// The editor's fourteen lines for the defaults, with line Number (from 1) replaced by Text.
std::vector<std::string> LinesWith(std::size_t Number, const std::string &Text) {
    std::vector<std::string> Lines;
    const auto Bytes = FormatDoorConfig(TDoorConfig{});
    for (std::size_t Start = 0, End; (End = Bytes.find("\r\n", Start)) != std::string::npos;
         Start = End + 2)
        Lines.push_back(Bytes.substr(Start, End - Start));
    Lines[Number - 1] = Text;
    return Lines;
}

std::string CheckOf(const std::vector<std::string> &Lines, std::string_view Ending = "\r\n") {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", FileOf(Lines, Ending));
    return RunTeshcfg({"--check", "DOOR.CFG"}, Dir.Path()).Out;
}

bool ReportsACut(const std::string &Findings, std::string_view LineAndField) {
    return Findings.find(std::string(LineAndField) + ": the line is longer than") !=
           std::string::npos;
}

TEST(CheckFiles, TheReadersLimitsAreSeventyNineForLineFourAnd255ForTheOthers) {
    const std::string Path = "C:\\";
    struct TLimitCase {
        std::size_t Line;
        std::string Text;
        std::string_view Where;
        bool Cut;
    };
    const TLimitCase Cases[] = {
        {4, Path + std::string(76, 'N'), "DOOR.CFG:4: DropFilePath", false},
        {4, Path + std::string(77, 'N'), "DOOR.CFG:4: DropFilePath", true},
        {1, std::string(80, 'B'), "DOOR.CFG:1: BbsName", false},
        {1, std::string(255, 'B'), "DOOR.CFG:1: BbsName", false},
        {1, std::string(256, 'B'), "DOOR.CFG:1: BbsName", true},
        {12, std::string(255, '9'), "DOOR.CFG:12: SysopSecurity", false},
        {12, std::string(256, '9'), "DOOR.CFG:12: SysopSecurity", true},
    };
    for (const auto &Case : Cases) {
        const auto Findings = CheckOf(LinesWith(Case.Line, Case.Text));
        EXPECT_EQ(ReportsACut(Findings, Case.Where), Case.Cut)
            << "line " << Case.Line << " of " << Case.Text.size() << ":\n"
            << Findings;
    }
}

// The first line that ends in LF alone is named with its field (line 4 holds two, so from line
// 5 on a line's field is the one after its number), and the findings come in line order: the
// upper-cased drop file of line 4 before an LF found from line 5.
TEST(CheckFiles, LfLineEndsAreNamedAtTheirLineInLineOrder) {
    const std::string Drop =
        "DOOR.CFG:4: DropFilePath: note: \"c:\\\" loads upper-cased as \"C:\\\"\n"
        "DOOR.CFG:4: DropFileName: note: \"door.sys\" loads upper-cased as \"DOOR.SYS\"\n";
    const std::vector<std::pair<std::size_t, std::string>> Cases = {{1, "BbsName"},
                                                                    {4, "DropFilePath"},
                                                                    {5, "QuietLocally"},
                                                                    {6, "LockedBaud"},
                                                                    {14, "CountCorrectGuesses"}};
    for (const auto &[FirstLf, Field] : Cases) {
        auto Lines = LinesWith(1, "Board");
        Lines[3] = "c:\\door.sys";
        std::string Bytes;
        for (std::size_t I = 0; I < Lines.size(); ++I)
            Bytes += Lines[I] + (I + 1 < FirstLf ? "\r\n" : "\n");
        TTempDir Dir;
        WriteFileBytes(Dir / "DOOR.CFG", Bytes);
        const auto Run = RunTeshcfg({"--check", "DOOR.CFG"}, Dir.Path());
        EXPECT_EQ(Run.ExitCode, 2);
        const auto Lf = "DOOR.CFG:" + std::to_string(FirstLf) + ": " + Field +
                        ": the lines end in LF alone; saving ends them in CR LF\n";
        EXPECT_EQ(Run.Out, FirstLf <= 4 ? Lf + Drop : Drop + Lf) << FirstLf;
    }
}

// An empty file is one finding, not a missing line each; a Ctrl-Z within the fourteen lines is
// named at the line where the door stops reading (the later lines then read as missing), and one
// after them, where DOS editors put it, is nothing to tell.
TEST(CheckFiles, AnEmptyFileAndACtrlZAreNamedWhereTheyAre) {
    const std::string Whole = FileOf(LinesWith(1, "Board"));
    const auto AfterLine = [&Whole](int Lines) {
        std::size_t At = 0;
        for (int I = 0; I < Lines; ++I)
            At = Whole.find("\r\n", At) + 2;
        return At;
    };
    std::string InLine7 = Whole;
    InLine7.insert(Whole.find(";Maximum minutes"), "\x1a");
    std::string AtLine12 = Whole;
    AtLine12.insert(AfterLine(11), "\x1a");
    const struct {
        const char *Name;
        std::string Bytes;
        int Exit;
        std::string First; // the first finding, or the whole output when it is one line
        bool Only;         // the only finding
    } Cases[] = {
        {"empty", "", 2, "DOOR.CFG:1: -: the file is empty\n", true},
        {"in line 7", InLine7, 2,
         "DOOR.CFG:7: MaxMinutes: a Ctrl-Z (0x1A) ends the file here: the door stops reading at "
         "it\n",
         false},
        {"at the start of line 12", AtLine12, 2,
         "DOOR.CFG:12: SysopSecurity: a Ctrl-Z (0x1A) ends the file here: the door stops reading "
         "at it\n",
         false},
        {"after the fourteenth line", Whole + "\x1a", 0, "", true},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TTempDir Dir;
        WriteFileBytes(Dir / "DOOR.CFG", Case.Bytes);
        const auto Run = RunTeshcfg({"--check", "DOOR.CFG"}, Dir.Path());
        EXPECT_EQ(Run.ExitCode, Case.Exit) << Run.Out << Run.Err;
        if (Case.Only)
            EXPECT_EQ(Run.Out, Case.First);
        else
            EXPECT_NE(Run.Out.find(Case.First), std::string::npos) << Run.Out;
    }
}

} // namespace
