// Several files in one call, and --diff of two: each file is loaded, checked and saved on its
// own, in the order given; with more than one, each output line begins with the file's name and
// each JSON object names it; a failure on one file does not stop the others, and the exit
// status is the most serious of theirs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "config/config.h"
#include "support/door_config_fixture.h"
#include "support/jq.h"
#include "support/run_binary.h"

namespace {

TDoorConfig WithMinutes(std::string_view MaxMinutes) {
    TDoorConfig Config;
    Config.BbsName = "Board";
    Config.MaxMinutes = MaxMinutes;
    return Config;
}

class SeveralFiles : public testing::Test {
protected:
    void SetUp() override {
        for (const char *Node : {"node1", "node2", "node3"}) {
            ::mkdir((Dir / Node).c_str(), 0755);
            WriteFileBytes(Dir / Node + "/DOOR.CFG", FormatDoorConfig(WithMinutes("60")));
        }
    }
    TRunResult Run(const std::vector<std::string> &Args) { return RunTeshcfg(Args, Dir.Path()); }

    const TScopedLocale Locale{"C"};
    TTempDir Dir;
};

// Each file is saved on its own (a new file renamed over each), in the order given; one that
// cannot be saved is named and the others are saved all the same.
TEST_F(SeveralFiles, SetSavesEachFileAndAFailureStopsNoOther) {
    const auto Before1 = InodeOf(Dir / "node1/DOOR.CFG");
    ASSERT_EQ(::unlink((Dir / "node2/DOOR.CFG").c_str()), 0);
    ASSERT_EQ(::mkdir((Dir / "node2/DOOR.CFG").c_str(), 0755), 0); // no regular file
    const auto Set = Run({"--set", "MaxMinutes=90", "--changed", "node1/DOOR.CFG", "node2/DOOR.CFG",
                          "node3/DOOR.CFG"});
    EXPECT_EQ(Set.ExitCode, 5);
    EXPECT_EQ(Set.Out, "node1/DOOR.CFG:MaxMinutes: 60 -> 90\n"
                       "node3/DOOR.CFG:MaxMinutes: 60 -> 90\n");
    EXPECT_EQ(Set.Err, "teshcfg: cannot open node2/DOOR.CFG: Is a directory\n");
    EXPECT_EQ(LoadFile(Dir / "node1/DOOR.CFG").MaxMinutes, "90");
    EXPECT_EQ(LoadFile(Dir / "node3/DOOR.CFG").MaxMinutes, "90");
    EXPECT_NE(InodeOf(Dir / "node1/DOOR.CFG"), Before1);
    EXPECT_EQ(ListingOf(Dir / "node1"), "DOOR.CFG");
    // A refused value is refused in every file, each named; nothing is written.
    const auto Refused = Run({"--set", "MaxMinutes=1", "node1/DOOR.CFG", "node3/DOOR.CFG"});
    EXPECT_EQ(Refused.ExitCode, 2);
    EXPECT_EQ(Refused.Err,
              "teshcfg: node1/DOOR.CFG:7: MaxMinutes: Value not in the range 2 to 65535\n"
              "teshcfg: node3/DOOR.CFG:7: MaxMinutes: Value not in the range 2 to 65535\n");
    EXPECT_EQ(LoadFile(Dir / "node3/DOOR.CFG").MaxMinutes, "90");
}

TEST_F(SeveralFiles, EachOutputLineBeginsWithTheFilesName) {
    WriteFileBytes(Dir / "node2/DOOR.CFG", FormatDoorConfig(WithMinutes("0090")));
    const auto Get = Run({"--get", "maxminutes", "node1/DOOR.CFG", "node2/DOOR.CFG"});
    EXPECT_EQ(Get.ExitCode, 0) << Get.Err;
    EXPECT_EQ(Get.Out, "node1/DOOR.CFG:60\nnode2/DOOR.CFG:0090\n");
    const auto Print = Run({"--print", "node1/DOOR.CFG", "node2/DOOR.CFG"});
    EXPECT_EQ(Print.ExitCode, 0);
    EXPECT_EQ(Print.Out.substr(0, Print.Out.find('\n') + 1), "node1/DOOR.CFG:BbsName=Board\n");
    EXPECT_NE(Print.Out.find("\nnode2/DOOR.CFG:MaxMinutes=0090\n"), std::string::npos) << Print.Out;
    EXPECT_EQ(std::count(Print.Out.begin(), Print.Out.end(), '\n'), 30);
    // --check's lines begin with the name already.
    WriteFileBytes(Dir / "node3/DOOR.CFG", FormatDoorConfig(WithMinutes("1")));
    const auto Check = Run({"--check", "node1/DOOR.CFG", "node3/DOOR.CFG"});
    EXPECT_EQ(Check.ExitCode, 2);
    EXPECT_EQ(Check.Out, "node3/DOOR.CFG:7: MaxMinutes: \"1\" is out of range; loads as \"2\"\n");
    // One file is as it always was: no name before its lines.
    EXPECT_EQ(Run({"--get", "MaxMinutes", "node1/DOOR.CFG"}).Out, "60\n");
    // An unknown field is refused once, before any file is read.
    const auto Unknown = Run({"--get", "Frob", "node1/DOOR.CFG", "missing/DOOR.CFG"});
    EXPECT_EQ(Unknown.ExitCode, 2);
    EXPECT_EQ(std::count(Unknown.Err.begin(), Unknown.Err.end(), '\n'), 1) << Unknown.Err;
}

TEST_F(SeveralFiles, JsonGivesOneObjectPerFile) {
    WriteFileBytes(Dir / "node2/DOOR.CFG", FormatDoorConfig(WithMinutes("1")));
    for (const auto &[Form, Key] : std::vector<std::pair<std::string, std::string>>{
             {"--print", ".settings.MaxMinutes"}, {"--check", ".findings | length"}}) {
        const auto Run = this->Run({Form, "--json", "node1/DOOR.CFG", "node2/DOOR.CFG"});
        EXPECT_EQ(Jq(Dir, "length", Run.Out).Out, "2\n") << Run.Out;
        EXPECT_EQ(Jq(Dir, ".[] | .file", Run.Out).Out, "node1/DOOR.CFG\nnode2/DOOR.CFG\n");
        EXPECT_EQ(Jq(Dir, ".[] | " + Key, Run.Out).Out, Form == "--print" ? "60\n2\n" : "0\n1\n");
    }
}

// The most serious of the files' exit codes: 0 < 102 < 2 < 3 < 5 < 100 < 101.
TEST_F(SeveralFiles, TheExitStatusIsTheMostSeriousOfTheFiles) {
    WriteFileBytes(Dir / "node2/DOOR.CFG", FormatDoorConfig(WithMinutes("1"))); // a problem: 2
    ::chmod((Dir / "node3/DOOR.CFG").c_str(), 0200); // unreadable as nobody: 5
    const std::vector<std::pair<std::vector<std::string>, int>> Cases{
        {{"node1/DOOR.CFG", "node2/DOOR.CFG"}, 2},
        {{"node2/DOOR.CFG", "missing.CFG"}, 3},
        {{"missing.CFG", "node2/DOOR.CFG"}, 3},
        {{"node3/DOOR.CFG", "missing.CFG", "node2/DOOR.CFG"}, 5},
        {{"missing.CFG", "node3/DOOR.CFG"}, 5},
    };
    for (const auto &[Files, Code] : Cases) {
        auto Args = Files;
        Args.insert(Args.begin(), "--check");
        const auto Check = RunTeshcfg(Args, Dir.Path(), true);
        EXPECT_EQ(Check.ExitCode, Code) << Files[0] << " " << Files[1];
        // Every file that could be read was checked.
        EXPECT_EQ(Check.Out.find("node2/DOOR.CFG:7: MaxMinutes") != std::string::npos,
                  std::find(Files.begin(), Files.end(), "node2/DOOR.CFG") != Files.end());
    }
}

// The editor takes every file given, each on its own: without a terminal, each says so.
TEST_F(SeveralFiles, TheEditorTakesEveryFile) {
    for (const auto &Args : std::vector<std::vector<std::string>>{
             {"node1/DOOR.CFG", "node2/DOOR.CFG"}, {"--", "node1/DOOR.CFG", "node2/DOOR.CFG"}}) {
        const auto Edit = Run(Args);
        EXPECT_EQ(Edit.ExitCode, 1);
        EXPECT_EQ(Edit.Err, "teshcfg: node1/DOOR.CFG: not connected to a terminal\n"
                            "teshcfg: node2/DOOR.CFG: not connected to a terminal\n");
    }
}

// --diff A B: the fields whose loaded values differ, one line each, as --get prints them.
TEST(Diff, ListsTheFieldsWhoseLoadedValuesDiffer) {
    const TScopedLocale Locale("C.UTF-8");
    TTempDir Dir;
    TDoorConfig A = WithMinutes("60"), B = WithMinutes("90");
    B.BbsName = "Caf\x82 \x1b[2J";
    B.OverrideIrqPort = "YES";
    B.OverridePort = "3f8";
    WriteFileBytes(Dir / "A.CFG", FormatDoorConfig(A));
    WriteFileBytes(Dir / "B.CFG", FormatDoorConfig(B));
    const auto Diff = RunTeshcfg({"--diff", "A.CFG", "B.CFG"}, Dir.Path());
    EXPECT_EQ(Diff.ExitCode, 4);
    EXPECT_EQ(Diff.Out, "BbsName: Board -> Café ←[2J\n"
                        "MaxMinutes: 60 -> 90\n"
                        "OverrideIrqPort: NO -> YES\n"
                        "OverridePort:  -> 3F8\n"); // as loading reads it
    EXPECT_EQ(Diff.Err, "");
    const auto Json = RunTeshcfg({"--diff", "--json", "A.CFG", "B.CFG"}, Dir.Path());
    EXPECT_EQ(Json.ExitCode, 4);
    EXPECT_EQ(Jq(Dir, ".MaxMinutes | join(\" \")", Json.Out).Out, "60 90\n");
    EXPECT_EQ(Jq(Dir, "keys_unsorted | join(\" \")", Json.Out).Out,
              "BbsName MaxMinutes OverrideIrqPort OverridePort\n");
    const auto Raw = RunTeshcfg({"--diff", "--raw", "A.CFG", "B.CFG"}, Dir.Path());
    EXPECT_EQ(Raw.Out.substr(0, Raw.Out.find('\n')), "BbsName: Board -> Caf\x82 \x1b[2J");

    // Equal as loaded, though the bytes differ: nothing, exit 0.
    A.MaxMinutes = "90";
    A.BbsName = B.BbsName;
    A.OverrideIrqPort = "yes";
    A.OverridePort = "3F8";
    WriteFileBytes(Dir / "A.CFG", FormatDoorConfig(A));
    const auto Same = RunTeshcfg({"--diff", "A.CFG", "B.CFG"}, Dir.Path());
    EXPECT_EQ(Same.ExitCode, 0);
    EXPECT_EQ(Same.Out, "");
    const auto SameJson = RunTeshcfg({"--diff", "--json", "A.CFG", "B.CFG"}, Dir.Path());
    EXPECT_EQ(SameJson.Out, "{}\n");

    // A file that cannot be read is reported, and so is the other's failure.
    const auto Missing = RunTeshcfg({"--diff", "A.CFG", "NONE.CFG"}, Dir.Path());
    EXPECT_EQ(Missing.ExitCode, 3);
    EXPECT_EQ(Missing.Out, "");
    EXPECT_EQ(Missing.Err, "teshcfg: cannot open NONE.CFG: No such file or directory\n");
}

} // namespace
