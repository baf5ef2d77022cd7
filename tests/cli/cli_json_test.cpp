// --print --json and --check --json, read back by a real JSON parser (jq).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.h"
#include "fields/field_rules.h"
#include "support/jq.h"
#include "support/run_binary.h"

namespace {

TEST(Json, PrintIsOneObjectOfEveryFieldInTheFilesOrder) {
    for (const char *Locale : {"C", "C.UTF-8"}) {
        SCOPED_TRACE(Locale);
        const TScopedLocale In(Locale);
        TTempDir Dir;
        TDoorConfig Config;
        Config.BbsName = "Caf\x82 \"BBS\" \\ \x01\x7f\x1b[2J\xff";
        WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Config));
        const auto Run = RunTeshcfg({"--print", "--json", "DOOR.CFG"}, Dir.Path());
        ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
        std::string Names;
        for (const auto &Rule : FieldRules)
            Names += std::string(Rule.Name) + "\n";
        const auto Keys = Jq(Dir, "keys_unsorted[]", Run.Out);
        ASSERT_TRUE(Keys.Parsed) << Run.Out;
        EXPECT_EQ(Keys.Out, Names);
        // Each byte as the character the dialog shows for it: lossless and readable.
        EXPECT_EQ(Jq(Dir, ".BbsName", Run.Out).Out, "Café \"BBS\" \\ ☺⌂←[2J\u00a0\n");
        EXPECT_EQ(Jq(Dir, ".TotalGuesses", Run.Out).Out, "5\n");
        EXPECT_EQ(Jq(Dir, ".OverrideIrq", Run.Out).Out, "\n");
    }
}

TEST(Json, CheckIsAnArrayOfFindingsWithLineFieldMessageAndSeverity) {
    const TScopedLocale In("C");
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", FileOf({"Caf\x82", "", "", "", "yes", "NO", "1", "3", "NO", "",
                                             "", "255", "5", "YES", "extra"}));
    const auto Run = RunTeshcfg({"--check", "--json", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 2);
    const auto Findings =
        Jq(Dir, ".[] | \"\\(.line) \\(.field // \"null\") \\(.severity) \\(.message)\"", Run.Out);
    ASSERT_TRUE(Findings.Parsed) << Run.Out;
    EXPECT_EQ(Findings.Out, "5 QuietLocally note \"yes\" loads upper-cased as \"YES\"\n"
                            "7 MaxMinutes problem \"1\" is out of range; loads as \"2\"\n"
                            "15 null problem lines after the fourteenth are never read, and "
                            "saving drops them\n");
    // A file without findings gives an empty array.
    WriteFileBytes(Dir / "GOOD.CFG", FormatDoorConfig(TDoorConfig{}));
    const auto Good = RunTeshcfg({"--check", "--json", "GOOD.CFG"}, Dir.Path());
    EXPECT_EQ(Good.ExitCode, 0);
    EXPECT_EQ(Jq(Dir, "length", Good.Out).Out, "0\n");
}

