// The severity of --check's findings: a note where loading only respells a value and the door
// reads the same, a problem where a value is lost, cut, moved or brought into range. Only a
// problem fails the check, so that a nightly check is quiet about what the editor writes.

#include <algorithm>
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "cli/cli_check.h"
#include "cli/cli_validation.h"
#include "config/config.h"
#include "fields/read_back.h"
#include "support/jq.h"
#include "support/run_binary.h"

namespace {

// The lines of a file the editor wrote with the defaults, from line 1.
std::vector<std::string> EditorLines() {
    return {"", "", "", "", "NO", "NO", "65535", "3", "NO", "", "", "255", "5", "YES"};
}

struct TSeverityCase {
    std::vector<std::pair<int, std::string>> Lines; // line (from 1) and its new value
    std::string Findings;                           // "Field severity" of each finding, one a line
    int ExitCode;
    std::string Ending = "\r\n";
    std::size_t KeepLines = 14;
};

TEST(CheckSeverity, EachFindingIsANoteOrAProblemAndOnlyAProblemFails) {
    const std::vector<TSeverityCase> Cases{
        // Respellings: the door reads the same.
        {{{9, "YES"}, {11, "3f8"}}, "OverridePort note\n", 0},
        {{{5, "yes"}}, "QuietLocally note\n", 0},
        {{{5, "Y"}}, "QuietLocally note\n", 0}, // means no, and "Save & Exit" writes NO
        {{{14, "YES PLEASE"}}, "CountCorrectGuesses note\n", 0},
        {{{4, "c:\\doors\\door.sys"}}, "DropFilePath note\nDropFileName note\n", 0},
        {{{8, ""}}, "InactivityMinutes note\n", 0},   // takes its default, 3
        {{{13, ""}}, "TotalGuesses note\n", 0},       // takes its default, 5
        {{{8, "00"}}, "InactivityMinutes note\n", 0}, // loads as 0, the same number
        {{{13, "01"}}, "TotalGuesses note\n", 0},
        {{{13, "1"}}, "", 0},
        {{{12, "abc"}}, "SysopSecurity note\nSysopSecurity problem\n", 2}, // and refused
        // Lost, cut, moved or brought into range.
        {{{13, "0"}}, "TotalGuesses problem\n", 2},
        {{{13, "300"}}, "TotalGuesses problem\n", 2},
        {{{7, ""}}, "MaxMinutes problem\n", 2}, // no default: the range rule makes it 2
        {{{7, "1"}}, "MaxMinutes problem\n", 2},
        {{{7, "000000000000090"}}, "MaxMinutes problem\n", 2}, // read as 0, loads as 2
        {{{8, "0.4"}}, "InactivityMinutes problem\n", 2},
        {{{10, "5"}}, "OverrideIrq problem\n", 2}, // thrown away while the override is off
        {{{1, std::string(41, 'x')}}, "BbsName problem\n", 2},
        {{{4, "C:\\DOORS\\VERYLONGDOORNAME.SYS"}}, "DropFileName problem\n", 2}, // 20 of 15
        {{}, "BbsName problem\n", 2, "\n"},
        {{}, "CountCorrectGuesses problem\nCountCorrectGuesses note\n", 2, "\r\n", 13},
        {{{15, "extra"}}, "null problem\n", 2},
    };
    for (const auto &Case : Cases) {
        TTempDir Dir;
        auto Lines = EditorLines();
        for (const auto &[Line, Text] : Case.Lines) {
            if (Lines.size() < static_cast<std::size_t>(Line))
                Lines.resize(static_cast<std::size_t>(Line));
            Lines[static_cast<std::size_t>(Line - 1)] = Text;
        }
        if (Case.KeepLines < EditorLines().size())
            Lines.resize(Case.KeepLines);
        WriteFileBytes(Dir / "DOOR.CFG", FileOf(Lines, Case.Ending));
        const auto Json = RunTeshcfg({"--check", "--json", "DOOR.CFG"}, Dir.Path());
        const std::string Trace = Case.Lines.empty() ? "(layout)" : Case.Lines[0].second;
        EXPECT_EQ(Json.ExitCode, Case.ExitCode) << Trace;
        EXPECT_EQ(Jq(Dir, ".[] | \"\\(.field) \\(.severity)\"", Json.Out).Out, Case.Findings)
            << Trace << "\n"
            << Json.Out;
        EXPECT_EQ(RunTeshcfg({"--check", "DOOR.CFG"}, Dir.Path()).ExitCode, Case.ExitCode) << Trace;
    }
}

// A port typed "3f8" in the dialog is saved as typed: --check names it, marked as a note, and
// passes; a problem beside it fails the check with both printed.
TEST(CheckSeverity, NotesArePrintedMarkedAndPass) {
    TTempDir Dir;
    TDoorConfig Config;
    Config.OverrideIrqPort = "YES";
    Config.OverridePort = "3f8";
    WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Config));
    const auto Run = RunTeshcfg({"--check", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Out, "DOOR.CFG:11: OverridePort: note: \"3f8\" loads upper-cased as \"3F8\"\n");
    EXPECT_EQ(Run.Err, "");
    Config.TotalGuesses = "0";
    WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Config));
    const auto Both = RunTeshcfg({"--check", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Both.ExitCode, 2);
    EXPECT_EQ(Both.Out, "DOOR.CFG:11: OverridePort: note: \"3f8\" loads upper-cased as \"3F8\"\n"
                        "DOOR.CFG:13: TotalGuesses: \"0\" is out of range; loads as \"1\"\n");
}

