// --set refused: a value the dialog would not take, a name that is no field, an override IRQ or
// port that saving would drop, a loaded value that "Save & Exit" would refuse. Nothing is written;
// what no file can make right is refused whatever the files are.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "config/config.h"
#include "support/door_config_fixture.h"
#include "support/run_binary.h"

namespace {

// Each "teshcfg: DOOR.CFG" of Err as it names File instead.
std::string Naming(std::string Err, const std::string &File) {
    const std::string Old = "teshcfg: DOOR.CFG";
    for (auto At = Err.find(Old); At != std::string::npos; At = Err.find(Old, At + 1))
        Err.replace(At, Old.size(), "teshcfg: " + File);
    return Err;
}

// Saving drops the IRQ and port while the override is off; the dialog shows the choice beside
// the lines, the command line refuses what it would drop.
TEST(CommandLine, AnIrqOrPortGivenWhileTheOverrideStaysOffIsRefused) {
    const std::string Refusal = ": is saved only while OverrideIrqPort is YES, and it is NO, so "
                                "saving would drop it; give --set OverrideIrqPort=yes as well\n";
    TDoorConfig Off;
    Off.BbsName = "Board";
    TDoorConfig On = Off;
    On.OverrideIrqPort = "YES";
    On.OverrideIrq = "5";
    On.OverridePort = "2F8";
    struct TCase {
        const TDoorConfig &File;
        std::vector<std::string> Args;
        std::string Err;           // empty: saved, with these two
        std::string Override = {}; // as saved
        std::string Irq = {};
    };
    const std::string Irq = "teshcfg: DOOR.CFG:10: OverrideIrq" + Refusal;
    const std::string Port = "teshcfg: DOOR.CFG:11: OverridePort" + Refusal;
    const std::vector<TCase> Cases{
        {Off, {"--set", "OverrideIrq=7"}, Irq},
        {Off, {"--set", "OverridePort=3f8", "--changed"}, Port},
        {Off, {"--set", "OverrideIrq=7", "--dry-run"}, Irq},
        {On,
         {"--set", "OverrideIrqPort=no", "--set", "OverrideIrq=7", "--set", "OverridePort=3F8"},
         Irq + Port},
        {Off, {"--set", "OverrideIrqPort=yes", "--set", "OverrideIrq=7"}, "", "YES", "7"},
        {Off, {"--set", "OverrideIrq=7", "--set", "OverrideIrqPort=YES"}, "", "YES", "7"},
        {On, {"--set", "OverrideIrq=7"}, "", "YES", "7"},
        {Off, {"--set", "OverrideIrq="}, "", "NO"}, // nothing to drop
        {Off, {"--set", "OverrideIrq=7", "--set", "OverrideIrq="}, "", "NO"},
    };
    for (const auto &Case : Cases) {
        TTempDir Dir;
        const auto Old = FormatDoorConfig(Case.File);
        WriteFileBytes(Dir / "DOOR.CFG", Old);
        auto Args = Case.Args;
        Args.push_back("DOOR.CFG");
        const auto Run = RunTeshcfg(Args, Dir.Path());
        SCOPED_TRACE(Case.Args[1]);
        EXPECT_EQ(Run.Err, Case.Err);
        if (!Case.Err.empty()) {
            EXPECT_EQ(Run.ExitCode, 2);
            EXPECT_EQ(Run.Out, "");
            EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Old);
            continue;
        }
        EXPECT_EQ(Run.ExitCode, 0);
        const auto Saved = LoadFile(Dir / "DOOR.CFG");
        EXPECT_EQ(Saved.OverrideIrqPort, Case.Override);
        EXPECT_EQ(Saved.OverrideIrq, Case.Irq);
    }
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Off));
    ASSERT_EQ(RunTeshcfg({"--set", "OverrideIrqPort=yes", "--set", "OverrideIrq=7", "--set",
                          "OverridePort=3F8", "DOOR.CFG"},
                         Dir.Path())
                  .ExitCode,
              0);
    const auto Saved = LoadFile(Dir / "DOOR.CFG");
    EXPECT_EQ(Saved.OverrideIrq, "7");
    EXPECT_EQ(Saved.OverridePort, "3F8");
}

