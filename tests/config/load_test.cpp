/*
 * Checks how the fourteen lines of a config file become a TDoorConfig, from raw bytes on disk to
 * cut, upper-cased or defaulted values. Tests of content pass their bytes through LoadBytes and
 * compare single members or the flat list from Fields. Tests of missing files, folders and
 * permissions make their own TTempDir, since they need the path and the load result too.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <vector>

#include "config/config.h"
#include "support/file_test_support.h"

namespace {

// The folder is gone on return, so the config comes back by value. EXPECT_EQ is needed here:
// gtest's ASSERT macros do not compile in a function that returns a value.
TDoorConfig LoadBytes(const std::string &Bytes) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", Bytes);
    TDoorConfig Config;
    const auto Result = LoadDoorConfig(Dir / "DOOR.CFG", Config);
    EXPECT_EQ(Result.Status, TLoadStatus::Opened);
    return Config;
}

std::vector<std::string> Fields(const TDoorConfig &C) {
    return {C.BbsName.Str(),         C.SysopFirstName.Str(), C.SysopLastName.Str(),
            C.DropFilePath.Str(),    C.DropFileName.Str(),   C.QuietLocally.Str(),
            C.LockedBaud.Str(),      C.MaxMinutes.Str(),     C.InactivityMinutes.Str(),
            C.OverrideIrqPort.Str(), C.OverrideIrq.Str(),    C.OverridePort.Str(),
            C.SysopSecurity.Str(),   C.TotalGuesses.Str(),   C.CountCorrectGuesses.Str()};
}

const std::vector<std::string> Defaults{"",  "",   "", "", "",    "NO", "NO", "65535",
                                        "3", "NO", "", "", "255", "5",  "YES"};

TEST(LoadDoorConfig, MissingFileIsCreatedEmptyAndTheDefaultsStand) {
    TTempDir Dir;
    ::umask(022);
    TDoorConfig Config;
    // A stale value, so that a load which fails to reset this member is noticed.
    Config.BbsName = "left over";
    const auto Result = LoadDoorConfig(Dir / "NEW.CFG", Config);
    EXPECT_EQ(Result.Status, TLoadStatus::CreatedEmpty);
    EXPECT_TRUE(Result.Loaded());
    EXPECT_EQ(Fields(Config), Defaults);
    struct stat Info {};
    ASSERT_EQ(::stat((Dir / "NEW.CFG").c_str(), &Info), 0);
    EXPECT_EQ(Info.st_size, 0);
    // Rests on the umask set above; an inherited 077 would take the group and other read bits
    // away.
    EXPECT_EQ(Info.st_mode & 07777, 0644u);
}

TEST(LoadDoorConfig, AnEmptyFileLoadsDifferentlyFromAMissingOne) {
    // Unlike a new file, an empty one leaves QuietLocally, LockedBaud and SysopSecurity empty and
    // gives 2 minutes, not 65535. The parentheses keep the macro from splitting the list at its
    // commas.
    EXPECT_EQ(Fields(LoadBytes("")), (std::vector<std::string>{"", "", "", "", "", "", "", "2", "3",
                                                               "NO", "", "", "", "5", "YES"}));
}

struct TTreatmentCase {
    std::vector<std::string> Lines;
    std::vector<std::string> Fields;
};

// Each line's value with its comment, as the file holds it.
std::vector<std::string> Commented(const std::vector<std::string> &Values) {
    std::vector<std::string> Lines;
    // The index runs over both arrays, so Values may not be longer than DoorConfigComments.
    for (std::size_t I = 0; I < Values.size(); ++I)
        Lines.push_back(PadToComment(Values[I], DoorConfigComments[I]).Str());
    return Lines;
}

TEST(LoadDoorConfig, ReadsEachLineByPositionWithItsTreatment) {
    const TTreatmentCase Cases[] = {
        {{
             "  My BBS   ;The BBS name",
             "John;x",
             "doe",
             "c:\\bbs\\door.sys                    ;The dropfile path and name",
             "yes please;",
             "no",
             "30   ",
             "",
             "Yes",
             "5",
             "3f8",
             "s1",
             "abc",
             "",
         },
         {"  My BBS", "John", "doe", "C:\\BBS\\", "DOOR.SYS", "YES PLEASE", "NO", "30   ", "3",
          "YES", "5", "3F8", "S1", "1", "YES"}},
        // The numeric settings keep their letter case; every Yes/No value, the IRQ, the port and
        // the security level are upper-cased.
        {Commented({"Mixed Case", "ada", "Lovelace", "d:\\doors\\chain.txt", "no", "Yes", "90 Min",
                    "10 sec", "eyes", "7a", "2f8", "high", "9 per day", "no"}),
         {"Mixed Case", "ada", "Lovelace", "D:\\DOORS\\", "CHAIN.TXT", "NO", "YES", "90 Min",
          "10 sec", "EYES", "7A", "2F8", "HIGH", "9 per day", "NO"}},
    };
    for (const auto &Case : Cases)
        EXPECT_EQ(Fields(LoadBytes(FileOf(Case.Lines))), Case.Fields) << Case.Lines[0];
}

TEST(LoadDoorConfig, OverrideOffThrowsLinesTenAndElevenAway) {
    const auto Config = LoadBytes(
        FileOf({"B", "F", "L", "", "NO", "NO", "60", "5", "NO", "7", "2F8", "100", "9", "NO"}));
    EXPECT_EQ(Config.OverrideIrq, "");
    EXPECT_EQ(Config.OverridePort, "");
    EXPECT_EQ(Config.SysopSecurity, "100");
    EXPECT_EQ(Config.TotalGuesses, "9");
    EXPECT_EQ(Config.CountCorrectGuesses, "NO");
}

TEST(LoadDoorConfig, LeavingOutLinesTenAndElevenShiftsTheRest) {
    const auto Config =
        LoadBytes(FileOf({"B", "F", "L", "", "NO", "NO", "60", "5", "NO", "100", "9", "NO"}));
    EXPECT_EQ(Config.SysopSecurity, "NO");
    EXPECT_EQ(Config.TotalGuesses, "5");
    EXPECT_EQ(Config.CountCorrectGuesses, "YES");
}

TEST(LoadDoorConfig, UnixLineEndsKeepTheLines) {
    const auto Lines = std::vector<std::string>{
        "B;c", "F", "L", "C:\\DOOR.SYS", "YES", "NO", "60", "5", "NO", "", "", "100", "9", "NO"};
    EXPECT_EQ(LoadBytes(FileOf(Lines, "\n")), LoadBytes(FileOf(Lines, "\r\n")));
    EXPECT_EQ(LoadBytes(FileOf(Lines, "\r")), LoadBytes(FileOf(Lines, "\r\n")));
    // The comparisons above would also hold if all three line ends were misread alike, so one
    // value is checked by itself.
    EXPECT_EQ(LoadBytes(FileOf(Lines, "\n")).SysopSecurity, "100");
}

TEST(LoadDoorConfig, CtrlZEndsTheFile) {
    // The escape stops at "s", which is no hex digit; a letter from a to f there would change the
    // byte.
    const auto Config = LoadBytes("Board\r\nSy\x1asop\r\nLast\r\n");
    EXPECT_EQ(Config.BbsName, "Board");
    EXPECT_EQ(Config.SysopFirstName, "Sy");
    EXPECT_EQ(Config.SysopLastName, "");
    EXPECT_EQ(Config.MaxMinutes, "2");
}

TEST(LoadDoorConfig, ALongDropFileLineIsSplitFromItsFirst79Characters) {
    const std::string Line4 = "C:\\DOORS\\DOOR.SYS" + std::string(100, ' ') + ";comment";
    const auto Config = LoadBytes(FileOf({"B", "F", "L", Line4, "YES"}));
    EXPECT_EQ(Config.DropFilePath, "C:\\DOORS\\");
    EXPECT_EQ(Config.DropFileName, "DOOR.SYS");
    EXPECT_EQ(Config.QuietLocally, "YES");
}

TEST(LoadDoorConfig, LongLinesAreCutAt255) {
    const auto Config = LoadBytes(FileOf({std::string(400, 'n'), "F"}));
    EXPECT_EQ(Config.BbsName.Str(), std::string(255, 'n'));
    EXPECT_EQ(Config.SysopFirstName, "F");
}

TEST(LoadDoorConfig, AMissingDirectoryIsReportedAndNothingIsCreated) {
    TTempDir Dir;
    TDoorConfig Config;
    const auto Result = LoadDoorConfig(Dir / "missing/DOOR.CFG", Config);
    EXPECT_EQ(Result.Status, TLoadStatus::CannotOpenOrCreate);
    EXPECT_EQ(Result.Error, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(Result.Loaded());
    EXPECT_EQ(Result.Reason(), "No such file or directory");
    EXPECT_EQ(Dir.Listing(), "");
}

TEST(LoadDoorConfig, ADirectoryIsRefused) {
    TTempDir Dir;
    TDoorConfig Config;
    // On Linux a plain read-only open of a folder succeeds, so that alone cannot tell a folder
    // from a file.
    const auto Result = LoadDoorConfig(Dir.Path(), Config);
    EXPECT_EQ(Result.Status, TLoadStatus::CannotOpenOrCreate);
    EXPECT_EQ(Result.Error, std::errc::is_a_directory);
}

// As an unprivileged user: a read-only file loads; an unreadable file is refused and never
// emptied; a missing file in a directory the user may not write is refused.
TEST(LoadDoorConfig, PermissionsAsAnUnprivilegedUser) {
    TTempDir Dir;
    const std::string Bytes = FileOf({"Read only BBS"});
    WriteFileBytes(Dir / "RO.CFG", Bytes);
    ::chmod((Dir / "RO.CFG").c_str(), 0444);
    // When the test is not run by root, the child still owns this file and may write it, so a load
    // that fell back to creating it could empty it.
    WriteFileBytes(Dir / "SECRET.CFG", Bytes);
    ::chmod((Dir / "SECRET.CFG").c_str(), 0200);
    ::mkdir((Dir / "locked").c_str(), 0555);

    // A failed EXPECT in the forked child would not reach this process, so each check has its own
    // exit code; 120 means that the change to "nobody" failed. The child leaves by _exit, so it
    // does not remove Dir.
    const int Code = RunInChild(
        [&Dir] {
            TDoorConfig Config;
            if (LoadDoorConfig(Dir / "RO.CFG", Config).Status != TLoadStatus::Opened ||
                Config.BbsName != "Read only BBS")
                return 1;
            const auto Secret = LoadDoorConfig(Dir / "SECRET.CFG", Config);
            if (Secret.Status != TLoadStatus::CannotOpenOrCreate ||
                Secret.Error != std::errc::permission_denied)
                return 2;
            const auto Locked = LoadDoorConfig(Dir / "locked/DOOR.CFG", Config);
            if (Locked.Status != TLoadStatus::CannotOpenOrCreate ||
                Locked.Error != std::errc::permission_denied)
                return 3;
            return 0;
        },
        true);
    EXPECT_EQ(Code, 0);
    ::chmod((Dir / "SECRET.CFG").c_str(), 0600); // for a test run by its owner, who is no root
    EXPECT_EQ(ReadFileBytes(Dir / "SECRET.CFG"), Bytes);
    EXPECT_EQ(ReadFileBytes(Dir / "RO.CFG"), Bytes);
}

TEST(ReadDoorConfigFile, NeverCreatesAndTellsWhetherMoreLinesFollow) {
    TTempDir Dir;
    TDoorConfigFile File;
    EXPECT_EQ(ReadDoorConfigFile(Dir / "NONE.CFG", File).Error,
              std::errc::no_such_file_or_directory);
    EXPECT_EQ(Dir.Listing(), "");

    std::vector<std::string> Lines(14, "x");
    WriteFileBytes(Dir / "14.CFG", FileOf(Lines));
    EXPECT_TRUE(ReadDoorConfigFile(Dir / "14.CFG", File).Loaded());
    EXPECT_FALSE(File.MoreLines);
    Lines.push_back("");
    WriteFileBytes(Dir / "15.CFG", FileOf(Lines));
    EXPECT_TRUE(ReadDoorConfigFile(Dir / "15.CFG", File).Loaded());
    EXPECT_TRUE(File.MoreLines);
}

} // namespace