// The whole number a text spells, shortest ("+007" as "7"), or nothing when it is no number.
std::optional<std::string> Number(std::string_view Text) {
    if (Text.starts_with('+'))
        Text.remove_prefix(1);
    if (Text.empty() || Text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const auto First = Text.find_first_not_of('0');
    return First == std::string_view::npos ? "0" : std::string(Text.substr(First));
}

// Texts the dialog's lines take, drawn at random from a fixed seed.
class TTyping {
public:
    explicit TTyping(unsigned Seed) : Random_(Seed) {}

    // A text that the line of Rule takes, key by key, and that "Save & Exit" passes.
    std::string For(const TFieldRule &Rule) {
        if (Rule.Name == "MaxMinutes")
            return NumberText(2, 65535, Rule.MaxLen);
        if (Rule.Name == "InactivityMinutes")
            return NumberText(0, 65535, Rule.MaxLen);
        if (Rule.Name == "TotalGuesses")
            return NumberText(1, 255, Rule.MaxLen);
        if (Rule.Name == "OverridePort")
            return Drawn("0123456789ABCDEFabcdef", Rule.MaxLen);
        if (Rule.Check.Checks()) // the digit lines
            return Drawn("0123456789", Rule.MaxLen);
        // Every byte a value can hold but the line ends, Ctrl-Z and what the line refuses.
        std::string Bytes;
        for (int B = 1; B < 256; ++B)
            if (B != '\r' && B != '\n' && B != 0x1a &&
                RefusedChars(Rule).find(static_cast<char>(B)) == std::string_view::npos)
                Bytes += static_cast<char>(B);
        return Drawn(Bytes, Rule.MaxLen);
    }

    uint16_t Choice() { return static_cast<uint16_t>(Below(2)); }

private:
    std::size_t Below(std::size_t N) {
        return std::uniform_int_distribution<std::size_t>(0, N - 1)(Random_);
    }

    std::string Drawn(std::string_view From, int MaxLen) {
        std::string Text(Below(static_cast<std::size_t>(MaxLen) + 1), ' ');
        for (auto &C : Text)
            C = From[Below(From.size())];
        return Text;
    }

    // A whole number from Min to Max, at times after a "+" and leading zeros, up to the line or
    // to the eleven digits a range takes.
    std::string NumberText(int Min, int Max, int MaxLen) {
        auto Text = std::to_string(std::uniform_int_distribution<int>(Min, Max)(Random_));
        const bool Plus = Below(4) == 0 && static_cast<int>(Text.size()) < MaxLen;
        const auto Longest =
            std::min<std::size_t>(static_cast<std::size_t>(MaxLen) - (Plus ? 1 : 0), 11);
        const auto Room = Longest - Text.size();
        const auto Zeros = Below(3) == 0 ? Below(Room + 1) : 0;
        return (Plus ? "+" : "") + std::string(Zeros, '0') + Text;
    }

    std::mt19937 Random_;
};

// Records as the editor saves them: texts the dialog's lines take, as its controls would hold
// them, read back as "Save & Exit" reads them and formatted by the save, then checked as files.
// None has a problem: what the dialog takes, loading reads as typed (Total Guesses from 1 to
// 255, numbers of at most eleven digits).
TEST(CheckSeverity, NoRecordTheEditorSavesHasAProblem) {
    constexpr unsigned Seed = 20261225;
    constexpr int Records = 4000;
    TTyping Typing(Seed);
    TTempDir Dir;
    const auto FileName = Dir / "DOOR.CFG";
    int Failures = 0, Problems = 0, Notes = 0;
    for (int Record = 0; Record < Records && Failures < 5; ++Record) {
        TDialogValues Values;
        std::array<std::string, FieldCount> Typed;
        for (std::size_t I = 0; I < FieldCount; ++I) {
            const auto &Rule = FieldRules[I];
            if (Rule.IsYesNo()) {
                Values.Choices[I] = Typing.Choice();
                continue;
            }
            Typed[I] = Typing.For(Rule);
            ASSERT_TRUE(AcceptsTyping(Rule, Typed[I]) && !SaveRefusal(Rule, Typed[I]) &&
                        HoldsNoRefusedChar(Rule, Typed[I]))
                << Rule.Name << " " << Typed[I];
            Values.Texts[I] = Typed[I];
        }
        const TDoorConfig Saved = ReadBack(Values, TDoorConfig{});
        WriteFileBytes(FileName, FormatDoorConfig(Saved));

        TDoorConfigFile File;
        ASSERT_TRUE(ReadDoorConfigFile(FileName, File).Loaded());
        const auto Loaded = NormaliseDoorConfig(File.Lines);
        std::set<std::string> Expected, Found;
        for (std::size_t I = 0; I < FieldCount; ++I) {
            const auto &Rule = FieldRules[I];
            const auto TypedNumber = Number(Typed[I]);
            if (Rule.ReadBack == TReadBack::AsTyped && TypedNumber &&
                Number((Loaded.*Rule.Field).View()) != TypedNumber)
                Expected.insert(std::string(Rule.Name));
        }
        for (const auto &Finding : CheckDoorConfig(File)) {
            if (Finding.Severity == TSeverity::Problem)
                Found.insert(Finding.Field);
            else
                ++Notes;
        }
        Problems += static_cast<int>(Found.size());
        if (Found != Expected) {
            ++Failures;
            std::string Findings;
            for (const auto &Finding : CheckDoorConfig(File))
                Findings += FindingLine("DOOR.CFG", Finding, false);
            ADD_FAILURE() << "record " << Record << ":\n" << FormatDoorConfig(Saved) << Findings;
        }
    }
    EXPECT_EQ(Problems, 0);
    EXPECT_GT(Notes, 0); // the records reached the notes
}

} // namespace
