// Saving real files: a new file's mode, the longest name, the mode, owner and group a
// replaced file keeps, links followed or written in place, a failed write, an unprivileged
// user's refusals and a missing folder.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "config/config.h"
#include "support/door_config_fixture.h"
#include "support/file_test_support.h"

namespace {

TEST(SaveDoorConfig, ANewFileGetsMode0666LessTheUmask) {
    TTempDir Dir;
    ::umask(027);
    ASSERT_TRUE(SaveDoorConfig(Dir / "NEW.CFG", TDoorConfig{}));
    ::umask(022);
    EXPECT_EQ(StatOf(Dir / "NEW.CFG").st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFileBytes(Dir / "NEW.CFG"), FormatDoorConfig(TDoorConfig{}));
    EXPECT_EQ(Dir.Listing(), "NEW.CFG");
}

// The temporary file's name must fit where the target's longest possible name does.
TEST(SaveDoorConfig, ANameOfTheLongestLengthIsSaved) {
    TTempDir Dir;
    const auto Name = Dir / (std::string(251, 'L') + ".CFG");
    for (const char *Old : {"", "old"}) {
        if (*Old)
            WriteFileBytes(Name, Old);
        const auto Result = SaveDoorConfig(Name, TDoorConfig{});
        ASSERT_TRUE(Result) << Result.Operation << ": " << Result.Reason();
        EXPECT_EQ(Result.Method, TSaveMethod::Replaced);
        EXPECT_EQ(ReadFileBytes(Name).size(), 871u);
        EXPECT_EQ(Dir.Listing(), std::string(251, 'L') + ".CFG");
    }
}

// Every permission bit comes back, the set-user-ID, set-group-ID and sticky ones too, which
// giving a file another owner clears.
TEST(SaveDoorConfig, ReplacingKeepsModeOwnerAndGroup) {
    for (const mode_t Mode : {0604u, 02640u, 04750u, 01640u, 06755u}) {
        SCOPED_TRACE(Mode);
        TTempDir Dir;
        const auto Name = Dir / "DOOR.CFG";
        WriteFileBytes(Name, "old");
        ASSERT_TRUE(GiveToNobody(Name)); // a user's file stays the user's
        ::chmod(Name.c_str(), Mode);
        const auto Result = SaveDoorConfig(Name, TDoorConfig{});
        ASSERT_TRUE(Result) << Result.Reason();
        EXPECT_EQ(Result.Method, TSaveMethod::Replaced);
        const auto Info = StatOf(Name);
        EXPECT_EQ(Info.st_mode & 07777, Mode);
        EXPECT_EQ(Info.st_uid, RunsAsRoot() ? NobodyId : ::getuid());
        EXPECT_EQ(Info.st_gid, RunsAsRoot() ? NobodyId : ::getgid());
        EXPECT_EQ(ReadFileBytes(Name).size(), 871u);
        EXPECT_EQ(Dir.Listing(), "DOOR.CFG");
    }
}

TEST(SaveDoorConfig, ASymlinkStaysALinkAndItsTargetIsSaved) {
    TTempDir Dir;
    ::mkdir((Dir / "real").c_str(), 0755);
    WriteFileBytes(Dir / "real/DOOR.CFG", "old");
    ASSERT_EQ(::symlink("real/DOOR.CFG", (Dir / "LINK1").c_str()), 0);
    ASSERT_EQ(::symlink((Dir / "LINK1").c_str(), (Dir / "LINK2").c_str()), 0);
    ASSERT_TRUE(SaveDoorConfig(Dir / "LINK2", TDoorConfig{}));
    EXPECT_TRUE(S_ISLNK(StatOf(Dir / "LINK1").st_mode));
    EXPECT_TRUE(S_ISLNK(StatOf(Dir / "LINK2").st_mode));
    EXPECT_EQ(ReadFileBytes(Dir / "real/DOOR.CFG").size(), 871u);
    EXPECT_EQ(Dir.Listing(), "LINK1 LINK2 real");

    // A link to a file not yet made creates that file.
    ASSERT_EQ(::symlink("real/LATER.CFG", (Dir / "DANGLING").c_str()), 0);
    ASSERT_TRUE(SaveDoorConfig(Dir / "DANGLING", TDoorConfig{}));
    EXPECT_TRUE(S_ISLNK(StatOf(Dir / "DANGLING").st_mode));
    EXPECT_EQ(ReadFileBytes(Dir / "real/LATER.CFG").size(), 871u);
}

TEST(SaveDoorConfig, AHardLinkedFileIsWrittenInPlace) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", std::string(2000, 'x'));
    ASSERT_EQ(::link((Dir / "DOOR.CFG").c_str(), (Dir / "NODE2.CFG").c_str()), 0);
    const auto Inode = StatOf(Dir / "DOOR.CFG").st_ino;
    const auto Result = SaveDoorConfig(Dir / "DOOR.CFG", TDoorConfig{});
    ASSERT_TRUE(Result);
    EXPECT_EQ(Result.Method, TSaveMethod::InPlace);
    EXPECT_EQ(StatOf(Dir / "DOOR.CFG").st_ino, Inode);
    EXPECT_EQ(ReadFileBytes(Dir / "NODE2.CFG"), FormatDoorConfig(TDoorConfig{}));
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG NODE2.CFG");
}

