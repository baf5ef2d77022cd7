// A file with an ACL or other extended attributes, replaced by a save: the new file has exactly
// the old one's (the ACL's entries and mask, user attributes), never wider access; where they
// cannot be carried over, the old file is written in place and keeps them. Real files and the
// system's setfacl (the acl package).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "config/config.h"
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
    TTempDir Dir;
    const auto Name = Dir / "DOOR.CFG";
    WriteFileBytes(Name, FormatDoorConfig(Record("Old")));
    ASSERT_EQ(::chmod(Name.c_str(), 0640), 0);
    if (!ExtendedAttributesWork(Name))
        GTEST_SKIP() << "the file system of " << Dir.Path() << " has no extended attributes";
    ASSERT_EQ(std::system(("setfacl -m u:nobody:rw '" + Name + "'").c_str()), 0);
    ASSERT_EQ(::lsetxattr(Name.c_str(), "user.origin", "door", 4, 0), 0);
    // Another default ACL in the folder would give a new file other entries.
    ASSERT_EQ(std::system(("setfacl -d -m g::rwx '" + Dir.Path() + "'").c_str()), 0);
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

} // namespace
