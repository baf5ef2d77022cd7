// What --set tells a script: nothing written when nothing changes, the changes listed with
// --dry-run (nothing written) and --changed, and what loading will read instead of a value.

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "config/config.h"
#include "support/run_binary.h"

namespace {

struct TFileStamp {
    ino_t Inode;
    timespec Modified;
};

TFileStamp StampOf(const std::string &Path) {
    struct stat Info {};
    EXPECT_EQ(::stat(Path.c_str(), &Info), 0) << Path;
    return {Info.st_ino, Info.st_mtim};
}

void ExpectSameStamp(const TFileStamp &A, const TFileStamp &B) {
    EXPECT_EQ(A.Inode, B.Inode);
    EXPECT_EQ(A.Modified.tv_sec, B.Modified.tv_sec);
    EXPECT_EQ(A.Modified.tv_nsec, B.Modified.tv_nsec);
}

TDoorConfig Original() {
    TDoorConfig Config;
    Config.BbsName = "Old Board";
    Config.TotalGuesses = "7";
    return Config;
}

TEST(SetReport, AnUnchangedSetWritesNothing) {
    const TScopedLocale Locale("C");
    TTempDir Dir;
    const auto Bytes = FormatDoorConfig(Original());
    WriteFileBytes(Dir / "DOOR.CFG", Bytes);
    const auto Before = StampOf(Dir / "DOOR.CFG");
    for (const auto &Args : std::vector<std::vector<std::string>>{
             {"--set", "BbsName=Old Board", "DOOR.CFG"},
             {"--set", "totalguesses=7", "--changed", "DOOR.CFG"},
             {"--set", "BbsName=x", "--set", "BbsName=Old Board", "DOOR.CFG"}}) {
        const auto Run = RunTeshcfg(Args, Dir.Path());
        EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
        EXPECT_EQ(Run.Out, "");
        EXPECT_EQ(Run.Err, "");
    }
    ExpectSameStamp(StampOf(Dir / "DOOR.CFG"), Before);
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG");
}

// The file holds the bytes the save would write, and more lines after them: it is not
// unchanged, and the save leaves the fourteen lines alone.
TEST(SetReport, ExtraLinesAfterTheSameBytesAreAChange) {
    const TScopedLocale Locale("C");
    TTempDir Dir;
    const auto Bytes = FormatDoorConfig(Original());
    WriteFileBytes(Dir / "DOOR.CFG", Bytes + "extra line\r\n");
    const auto Run =
        RunTeshcfg({"--set", "BbsName=Old Board", "--changed", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Out, "-: the lines are rewritten in the editor's layout\n");
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Bytes);
}

TEST(SetReport, ChangedListsWhatWasWritten) {
    const TScopedLocale Locale("C");
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Original()));
    const auto Run = RunTeshcfg(
        {"--set", "BbsName=New Board", "--set", "QuietLocally=yes", "--changed", "DOOR.CFG"},
        Dir.Path());
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Out, "BbsName: Old Board -> New Board\nQuietLocally: NO -> YES\n");
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG").substr(0, 9), "New Board");
    // A file that only the layout changes is rewritten and says so.
    WriteFileBytes(Dir / "UNIX.CFG", FileOf({"Board", "", "", "", "NO", "NO", "65535", "3", "NO",
                                             "", "", "255", "5", "YES"},
                                            "\n"));
    const auto Layout = RunTeshcfg({"--set", "BbsName=Board", "--changed", "UNIX.CFG"}, Dir.Path());
    EXPECT_EQ(Layout.Out, "-: the lines are rewritten in the editor's layout\n");
}