// A write that fails part-way (the file size limit below the new file's 871 bytes) leaves the
// old bytes and no temporary file, whether replacing or writing in place.
TEST(SaveDoorConfig, AFailedWriteLeavesTheOldBytesAndNoTemporaryFile) {
    for (const bool HardLinked : {false, true}) {
        SCOPED_TRACE(HardLinked ? "in place" : "replacing");
        TTempDir Dir;
        const std::string Old = "old contents\r\n";
        WriteFileBytes(Dir / "DOOR.CFG", Old);
        if (HardLinked) {
            ASSERT_EQ(::link((Dir / "DOOR.CFG").c_str(), (Dir / "OTHER").c_str()), 0);
        }
        const int Code = RunInChild(
            [&Dir] {
                std::signal(SIGXFSZ, SIG_DFL); // the save must keep it from ending the process
                const rlimit Limit{500, 500};
                if (::setrlimit(RLIMIT_FSIZE, &Limit) != 0)
                    return 2;
                const auto Result = SaveDoorConfig(Dir / "DOOR.CFG", TDoorConfig{});
                return !Result.Saved && Result.Error == std::errc::file_too_large ? 0 : 1;
            },
            false);
        EXPECT_EQ(Code, 0);
        EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Old);
        EXPECT_EQ(Dir.Listing(), HardLinked ? "DOOR.CFG OTHER" : "DOOR.CFG");
    }
}

// As an unprivileged user: a file the user may not write is never replaced, even in a directory
// the user may write; a writable file in a directory that takes no new file is written in place.
TEST(SaveDoorConfig, PermissionsAsAnUnprivilegedUser) {
    TTempDir Dir;
    const std::string Old = "read only\r\n";
    WriteFileBytes(Dir / "RO.CFG", Old);
    ::chmod((Dir / "RO.CFG").c_str(), 0444);
    ::mkdir((Dir / "locked").c_str(), 0755);
    WriteFileBytes(Dir / "locked/DOOR.CFG", Old);
    ASSERT_TRUE(GiveToNobody(Dir / "locked/DOOR.CFG"));
    // Root's folder as root; the user's own closed to new files otherwise.
    ASSERT_EQ(RunsAsRoot() ? ::chown((Dir / "locked").c_str(), 0, 0)
                           : ::chmod((Dir / "locked").c_str(), 0555),
              0);

    const int Code = RunInChild(
        [&Dir] {
            const auto ReadOnly = SaveDoorConfig(Dir / "RO.CFG", TDoorConfig{});
            if (ReadOnly.Saved || ReadOnly.Error != std::errc::permission_denied)
                return 1;
            const auto Locked = SaveDoorConfig(Dir / "locked/DOOR.CFG", TDoorConfig{});
            if (!Locked.Saved || Locked.Method != TSaveMethod::InPlace)
                return 2;
            const auto New = SaveDoorConfig(Dir / "locked/NEW.CFG", TDoorConfig{});
            return !New.Saved && New.Error == std::errc::permission_denied ? 0 : 3;
        },
        true);
    EXPECT_EQ(Code, 0);
    EXPECT_EQ(ReadFileBytes(Dir / "RO.CFG"), Old);
    EXPECT_EQ(StatOf(Dir / "RO.CFG").st_mode & 07777, 0444u);
    EXPECT_EQ(ReadFileBytes(Dir / "locked/DOOR.CFG"), FormatDoorConfig(TDoorConfig{}));
    EXPECT_EQ(Dir.Listing(), "RO.CFG locked");
}

TEST(SaveDoorConfig, AMissingDirectoryIsReported) {
    TTempDir Dir;
    const auto Result = SaveDoorConfig(Dir / "missing/DOOR.CFG", TDoorConfig{});
    EXPECT_FALSE(Result);
    EXPECT_EQ(Result.Error, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(Result.Operation.empty());
}

} // namespace
