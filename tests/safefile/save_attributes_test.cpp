// A file with an ACL, other extended attributes or inode flags, replaced by a save: the new file
// has exactly the old one's (the ACL's entries and mask, user attributes, the flags its owner set),
// never wider access; where they cannot be carried over, the old file is written in place and
// keeps them. Real files and the system's setfacl (the acl package).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <linux/fs.h>
#include <seccomp.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "config/config.h"
#include "inode_flags_probe.h"
#include "support/child_process.h"
#include "support/door_config_fixture.h"
#include "support/file_test_support.h"

namespace {

// The attribute's value, or "(none)".
std::string AttributeOf(const std::string &Path, const char *Name) {
    std::string Value(4096, '\0');
    const auto Got = ::lgetxattr(Path.c_str(), Name, Value.data(), Value.size());
    if (Got < 0)
        return "(none)";
    Value.resize(static_cast<std::size_t>(Got));
    return Value;
}

bool ExtendedAttributesWork(const std::string &Path) {
    return ::lsetxattr(Path.c_str(), "user.teshcfg-probe", "1", 1, 0) == 0 &&
           ::lremovexattr(Path.c_str(), "user.teshcfg-probe") == 0;
}

TEST(SaveAttributes, AnAclAndUserAttributesAreKeptOnTheNewFile) {
    if (!FindProgram("setfacl"))
        GTEST_SKIP() << "setfacl (the acl package) is not installed";
    TTempDir Dir;
    const auto Name = Dir / "DOOR.CFG";
    WriteFileBytes(Name, FormatDoorConfig(Record("Old")));
    ASSERT_EQ(::chmod(Name.c_str(), 0640), 0);
    if (!ExtendedAttributesWork(Name))
        GTEST_SKIP() << "the file system of " << Dir.Path() << " has no extended attributes";
    ASSERT_EQ(std::system(("setfacl -m u:nobody:rw '" + Name + "'").c_str()), 0);
    ASSERT_EQ(::lsetxattr(Name.c_str(), "user.origin", "door", 4, 0), 0);
    // Another default ACL in the folder would give a new file other entries, and another value
    // of the same entry.
    ASSERT_EQ(std::system(("setfacl -d -m u:nobody:r,g::rwx '" + Dir.Path() + "'").c_str()), 0);
    const auto Acl = AttributeOf(Name, "system.posix_acl_access");
    ASSERT_NE(Acl, "(none)");
    const auto Before = StatOf(Name);

    const auto Result = SaveDoorConfig(Name, Record("New"));
    ASSERT_TRUE(Result) << Result.Reason();
    EXPECT_EQ(Result.Method, TSaveMethod::Replaced);
    const auto After = StatOf(Name);
    EXPECT_NE(After.st_ino, Before.st_ino);
    EXPECT_EQ(After.st_mode & 07777, Before.st_mode & 07777); // the group bits are the mask
    EXPECT_EQ(AttributeOf(Name, "system.posix_acl_access"), Acl);
    EXPECT_EQ(AttributeOf(Name, "user.origin"), "door");
    EXPECT_EQ(ReadFileBytes(Name), FormatDoorConfig(Record("New")));
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG");
}

// A file without an ACL in a folder whose default ACL a new file would inherit: the new file has
// none either.
TEST(SaveAttributes, NoAclComesFromTheFoldersDefault) {
    if (!FindProgram("setfacl"))
        GTEST_SKIP() << "setfacl (the acl package) is not installed";
    TTempDir Dir;
    const auto Name = Dir / "DOOR.CFG";
    WriteFileBytes(Name, FormatDoorConfig(Record("Old")));
    ASSERT_EQ(::chmod(Name.c_str(), 0600), 0);
    if (!ExtendedAttributesWork(Name))
        GTEST_SKIP() << "the file system of " << Dir.Path() << " has no extended attributes";
    ASSERT_EQ(std::system(("setfacl -d -m u:nobody:rw '" + Dir.Path() + "'").c_str()), 0);
    const auto Result = SaveDoorConfig(Name, Record("New"));
    ASSERT_TRUE(Result) << Result.Reason();
    EXPECT_EQ(AttributeOf(Name, "system.posix_acl_access"), "(none)");
    EXPECT_EQ(StatOf(Name).st_mode & 07777, 0600u);
}

// The user's own file that the user may write but not read: its attributes cannot be read to be
// carried over, so it is written in place and keeps them.
TEST(SaveAttributes, AttributesThatCannotBeCarriedOverKeepTheOldFile) {
    TTempDir Dir;
    const auto Name = Dir / "DOOR.CFG";
    WriteFileBytes(Name, FormatDoorConfig(Record("Old")));
    if (!ExtendedAttributesWork(Name))
        GTEST_SKIP() << "the file system of " << Dir.Path() << " has no extended attributes";
    ASSERT_EQ(::lsetxattr(Name.c_str(), "user.origin", "door", 4, 0), 0);
    ASSERT_TRUE(GiveToNobody(Name));
    ASSERT_EQ(::chmod(Name.c_str(), 0200), 0);
    const auto Inode = StatOf(Name).st_ino;
    const int Outcome = RunInChild(
        [&] {
            const auto Result = SaveDoorConfig(Name, Record("New"));
            return !Result ? 1 : Result.Method != TSaveMethod::InPlace ? 2 : 0;
        },
        true);
    EXPECT_EQ(Outcome, 0);
    EXPECT_EQ(StatOf(Name).st_ino, Inode);
    ::chmod(Name.c_str(), 0600); // for a test run by its owner, who is no root
    EXPECT_EQ(AttributeOf(Name, "user.origin"), "door");
    EXPECT_EQ(ReadFileBytes(Name), FormatDoorConfig(Record("New")));
}

// The inode flags a user sets with chattr (here nodump and noatime) are the new file's too, and
// flags the new file inherited from its folder (synchronous updates) are not.
TEST(SaveAttributes, TheInodeFlagsTheUserSetAreKept) {
    TTempDir Dir;
    const auto Name = Dir / "DOOR.CFG";
    WriteFileBytes(Name, FormatDoorConfig(Record("Old")));
    const int Set = FS_NODUMP_FL | FS_NOATIME_FL;
    if (!AddFlags(Name, Set))
        GTEST_SKIP() << "the file system of " << Dir.Path() << " keeps no inode flags";
    const bool FolderSyncs = AddFlags(Dir.Path(), FS_SYNC_FL);
    const auto Before = StatOf(Name);
    const auto Result = SaveDoorConfig(Name, Record("New"));
    ASSERT_TRUE(Result) << Result.Reason();
    EXPECT_EQ(Result.Method, TSaveMethod::Replaced);
    EXPECT_NE(StatOf(Name).st_ino, Before.st_ino);
    EXPECT_EQ(FlagsOf(Name) & (Set | FS_SYNC_FL), Set) << (FolderSyncs ? "" : "(no sync flag)");
    EXPECT_EQ(ReadFileBytes(Name), FormatDoorConfig(Record("New")));
}

// Flags the new file cannot be given (the system refuses them, as it refuses data journalling
// to a user without the privilege): the file is written in place and keeps them.
TEST(SaveAttributes, FlagsANewFileCannotTakeKeepTheOldFile) {
    TTempDir Dir;
    const auto Name = Dir / "DOOR.CFG";
    WriteFileBytes(Name, FormatDoorConfig(Record("Old")));
    if (!AddFlags(Name, FS_NODUMP_FL))
        GTEST_SKIP() << "the file system of " << Dir.Path() << " keeps no inode flags";
    const auto Inode = StatOf(Name).st_ino;
    const int Outcome = RunInChild(
        [&] {
            scmp_filter_ctx Filter = seccomp_init(SCMP_ACT_ALLOW);
            const scmp_arg_cmp SetFlags{1, SCMP_CMP_EQ, FS_IOC_SETFLAGS, 0};
            const bool Refusing = Filter &&
                                  seccomp_rule_add_array(Filter, SCMP_ACT_ERRNO(EPERM),
                                                         SCMP_SYS(ioctl), 1, &SetFlags) == 0 &&
                                  seccomp_load(Filter) == 0;
            seccomp_release(Filter);
            if (!Refusing)
                return 3;
            const auto Result = SaveDoorConfig(Name, Record("New"));
            return !Result ? 1 : Result.Method != TSaveMethod::InPlace ? 2 : 0;
        },
        false);
    EXPECT_EQ(Outcome, 0);
    EXPECT_EQ(StatOf(Name).st_ino, Inode);
    EXPECT_NE(FlagsOf(Name) & FS_NODUMP_FL, 0);
    EXPECT_EQ(ReadFileBytes(Name), FormatDoorConfig(Record("New")));
}

// A privileged save lists the trusted attributes too, and keeps them (an unprivileged one cannot
// see them: docs/guarantees.md says so).
TEST(SaveAttributes, RootKeepsTrustedAttributes) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to set a trusted attribute";
    TTempDir Dir;
    const auto Name = Dir / "DOOR.CFG";
    WriteFileBytes(Name, FormatDoorConfig(Record("Old")));
    if (::lsetxattr(Name.c_str(), "trusted.origin", "door", 4, 0) != 0)
        GTEST_SKIP() << "the file system of " << Dir.Path() << " has no trusted attributes";
    const auto Result = SaveDoorConfig(Name, Record("New"));
    ASSERT_TRUE(Result) << Result.Reason();
    EXPECT_EQ(AttributeOf(Name, "trusted.origin"), "door");
}

} // namespace
