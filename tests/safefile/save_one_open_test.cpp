// A save opens the file it finds at the name once and takes everything of the old file from that
// descriptor. Another program renames a file of its own over the name in the middle of a save,
// just as the save makes its new file (or the backup's copy): the inode flags and the ACL that
// the new file and the backup take are still those of the file whose identity and bytes the save
// checked, never the other program's. (What no save can see is the other file itself, which the
// rename then replaces: docs/guarantees.md says so.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "config/config.h"
#include "held_calls.h"
#include "inode_flags_probe.h"
#include "support/case_name.h"
#include "support/door_config_fixture.h"
#include "support/file_test_support.h"

namespace {

bool HasAcl(const std::string &Path) {
    return ::lgetxattr(Path.c_str(), "system.posix_acl_access", nullptr, 0) >= 0;
}

enum class TKept { Flags, Acl, BackupAcl };

struct TCase {
    const char *What;
    TKept Kept;
};

void PrintTo(const TCase &Case, std::ostream *Out) {
    *Out << Case.What;
}

// DOOR.CFG, the file loaded, with nodump and no ACL; THEIRS, the other program's, with noatime
// and an ACL that lets "nobody" write it.
struct TScene {
    TScene() {
        WriteFileBytes(Mine(), Old);
        WriteFileBytes(Theirs(), "theirs\r\n");
        EXPECT_EQ(::chmod(Mine().c_str(), 0600), 0);
        EXPECT_EQ(::chmod(Theirs().c_str(), 0600), 0);
    }
    std::string Mine() const { return Dir / "DOOR.CFG"; }
    std::string Theirs() const { return Dir / "THEIRS"; }

    TTempDir Dir;
    const std::string Old = FormatDoorConfig(Record("Old"));
};

class SaveOneOpen : public testing::TestWithParam<TCase> {};

TEST_P(SaveOneOpen, TheNewFileAndTheBackupTakeOnlyTheCheckedFilesAccess) {
    const auto &Case = GetParam();
    TScene Scene;
    if (Case.Kept == TKept::Flags) {
        if (!AddFlags(Scene.Mine(), FS_NODUMP_FL) || !AddFlags(Scene.Theirs(), FS_NOATIME_FL))
            GTEST_SKIP() << "the file system of " << Scene.Dir.Path() << " keeps no inode flags";
    } else {
        const auto Acl = "setfacl -m u:nobody:rw '" + Scene.Theirs() + "' 2>/dev/null";
        if (std::system(Acl.c_str()) != 0 || !HasAcl(Scene.Theirs()))
            GTEST_SKIP() << "no setfacl, or no ACL on the file system of " << Scene.Dir.Path();
    }
    const bool Backup = Case.Kept == TKept::BackupAcl;
    const int Code = RunInChild(
        [&] {
            TDoorConfigFile File;
            const auto Loaded = ReadDoorConfigFile(Scene.Mine(), File);
            if (!Loaded.Loaded())
                return 10;
            // The first file the save makes: the backup's copy with a backup, else the new file.
            constexpr unsigned Unnamed = O_TMPFILE & ~O_DIRECTORY;
            const std::vector<THeldCall> Creations{
                {SCMP_SYS(openat), {{2, SCMP_CMP_MASKED_EQ, Unnamed, Unnamed}}},
                {SCMP_SYS(openat), {{2, SCMP_CMP_MASKED_EQ, O_CREAT, O_CREAT}}}};
            bool Renamed = false;
            TSaveResult Saved;
            const bool Held = RunWithHeldCalls(
                Creations,
                [&](const seccomp_data &) {
                    Renamed =
                        Renamed || ::rename(Scene.Theirs().c_str(), Scene.Mine().c_str()) == 0;
                },
                [&] {
                    Saved = SaveDoorConfig(Loaded.Identity, Record("New"), TIfChanged::Refuse,
                                           nullptr, Backup ? TBackup::Keep : TBackup::None);
                });
            if (!Held)
                return 11;
            if (!Renamed)
                return 12;
            return !Saved ? 1 : Saved.Method != TSaveMethod::Replaced ? 2 : 0;
        },
        false);
    ASSERT_NE(Code, 11) << "no seccomp filter with user notifications here";
    ASSERT_NE(Code, 12) << "the save made no file";
    EXPECT_EQ(Code, 0);
    EXPECT_EQ(ReadFileBytes(Scene.Mine()), FormatDoorConfig(Record("New")));
    EXPECT_EQ(StatOf(Scene.Mine()).st_mode & 07777, 0600u);
    if (Case.Kept == TKept::Flags) {
        EXPECT_EQ(FlagsOf(Scene.Mine()) & (FS_NODUMP_FL | FS_NOATIME_FL), FS_NODUMP_FL);
    } else {
        EXPECT_FALSE(HasAcl(Scene.Mine())) << "the other program's ACL on the saved file";
    }
    if (Backup) {
        EXPECT_EQ(ReadFileBytes(Scene.Mine() + "~"), Scene.Old);
        EXPECT_FALSE(HasAcl(Scene.Mine() + "~")) << "the other program's ACL on the backup";
        EXPECT_EQ(StatOf(Scene.Mine() + "~").st_mode & 07777, 0600u);
    }
}

INSTANTIATE_TEST_SUITE_P(RenamedIn, SaveOneOpen,
                         testing::Values(TCase{"inode flags", TKept::Flags},
                                         TCase{"ACL", TKept::Acl},
                                         TCase{"backup ACL", TKept::BackupAcl}),
                         PrintedName);

// The user's own file that the user may write but not read, opened with O_PATH: its flags are
// read through that descriptor all the same (opened again for writing by its path in /proc,
// never by its name), and the new file takes them.
TEST(SaveOneOpen, TheFlagsOfAFileTheUserMayNotReadAreKept) {
    TTempDir Dir;
    const auto Name = Dir / "DOOR.CFG";
    WriteFileBytes(Name, FormatDoorConfig(Record("Old")));
    if (!AddFlags(Name, FS_NODUMP_FL))
        GTEST_SKIP() << "the file system of " << Dir.Path() << " keeps no inode flags";
    ASSERT_TRUE(GiveToNobody(Name));
    ASSERT_EQ(::chmod(Name.c_str(), 0200), 0);
    const auto Inode = StatOf(Name).st_ino;
    const int Outcome = RunInChild(
        [&] {
            const auto Result = SaveDoorConfig(Name, Record("New"));
            return !Result ? 1 : Result.Method != TSaveMethod::Replaced ? 2 : 0;
        },
        true);
    EXPECT_EQ(Outcome, 0);
    EXPECT_NE(StatOf(Name).st_ino, Inode);
    EXPECT_EQ(StatOf(Name).st_mode & 07777, 0200u);
    ::chmod(Name.c_str(), 0600); // for a test run by its owner, who is no root
    EXPECT_NE(FlagsOf(Name) & FS_NODUMP_FL, 0);
    EXPECT_EQ(ReadFileBytes(Name), FormatDoorConfig(Record("New")));
}

} // namespace
