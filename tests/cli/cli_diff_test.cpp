// --diff A B on real files with the real binary: the settings whose loaded values differ, as
// --get prints them, and an exit status of its own when they differ.

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "config/config.h"
#include "support/run_binary.h"

namespace {

TDoorConfig Board() {
    TDoorConfig Config;
    Config.BbsName = "Board";
    Config.OverrideIrqPort = "YES";
    Config.OverridePort = "3F8";
    return Config;
}

// Files whose bytes differ but which load as the same settings: padding, line ends, letter
// case that loading upper-cases, a comment.
TEST(Diff, FilesThatLoadAsTheSameSettingsAreEqual) {
    const TScopedLocale Locale("C");
    TTempDir Dir;
    WriteFileBytes(Dir / "A.CFG", FormatDoorConfig(Board()));
    auto Lines = FileOf({"Board ; the name", "", "", "", "NO", "NO", "65535", "3", "yes", "", "3f8",
                         "255", "5", "YES"},
                        "\n");
    WriteFileBytes(Dir / "B.CFG", Lines);
    const auto Run = RunTeshcfg({"--diff", "A.CFG", "B.CFG"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, "");
    const auto Json = RunTeshcfg({"--diff", "--json", "A.CFG", "B.CFG"}, Dir.Path());
    EXPECT_EQ(Json.ExitCode, 0);
    EXPECT_EQ(Json.Out, "{}\n");
}

TEST(Diff, EachDifferingSettingIsOneLineInTheFilesOrderAndTheStatusIs4) {
    const TScopedLocale Locale("C");
    TTempDir Dir;
    auto B = Board();
    B.BbsName = "Other";
    B.MaxMinutes = "90";
    B.OverrideIrqPort = "NO"; // loads the port empty
    B.CountCorrectGuesses = "NO";
    WriteFileBytes(Dir / "A.CFG", FormatDoorConfig(Board()));
    WriteFileBytes(Dir / "B.CFG", FormatDoorConfig(B));
    const auto Run = RunTeshcfg({"--diff", "A.CFG", "B.CFG"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 4);
    EXPECT_EQ(Run.Out, "BbsName: Board -> Other\n"
                       "MaxMinutes: 65535 -> 90\n"
                       "OverrideIrqPort: YES -> NO\n"
                       "OverridePort: 3F8 -> \n"
                       "CountCorrectGuesses: YES -> NO\n");
    EXPECT_EQ(Run.Err, "");
    // B against A: the same fields, the values the other way round.
    const auto Back = RunTeshcfg({"--diff", "B.CFG", "A.CFG"}, Dir.Path());
    EXPECT_EQ(Back.ExitCode, 4);
    EXPECT_EQ(Back.Out.rfind("BbsName: Other -> Board\nMaxMinutes: 90 -> 65535\n", 0), 0u)
        << Back.Out;
}

// The values come out as --get prints them: the dialog's characters in a UTF-8 locale, the
// file's bytes with --raw or into a pipe in the C locale.
TEST(Diff, ValuesAreWrittenAsGetWritesThem) {
    TTempDir Dir;
    auto A = Board();
    A.BbsName = "Caf\x82";
    auto B = Board();
    B.BbsName = "Cafe\x01";
    WriteFileBytes(Dir / "A.CFG", FormatDoorConfig(A));
    WriteFileBytes(Dir / "B.CFG", FormatDoorConfig(B));
    struct TCase {
        const char *Locale;
        bool Raw;
        std::string Line;
    };
    for (const auto &Case : std::vector<TCase>{
             {"C.UTF-8", false, "BbsName: Caf\xc3\xa9 -> Cafe\xe2\x98\xba\n"},
             {"C.UTF-8", true, "BbsName: Caf\x82 -> Cafe\x01\n"},
             {"C", false, "BbsName: Caf\x82 -> Cafe\x01\n"},
         }) {
        const TScopedLocale Locale(Case.Locale);
        SCOPED_TRACE(std::string(Case.Locale) + (Case.Raw ? " --raw" : ""));
        std::vector<std::string> Args{"--diff", "A.CFG", "B.CFG"};
        if (Case.Raw)
            Args.insert(Args.begin() + 1, "--raw");
        const auto Run = RunTeshcfg(Args, Dir.Path());
        EXPECT_EQ(Run.ExitCode, 4);
        EXPECT_EQ(Run.Out, Case.Line);
        const auto Get = [&](const char *File) {
            std::vector<std::string> GetArgs{"--get", "BbsName", File};
            if (Case.Raw)
                GetArgs.insert(GetArgs.begin() + 1, "--raw");
            const auto Out = RunTeshcfg(GetArgs, Dir.Path()).Out;
            return Out.substr(0, Out.size() - 1);
        };
        EXPECT_EQ(Run.Out, "BbsName: " + Get("A.CFG") + " -> " + Get("B.CFG") + "\n");
    }
}

// Both files are read, so that a failure of each is reported; the status is the more serious,
// and neither file is created or changed.
TEST(Diff, AFileThatCannotBeReadIsReportedAndNothingIsCreated) {
    TTempDir Dir;
    WriteFileBytes(Dir / "A.CFG", FormatDoorConfig(Board()));
    ::mkdir((Dir / "DIR.CFG").c_str(), 0755);
    struct TCase {
        std::vector<std::string> Files;
        int Code;
        std::string Err;
    };
    const std::vector<TCase> Cases{
        {{"A.CFG", "NEW.CFG"}, 3, "teshcfg: cannot open NEW.CFG: No such file or directory\n"},
        {{"NEW.CFG", "A.CFG"}, 3, "teshcfg: cannot open NEW.CFG: No such file or directory\n"},
        {{"NEW.CFG", "DIR.CFG"},
         5,
         "teshcfg: cannot open NEW.CFG: No such file or directory\n"
         "teshcfg: cannot open DIR.CFG: Is a directory\n"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Files[0] + " " + Case.Files[1]);
        const auto Run = RunTeshcfg({"--diff", Case.Files[0], Case.Files[1]}, Dir.Path());
        EXPECT_EQ(Run.ExitCode, Case.Code);
        EXPECT_EQ(Run.Out, "");
        EXPECT_EQ(Run.Err, Case.Err);
    }
    EXPECT_EQ(Dir.Listing(), "A.CFG DIR.CFG");
    EXPECT_EQ(ReadFileBytes(Dir / "A.CFG"), FormatDoorConfig(Board()));
}

TEST(Diff, TakesExactlyTwoFiles) {
    TTempDir Dir;
    WriteFileBytes(Dir / "A.CFG", FormatDoorConfig(Board()));
    for (const auto &Args :
         std::vector<std::vector<std::string>>{{"--diff", "A.CFG"},
                                               {"--diff", "A.CFG", "A.CFG", "A.CFG"},
                                               {"--diff", "--changed", "A.CFG", "A.CFG"}}) {
        const auto Run = RunTeshcfg(Args, Dir.Path());
        EXPECT_EQ(Run.ExitCode, 1) << Args.size();
        EXPECT_EQ(Run.Out, "");
    }
    EXPECT_EQ(RunTeshcfg({"--diff", "A.CFG", "A.CFG"}, Dir.Path()).ExitCode, 0);
}

} // namespace