struct TRefusalCase {
    std::vector<std::string> Args;
    std::string Err;
};

// Values no file can make right: refused on a file the editor wrote, on a file that cannot be
// opened, and before any file is read.
const std::vector<TRefusalCase> &RefusedSets() {
    static const std::vector<TRefusalCase> Cases{
        {{"--set", "MaxMinutes=1"},
         "teshcfg: DOOR.CFG:7: MaxMinutes: Value not in the range 2 to 65535\n"},
        {{"--set", "MaxMinutes=-5"},
         "teshcfg: DOOR.CFG:7: MaxMinutes: Value not in the range 2 to 65535\n"},
        {{"--set", "InactivityMinutes="},
         "teshcfg: DOOR.CFG:8: InactivityMinutes: Value not in the range 0 to 65535\n"},
        {{"--set", "MaxMinutes=30+"},
         "teshcfg: DOOR.CFG:7: MaxMinutes: Value not in the range 2 to 65535\n"},
        {{"--set", "OverridePort=3g8"},
         "teshcfg: DOOR.CFG:11: OverridePort: Invalid character in input\n"},
        {{"--set", "SysopSecurity=12 3"},
         "teshcfg: DOOR.CFG:12: SysopSecurity: Invalid character in input\n"},
        {{"--set", "TotalGuesses=1234"},
         "teshcfg: DOOR.CFG:13: TotalGuesses: longer than the line's 3 characters\n"},
        {{"--set", "QuietLocally=maybe"}, "teshcfg: DOOR.CFG:5: QuietLocally: must be yes or no\n"},
        {{"--set", "Nonsense=1"},
         "teshcfg: DOOR.CFG: Nonsense: unknown field; the fields are BbsName, "
         "SysopFirstName, SysopLastName, DropFilePath, DropFileName, "
         "QuietLocally, LockedBaud, MaxMinutes, InactivityMinutes, "
         "OverrideIrqPort, OverrideIrq, OverridePort, SysopSecurity, "
         "TotalGuesses, CountCorrectGuesses\n"},
        {{"--set", "BbsName=" + std::string(41, 'x')},
         "teshcfg: DOOR.CFG:1: BbsName: longer than the line's 40 characters\n"},
        // Every field that fails "Save & Exit" is named, the last in the dialog first.
        {{"--set", "MaxMinutes=0", "--set", "TotalGuesses=", "--set", "OverrideIrqPort=yes",
          "--set", "OverrideIrq=1"},
         "teshcfg: DOOR.CFG:13: TotalGuesses: Value not in the range 1 to 255\n"
         "teshcfg: DOOR.CFG:7: MaxMinutes: Value not in the range 2 to 65535\n"},
        // What the door would read as another number: 0 and 256 as 1 and 255, twelve digits as
        // their first twelve.
        {{"--set", "TotalGuesses=0"},
         "teshcfg: DOOR.CFG:13: TotalGuesses: Value not in the range 1 to 255\n"},
        {{"--set", "TotalGuesses=256"},
         "teshcfg: DOOR.CFG:13: TotalGuesses: Value not in the range 1 to 255\n"},
        {{"--set", "TotalGuesses=999"},
         "teshcfg: DOOR.CFG:13: TotalGuesses: Value not in the range 1 to 255\n"},
        {{"--set", "MaxMinutes=000000000090"},
         "teshcfg: DOOR.CFG:7: MaxMinutes: Value not in the range 2 to 65535\n"},
        {{"--set", "InactivityMinutes=000000000000"},
         "teshcfg: DOOR.CFG:8: InactivityMinutes: Value not in the range 0 to 65535\n"},
        {{"--set", "MaxMinutes=0", "--set", "InactivityMinutes=70000"},
         "teshcfg: DOOR.CFG:8: InactivityMinutes: Value not in the range 0 to 65535\n"
         "teshcfg: DOOR.CFG:7: MaxMinutes: Value not in the range 2 to 65535\n"},
    };
    return Cases;
}