// Given several files, one array of one object per file in the order given, with the file's
// name and status; a file that could not be read has no settings or findings.
TEST(Json, SeveralFilesAreAnArrayOfOneObjectPerFile) {
    const TScopedLocale In("C");
    TTempDir Dir;
    TDoorConfig Config;
    Config.BbsName = "Caf\x82";
    WriteFileBytes(Dir / "A.CFG", FormatDoorConfig(Config));
    WriteFileBytes(Dir / "B.CFG", FileOf({"Board", "", "", "", "NO", "NO", "1"}));
    const std::string Hostile = "n\x1b[2J";
    WriteFileBytes(Dir / Hostile, FormatDoorConfig(TDoorConfig{}));

    const auto Print =
        RunTeshcfg({"--print", "--json", "B.CFG", "MISSING.CFG", "A.CFG", Hostile}, Dir.Path());
    EXPECT_EQ(Print.ExitCode, 3);
    EXPECT_EQ(Print.Err, "teshcfg: cannot open MISSING.CFG: No such file or directory\n");
    const auto Printed = Jq(
        Dir, ".[] | \"\\(.file) \\(.status) \\(keys_unsorted) \\(.settings.BbsName)\"", Print.Out);
    ASSERT_TRUE(Printed.Parsed) << Print.Out;
    EXPECT_EQ(Printed.Out, "B.CFG 0 [\"file\",\"status\",\"settings\"] Board\n"
                           "MISSING.CFG 3 [\"file\",\"status\"] null\n"
                           "A.CFG 0 [\"file\",\"status\",\"settings\"] Café\n"
                           "n\x1b[2J 0 [\"file\",\"status\",\"settings\"] \n");
    // Each file's settings are the object --print --json gives it alone.
    EXPECT_EQ(Jq(Dir, ".[2].settings", Print.Out).Out,
              Jq(Dir, ".", RunTeshcfg({"--print", "--json", "A.CFG"}, Dir.Path()).Out).Out);

    const auto Check =
        RunTeshcfg({"--check", "--json", "A.CFG", "B.CFG", "MISSING.CFG"}, Dir.Path());
    EXPECT_EQ(Check.ExitCode, 3);
    const auto Checked = Jq(
        Dir, ".[] | \"\\(.file) \\(.status) \\(.findings | if . then length else \"none\" end)\"",
        Check.Out);
    ASSERT_TRUE(Checked.Parsed) << Check.Out;
    EXPECT_EQ(Checked.Out, "A.CFG 0 0\nB.CFG 2 12\nMISSING.CFG 3 none\n");
    EXPECT_EQ(Jq(Dir, ".[1].findings", Check.Out).Out,
              Jq(Dir, ".", RunTeshcfg({"--check", "--json", "B.CFG"}, Dir.Path()).Out).Out);
}

// "file" is the name itself where it is UTF-8, whatever it holds (JSON escapes a TAB, DEL and the
// C1 controls, so that no terminal obeys them), and the array of its bytes where it is not.
TEST(Json, EachFileIsItsRealNameOrItsBytes) {
    TTempDir Dir;
    const std::vector<std::string> Names = {"x\\x09", "x\t", "caf\xE9", "n\xC2\x9B\x7F"};
    std::vector<std::string> Args = {"--print", "--json"};
    for (const std::string &Name : Names) {
        WriteFileBytes(Dir / Name, FormatDoorConfig(TDoorConfig{}));
        Args.push_back(Name);
    }
    const auto Run = RunTeshcfg(Args, Dir.Path());
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Out.find("\xC2\x9B"), std::string::npos) << Run.Out;
    EXPECT_EQ(Run.Out.find('\x7F'), std::string::npos) << Run.Out;
    const auto Files =
        Jq(Dir, ".[].file | if type == \"string\" then . else \"bytes \\(.)\" end", Run.Out);
    ASSERT_TRUE(Files.Parsed) << Run.Out;
    EXPECT_EQ(Files.Out, "x\\x09\nx\t\nbytes [99,97,102,233]\nn\xC2\x9B\x7F\n");
}

// --diff --json: one object of the settings that differ, each "Name": [A's value, B's value]
// in the file's order, the values in the dialog's characters in every locale.
TEST(Json, DiffIsOneObjectOfTheSettingsThatDifferWithBothValues) {
    const TScopedLocale In("C");
    TTempDir Dir;
    TDoorConfig A, B;
    A.BbsName = "Caf\x82";
    B.BbsName = "Cafe";
    B.MaxMinutes = "90";
    WriteFileBytes(Dir / "A.CFG", FormatDoorConfig(A));
    WriteFileBytes(Dir / "B.CFG", FormatDoorConfig(B));
    const auto Run = RunTeshcfg({"--diff", "--json", "A.CFG", "B.CFG"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 4);
    const auto Differences =
        Jq(Dir, "to_entries[] | \"\\(.key) \\(.value | length) \\(.value[0]) -> \\(.value[1])\"",
           Run.Out);
    ASSERT_TRUE(Differences.Parsed) << Run.Out;
    EXPECT_EQ(Differences.Out, "BbsName 2 Café -> Cafe\nMaxMinutes 2 65535 -> 90\n");
}

} // namespace
