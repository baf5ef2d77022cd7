#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/door_file_text.h"
#include "support/run_binary.h"

namespace {

const std::string Usage = " \nUsage: TESHCFG <config filename>\n \n";

// Shift-Tab from the first field reaches "Cancel & Exit", Enter presses it.
constexpr std::string_view CancelKeys = "\x1b[Z\r";
constexpr std::string_view DialogTitle = "Tesh Door Config";

// The editor as a sysop starts it, in a terminal, leaving the dialog with "Cancel & Exit".
TRunResult Edit(const std::vector<std::string> &Args, const std::string &Cwd,
                bool AsNobody = false) {
    return RunTeshcfgInTerminal(Args, Cwd, AsNobody, DialogTitle, CancelKeys);
}

TEST(Entry, WithoutAFileNameTheUsageGoesToStandardErrorOnly) {
    // No argument and an empty one must end alike.
    for (const auto &Args : {std::vector<std::string>{}, std::vector<std::string>{""}}) {
        const auto Run = RunTeshcfg(Args);
        EXPECT_EQ(Run.ExitCode, 1);
        EXPECT_EQ(Run.Err, Usage);
        EXPECT_EQ(Run.Out, "");
    }
}

TEST(Entry, AFileInAMissingDirectoryIsOneLineAndExitCode3) {
    TTempDir Dir;
    const auto Run = Edit({"missing/DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 3);
    EXPECT_EQ(Run.Err,
              "teshcfg: cannot open or create missing/DOOR.CFG: No such file or directory\n");
    // The title is missing from the output, so the dialog was never drawn.
    EXPECT_EQ(Run.Out.find(DialogTitle), std::string::npos);
}

// The file is made at once (the dialog opens on it) and, cancelled, taken away again. (Later
// arguments are files to edit after it: tests/e2e/editor_files_test.cpp.)
TEST(Entry, AMissingFileIsCreatedEmptyAndTakenAwayAtCancel) {
    TTempDir Dir;
    const auto Run = Edit({"DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Err, "");
    EXPECT_NE(Run.Out.find(DialogTitle), std::string::npos);
    EXPECT_EQ(Dir.Listing(), "");
}

TEST(Entry, RefusalsAsAnUnprivilegedUserAreExitCode5) {
    TTempDir Dir;
    ::mkdir((Dir / "locked").c_str(), 0555);
    WriteFileBytes(Dir / "SECRET.CFG", "secret\r\n");
    ::chmod((Dir / "SECRET.CFG").c_str(), 0200);
    const auto Locked = Edit({"locked/DOOR.CFG"}, Dir.Path(), true);
    EXPECT_EQ(Locked.ExitCode, 5);
    EXPECT_EQ(Locked.Err, "teshcfg: cannot open or create locked/DOOR.CFG: Permission denied\n");
    const auto Secret = Edit({"SECRET.CFG"}, Dir.Path(), true);
    EXPECT_EQ(Secret.ExitCode, 5);
    ::chmod((Dir / "SECRET.CFG").c_str(), 0600); // for a test run by its owner, who is no root
    EXPECT_EQ(ReadFileBytes(Dir / "SECRET.CFG"), "secret\r\n");
}

TEST(Entry, AReadFailureIsExitCode100) {
    // This file opens, but reading its first bytes fails (nothing is mapped at address 0).
    const auto Run = Edit({"/proc/self/mem"}, ".");
    EXPECT_EQ(Run.ExitCode, 100);
    // rfind with position 0 tests for a prefix, leaving the system's reason open.
    EXPECT_EQ(Run.Err.rfind("teshcfg: cannot read /proc/self/mem: ", 0), 0u) << Run.Err;
}

TEST(Entry, TheNameIsMatchedCaseBlindWhenOnlyOneFileFits) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", DefaultDoorFileText());
    const auto Run = Edit({"door.cfg"}, Dir.Path());
    EXPECT_EQ(Run.ExitCode, 0);
    struct stat Info {};
    EXPECT_NE(::stat((Dir / "door.cfg").c_str(), &Info), 0) << "a second file was created";
}

} // namespace