TEST(CommandLine, ARefusedSetWritesNothing) {
    const auto &Cases = RefusedSets();
    for (const auto &Case : Cases) {
        TTempDir Dir;
        const std::string Old =
            FileOf({"Board", "", "", "", "NO", "NO", "60", "3", "NO", "", "", "255", "5", "YES"});
        WriteFileBytes(Dir / "DOOR.CFG", Old);
        auto Args = Case.Args;
        Args.push_back("DOOR.CFG");
        const auto Run = RunTeshcfg(Args, Dir.Path());
        EXPECT_EQ(Run.ExitCode, 2) << Case.Args[1];
        EXPECT_EQ(Run.Err, Case.Err);
        EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Old);
    }
}

TEST(CommandLine, ALoadedValueTheValidatorRefusesBlocksTheSave) {
    TTempDir Dir;
    TDoorConfig Config;
    Config.SysopSecurity = "ABC";
    Config.TotalGuesses = "9";
    const auto Old = FormatDoorConfig(Config);
    WriteFileBytes(Dir / "DOOR.CFG", Old);
    const auto Run = RunTeshcfg({"--set", "BbsName=x", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_EQ(Run.Err, "teshcfg: DOOR.CFG:12: SysopSecurity: Invalid character in input\n");
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Old);
}

// The command line's own fault comes first: a file that cannot be opened (no folder, no read
// access) or several files change neither the words nor the status, and nothing is created.
TEST(CommandLine, ANameOrValueNoFileCanMakeRightIsRefusedBeforeAnyFileIsOpened) {
    const std::vector<std::vector<std::string>> FileLists{
        {"nodir/DOOR.CFG"}, {"SECRET.CFG"}, {"nodir/DOOR.CFG", "DOOR.CFG", "SECRET.CFG"}};
    auto Cases = RefusedSets();
    // An override IRQ given with the override switched off on the same command line.
    Cases.push_back({{"--set", "OverrideIrqPort=no", "--set", "OverrideIrq=7"},
                     "teshcfg: DOOR.CFG:10: OverrideIrq: is saved only while OverrideIrqPort is "
                     "YES, and it is NO, so saving would drop it; give --set OverrideIrqPort=yes "
                     "as well\n"});
    TTempDir Dir;
    const auto Old = FormatDoorConfig(TDoorConfig{});
    WriteFileBytes(Dir / "DOOR.CFG", Old);
    WriteFileBytes(Dir / "SECRET.CFG", Old);
    ASSERT_EQ(::chmod((Dir / "SECRET.CFG").c_str(), 0200), 0);
    for (const auto &Case : Cases)
        for (const auto &Files : FileLists) {
            auto Args = Case.Args;
            Args.insert(Args.end(), Files.begin(), Files.end());
            std::string Err;
            for (const auto &File : Files)
                Err += Naming(Case.Err, File);
            const auto Run = RunTeshcfg(Args, Dir.Path(), true);
            SCOPED_TRACE(Case.Args[1] + " " + Files[0]);
            EXPECT_EQ(Run.ExitCode, 2);
            EXPECT_EQ(Run.Err, Err);
            EXPECT_EQ(Run.Out, "");
        }
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG SECRET.CFG");
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Old);

    // What only the file tells is still asked of it: whether the override is on.
    const auto Override = RunTeshcfg({"--set", "OverrideIrq=7", "nodir/DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Override.ExitCode, 3) << Override.Err;
    EXPECT_EQ(Override.Err, "teshcfg: cannot open nodir/DOOR.CFG: No such file or directory\n");
}

} // namespace
