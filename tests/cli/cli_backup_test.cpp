// --backup of --set on real files: the file replaced is kept as FILE~, nothing is kept where
// nothing is written or replaced, a backup that cannot be made stops the save with its reason,
// and the option goes with --set and the editor only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "config/config.h"
#include "support/run_binary.h"

namespace {

std::string Board(std::string_view Name) {
    TDoorConfig Config;
    Config.BbsName = Name;
    Config.MaxMinutes = "60";
    return FormatDoorConfig(Config);
}

TEST(CliBackup, SetKeepsTheFileItReplaces) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", Board("Old Board"));
    WriteFileBytes(Dir / "DOOR.CFG~", "an older backup\r\n");
    const auto Run = RunTeshcfg({"--set", "BbsName=New Board", "--backup", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Err, "");
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Board("New Board"));
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG~"), Board("Old Board"));
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG DOOR.CFG~");
}

// Nothing written, nothing kept: the file already holds the bytes, --dry-run, a new file, and
// no --backup at all.
TEST(CliBackup, NothingIsKeptWhereNoFileIsReplaced) {
    struct TCase {
        const char *What;
        std::vector<std::string> Args;
        bool FileBefore;
    };
    const TCase Cases[] = {
        {"unchanged", {"--set", "BbsName=Old Board", "--backup", "DOOR.CFG"}, true},
        {"dry run", {"--set", "BbsName=New", "--dry-run", "--backup", "DOOR.CFG"}, true},
        {"new file", {"--backup", "--set", "BbsName=New", "DOOR.CFG"}, false},
        {"without --backup", {"--set", "BbsName=New", "DOOR.CFG"}, true},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.What);
        TTempDir Dir;
        if (Case.FileBefore)
            WriteFileBytes(Dir / "DOOR.CFG", Board("Old Board"));
        const auto Run = RunTeshcfg(Case.Args, Dir.Path());
        EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
        EXPECT_EQ(Dir.Listing(), "DOOR.CFG");
    }
}

TEST(CliBackup, ABackupThatCannotBeMadeSavesNothing) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", Board("Old Board"));
    ASSERT_EQ(::mkdir((Dir / "DOOR.CFG~").c_str(), 0755), 0);
    WriteFileBytes(Dir / "DOOR.CFG~/KEEP", "x");
    const auto Run = RunTeshcfg({"--set", "BbsName=New Board", "--backup", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 101);
    EXPECT_EQ(Run.Err, "teshcfg: cannot save DOOR.CFG (backup failed): Is a directory; the file "
                       "is unchanged\n");
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Board("Old Board"));
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG DOOR.CFG~");
}

// The user's own read-only file is refused before anything is done: no backup either.
TEST(CliBackup, AFileTheUserMayNotWriteGetsNoBackup) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", Board("Old Board"));
    ASSERT_EQ(::chmod((Dir / "DOOR.CFG").c_str(), 0444), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown((Dir / "DOOR.CFG").c_str(), NobodyId, NobodyId), 0);
        ASSERT_EQ(::chown(Dir.Path().c_str(), NobodyId, NobodyId), 0);
    }
    const auto Run =
        RunTeshcfg({"--set", "BbsName=New Board", "--backup", "DOOR.CFG"}, Dir.Path(), true);
    EXPECT_EQ(Run.ExitCode, 5);
    EXPECT_NE(Run.Err.find("(write failed): Permission denied"), std::string::npos) << Run.Err;
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Board("Old Board"));
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG");
}

// TESHCFG_BACKUP set and not empty: --set keeps a backup as with --backup; empty, it does not;
// the forms that only read ignore it.
TEST(CliBackup, TheEnvironmentMakesItTheDefault) {
    struct TCase {
        const char *Value;
        std::vector<std::string> Args;
        const char *Listing;
    };
    const TCase Cases[] = {
        {"1", {"--set", "BbsName=New Board", "DOOR.CFG"}, "DOOR.CFG DOOR.CFG~"},
        {"yes", {"--set", "BbsName=New Board", "--backup", "DOOR.CFG"}, "DOOR.CFG DOOR.CFG~"},
        {"", {"--set", "BbsName=New Board", "DOOR.CFG"}, "DOOR.CFG"},
        {"1", {"--print", "DOOR.CFG"}, "DOOR.CFG"},
    };
    const char *Before = std::getenv("TESHCFG_BACKUP");
    for (const auto &Case : Cases) {
        SCOPED_TRACE(std::string(Case.Value) + " " + Case.Args[0]);
        TTempDir Dir;
        WriteFileBytes(Dir / "DOOR.CFG", Board("Old Board"));
        ::setenv("TESHCFG_BACKUP", Case.Value, 1);
        const auto Run = RunTeshcfg(Case.Args, Dir.Path());
        EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
        EXPECT_EQ(Dir.Listing(), Case.Listing);
        if (std::string_view(Case.Listing).ends_with("~")) {
            EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG~"), Board("Old Board"));
        }
    }
    if (Before)
        ::setenv("TESHCFG_BACKUP", Before, 1);
    else
        ::unsetenv("TESHCFG_BACKUP");
}

TEST(CliBackup, GoesWithSetAndTheEditorOnly) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", Board("Old Board"));
    for (const std::vector<std::string> &Args :
         {std::vector<std::string>{"--print", "--backup", "DOOR.CFG"},
          {"--backup", "--check", "DOOR.CFG"},
          {"--get", "BbsName", "--backup", "DOOR.CFG"}}) {
        const auto Run = RunTeshcfg(Args, Dir.Path());
        EXPECT_EQ(Run.ExitCode, 1) << Args[0];
        EXPECT_EQ(Run.Err, "teshcfg: --backup goes with --set and the editor only\n"
                           "Try 'teshcfg --help' for more information.\n");
        EXPECT_EQ(Run.Out, "");
    }
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG");
}

// The name typed is a link to the file named like its backup (DOOR.CFG~ leading to DOOR.CFG):
// the backup would replace the link, so the save is refused, and the link stays a link.
TEST(CliBackup, ALinkAtTheBackupsNameToTheFileItselfIsRefused) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", Board("Old Board"));
    ASSERT_EQ(::symlink("DOOR.CFG", (Dir / "DOOR.CFG~").c_str()), 0);
    const auto Run = RunTeshcfg({"--set", "BbsName=Two", "--backup", "DOOR.CFG~"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 101);
    EXPECT_EQ(Run.Err, "teshcfg: cannot save DOOR.CFG~ (backup failed): The backup's name is a "
                       "link to the file itself; the file is unchanged\n");
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Board("Old Board"));
    struct stat Info {};
    ASSERT_EQ(::lstat((Dir / "DOOR.CFG~").c_str(), &Info), 0);
    EXPECT_TRUE(S_ISLNK(Info.st_mode));
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG DOOR.CFG~");
}

} // namespace