TEST(SetReport, DryRunListsTheChangesAndWritesNothing) {
    const TScopedLocale Locale("C");
    TTempDir Dir;
    const auto Bytes = FormatDoorConfig(Original());
    WriteFileBytes(Dir / "DOOR.CFG", Bytes);
    const auto Before = StampOf(Dir / "DOOR.CFG");
    const auto Run = RunTeshcfg({"--set", "BbsName=New", "--set", "OverrideIrqPort=yes", "--set",
                                 "OverridePort=2F8", "--dry-run", "DOOR.CFG"},
                                Dir.Path());
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Out,
              "BbsName: Old Board -> New\nOverrideIrqPort: NO -> YES\nOverridePort:  -> 2F8\n");
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Bytes);
    ExpectSameStamp(StampOf(Dir / "DOOR.CFG"), Before);
    // Of a missing file, nothing is created.
    const auto Missing = RunTeshcfg({"--set", "BbsName=New", "--dry-run", "NEW.CFG"}, Dir.Path());
    EXPECT_EQ(Missing.ExitCode, 0) << Missing.Err;
    EXPECT_NE(Missing.Out.find("BbsName:  -> New\n"), std::string::npos) << Missing.Out;
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG");
    // A refused value is refused as without --dry-run.
    EXPECT_EQ(RunTeshcfg({"--set", "TotalGuesses=x", "--dry-run", "DOOR.CFG"}, Dir.Path()).ExitCode,
              2);
}

// The dialog saves what was typed; --set does the same, and says what loading will read.
TEST(SetReport, ValuesThatLoadOtherwiseAreSavedAndNamed) {
    const TScopedLocale Locale("C");
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Original()));
    const auto Run = RunTeshcfg(
        {"--set", "OverrideIrqPort=yes", "--set", "OverridePort=3f8", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Err,
              "teshcfg: DOOR.CFG:11: OverridePort: note: \"3f8\" loads upper-cased as \"3F8\"\n");
    TDoorConfig Saved;
    Saved.BbsName = "Old Board";
    Saved.OverrideIrqPort = "YES";
    Saved.OverridePort = "3f8";
    Saved.TotalGuesses = "7";
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), FormatDoorConfig(Saved));
    const auto Check = RunTeshcfg({"--check", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Check.ExitCode, 0); // the "3f8" is a note
    EXPECT_EQ(Check.Out, "DOOR.CFG:11: OverridePort: note: \"3f8\" loads upper-cased as \"3F8\"\n");
}

// What the file held before is --check's to tell: a field --set was not given keeps its value
// without a word, even one that --check would name.
TEST(SetReport, OnlyTheFieldsGivenAreWarnedOf) {
    const TScopedLocale Locale("C");
    TTempDir Dir;
    TDoorConfig Config = Original();
    Config.SysopFirstName = std::string(56, 'F'); // longer than the dialog's line of 40
    WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Config));
    ASSERT_NE(RunTeshcfg({"--check", "DOOR.CFG"}, Dir.Path()).Out, "");
    const auto Run = RunTeshcfg({"--set", "BbsName=x", "--set", "OverrideIrqPort=yes", "--set",
                                 "OverridePort=3f8", "DOOR.CFG"},
                                Dir.Path());
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Err,
              "teshcfg: DOOR.CFG:11: OverridePort: note: \"3f8\" loads upper-cased as \"3F8\"\n");
    TDoorConfig Saved;
    ASSERT_TRUE(LoadDoorConfig(Dir / "DOOR.CFG", Saved).Loaded());
    EXPECT_EQ(Saved.SysopFirstName, std::string(56, 'F'));
}

TEST(SetReport, QualifiersGoWithTheirFormsOnly) {
    TTempDir Dir;
    for (const auto &Args :
         std::vector<std::vector<std::string>>{{"--print", "--dry-run", "DOOR.CFG"},
                                               {"--get", "BbsName", "--changed", "DOOR.CFG"},
                                               {"--check", "--raw", "DOOR.CFG"},
                                               {"--set", "BbsName=x", "--json", "DOOR.CFG"},
                                               {"--raw", "DOOR.CFG"},
                                               {"--print", "--raw", "--json", "DOOR.CFG"}}) {
        const auto Run = RunTeshcfg(Args, Dir.Path());
        EXPECT_EQ(Run.ExitCode, 1) << Args[1];
        EXPECT_TRUE(Run.Err.find(" goes with ") != std::string::npos ||
                    Run.Err.find(" exclude each other") != std::string::npos)
            << Run.Err;
    }
    EXPECT_EQ(Dir.Listing(), "");
}

} // namespace
