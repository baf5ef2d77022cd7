// Saving with a backup: the file the save replaces is kept as NAME~ with its bytes, mode, owner,
// group and time; an older backup gives way only to a complete one; nothing is kept where
// nothing is replaced; and a backup that cannot be made stops the save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "config/config.h"
#include "support/child_process.h"
#include "support/door_config_fixture.h"
#include "support/file_test_support.h"

namespace {

constexpr gid_t OtherGroup = 4242;

// The file's ACL as getfacl shows it, without the comment of its name.
std::string AclOf(const std::string &Path) {
    return ShellOutput("getfacl -cp '" + Path + "' 2>&1");
}

TSaveResult SaveWithBackup(const TLoadResult &Loaded, std::string_view BbsName,
                           TIfChanged IfChanged = TIfChanged::Refuse) {
    return SaveDoorConfig(Loaded.Identity, Record(BbsName), IfChanged, nullptr, TBackup::Keep);
}

TEST(SaveBackup, KeepsTheReplacedFilesBytesModeOwnerGroupAndTime) {
    TTempDir Dir;
    const auto File = Dir / "DOOR.CFG";
    const std::string Old = FileOf({"Old Board", "Ann"});
    WriteFileBytes(File, Old);
    WriteFileBytes(Dir / "DOOR.CFG~", "an older backup\r\n");
    ASSERT_EQ(::chmod(File.c_str(), 0640), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(File.c_str(), 1234, OtherGroup), 0);
    }
    const timespec Times[2] = {{1000000000, 0}, {1234567890, 500}};
    ASSERT_EQ(::utimensat(AT_FDCWD, File.c_str(), Times, 0), 0);
    const auto Before = StatOf(File);

    const auto Saved = SaveWithBackup(Load(File), "New Board");
    ASSERT_TRUE(Saved.Saved) << Saved.Reason();
    EXPECT_EQ(ReadFileBytes(File), FormatDoorConfig(Record("New Board")));
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG~"), Old);
    const auto Kept = StatOf(Dir / "DOOR.CFG~");
    EXPECT_TRUE(S_ISREG(Kept.st_mode));
    EXPECT_EQ(Kept.st_mode & 07777, 0640u);
    EXPECT_EQ(Kept.st_uid, Before.st_uid);
    EXPECT_EQ(Kept.st_gid, Before.st_gid);
    EXPECT_EQ(Kept.st_mtim.tv_sec, 1234567890);
    EXPECT_EQ(Kept.st_mtim.tv_nsec, 500);
    EXPECT_NE(Kept.st_ino, StatOf(File).st_ino);
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG DOOR.CFG~");

    // Saved again: the backup is what the first save wrote.
    const auto Again = SaveWithBackup(Load(File), "Third Board");
    ASSERT_TRUE(Again.Saved) << Again.Reason();
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG~"), FormatDoorConfig(Record("New Board")));
}

// A file with a second link is written in place: its backup is a copy of its own, which the
// write leaves as it was.
TEST(SaveBackup, AHardLinkedFilesBackupIsACopyOfItsOwn) {
    TTempDir Dir;
    const auto File = Dir / "DOOR.CFG";
    WriteFileBytes(File, "old\r\n");
    ASSERT_EQ(::link(File.c_str(), (Dir / "NODE2.CFG").c_str()), 0);
    const auto Saved = SaveWithBackup(Load(File), "New Board");
    ASSERT_TRUE(Saved.Saved) << Saved.Reason();
    EXPECT_EQ(Saved.Method, TSaveMethod::InPlace);
    EXPECT_EQ(ReadFileBytes(Dir / "NODE2.CFG"), FormatDoorConfig(Record("New Board")));
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG~"), "old\r\n");
    EXPECT_EQ(StatOf(Dir / "DOOR.CFG~").st_nlink, 1u);
}

// A file larger than one read of the copy: the backup holds every byte in its place.
TEST(SaveBackup, AFileOfManyReadsIsKeptWhole) {
    TTempDir Dir;
    const auto File = Dir / "DOOR.CFG";
    std::string Old = FormatDoorConfig(Record("Old Board"));
    for (int Line = 0; Old.size() < 200 * 1024; ++Line)
        Old += "line " + std::to_string(Line) + "\r\n";
    WriteFileBytes(File, Old);
    const auto Saved = SaveWithBackup(Load(File), "New Board");
    ASSERT_TRUE(Saved.Saved) << Saved.Reason();
    EXPECT_TRUE(ReadFileBytes(Dir / "DOOR.CFG~") == Old) << "the backup differs from the file";
}

// Overwriting after another program put something else at the name: the name holds no regular
// file to keep, so no backup is made, and the save puts a regular file there.
TEST(SaveBackup, OverwritingAFifoOrALinkAtTheNameKeepsNothingAndSaves) {
    struct TCase {
        const char *What;
        std::function<int(const std::string &Name)> Plant;
    };
    const TCase Cases[] = {
        {"a FIFO", [](const std::string &Name) { return ::mkfifo(Name.c_str(), 0600); }},
        {"a link", [](const std::string &Name) { return ::symlink("ELSEWHERE", Name.c_str()); }},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.What);
        TTempDir Dir;
        const auto File = Dir / "DOOR.CFG";
        WriteFileBytes(File, "old\r\n");
        WriteFileBytes(Dir / "ELSEWHERE", "elsewhere\r\n");
        const auto Loaded = Load(File);
        ASSERT_EQ(::unlink(File.c_str()), 0);
        ASSERT_EQ(Case.Plant(File), 0);
        const auto Saved = SaveWithBackup(Loaded, "Mine", TIfChanged::Overwrite);
        ASSERT_TRUE(Saved.Saved) << Saved.Reason();
        EXPECT_EQ(ReadFileBytes(File), FormatDoorConfig(Record("Mine")));
        EXPECT_TRUE(S_ISREG(StatOf(File).st_mode));
        EXPECT_EQ(ReadFileBytes(Dir / "ELSEWHERE"), "elsewhere\r\n");
        EXPECT_EQ(Dir.Listing(), "DOOR.CFG ELSEWHERE");
    }
}

// A backup no more open than its file: the file's own ACL (one that shuts a user out) is the
// backup's too, and a folder's default ACL, which a new file inherits, is not.
TEST(SaveBackup, TheBackupHasTheFilesAclAndNoneOfTheFolders) {
    struct TCase {
        const char *What;
        mode_t Mode;
        const char *FileAcl;   // setfacl -m on the file, or null
        const char *FolderAcl; // setfacl -d -m on the folder, or null
    };
    const TCase Cases[] = {
        {"the file shuts nobody out", 0644, "u:nobody:---", nullptr},
        {"the folder's default lets nobody write", 0640, nullptr, "u:nobody:rw"},
    };
    if (!FindProgram("setfacl"))
        GTEST_SKIP() << "setfacl (the acl package) is not installed";
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.What);
        TTempDir Dir;
        const auto File = Dir / "DOOR.CFG";
        WriteFileBytes(File, "old\r\n");
        ASSERT_EQ(::chmod(File.c_str(), Case.Mode), 0);
        if (Case.FileAcl &&
            std::system(("setfacl -m " + std::string(Case.FileAcl) + " '" + File + "'").c_str()) !=
                0)
            GTEST_SKIP() << "the file system of " << Dir.Path() << " has no ACLs";
        if (Case.FolderAcl &&
            std::system(("setfacl -d -m " + std::string(Case.FolderAcl) + " '" + Dir.Path() + "'")
                            .c_str()) != 0)
            GTEST_SKIP() << "the file system of " << Dir.Path() << " has no ACLs";
        const auto Acl = AclOf(File);
        const auto Saved = SaveWithBackup(Load(File), "New Board");
        ASSERT_TRUE(Saved.Saved) << Saved.Reason();
        EXPECT_EQ(AclOf(Dir / "DOOR.CFG~"), Acl);
        EXPECT_EQ(StatOf(Dir / "DOOR.CFG~").st_mode & 07777, Case.Mode);
        if (::geteuid() == 0) {
            const int Read = RunInChild(
                [&] { return ::access((Dir / "DOOR.CFG~").c_str(), R_OK) == 0 ? 0 : 1; }, true);
            EXPECT_EQ(Read, 1) << "nobody may read the backup";
        }
    }
}

// Through a symbolic link the file saved is the one it leads to, and its backup is beside it.
TEST(SaveBackup, ThroughALinkTheBackupIsBesideTheFileItLeadsTo) {
    TTempDir Dir;
    ASSERT_EQ(::mkdir((Dir / "real").c_str(), 0755), 0);
    WriteFileBytes(Dir / "real/DOOR.CFG", "old\r\n");
    ASSERT_EQ(::symlink("real/DOOR.CFG", (Dir / "NODE1.CFG").c_str()), 0);
    const auto Saved = SaveWithBackup(Load(Dir / "NODE1.CFG"), "New Board");
    ASSERT_TRUE(Saved.Saved) << Saved.Reason();
    EXPECT_EQ(ReadFileBytes(Dir / "real/DOOR.CFG~"), "old\r\n");
    EXPECT_EQ(Dir.Listing(), "NODE1.CFG real");
    EXPECT_TRUE(S_ISLNK(StatOf(Dir / "NODE1.CFG").st_mode));
}

// Overwriting another program's change keeps that change as the backup.
TEST(SaveBackup, OverwritingAChangeMeanwhileKeepsTheChange) {
    TTempDir Dir;
    const auto File = Dir / "DOOR.CFG";
    WriteFileBytes(File, "old\r\n");
    const auto Loaded = Load(File);
    WriteFileBytes(File, "theirs\r\n");
    const auto Refused = SaveWithBackup(Loaded, "Mine");
    EXPECT_FALSE(Refused.Saved);
    EXPECT_EQ(Refused.Change, TFileChange::Changed);
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG") << "a refused save keeps no backup";
    const auto Saved = SaveWithBackup(Loaded, "Mine", TIfChanged::Overwrite);
    ASSERT_TRUE(Saved.Saved) << Saved.Reason();
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG~"), "theirs\r\n");
}

// Where no file is replaced there is nothing to keep: a new file, a file deleted since loading.
TEST(SaveBackup, NoBackupWhereNoFileIsReplaced) {
    TTempDir Dir;
    const auto File = Dir / "NEW.CFG";
    const auto Created = Load(File); // created empty on loading
    ASSERT_EQ(::unlink(File.c_str()), 0);
    const auto Saved = SaveWithBackup(Created, "New Board");
    ASSERT_TRUE(Saved.Saved) << Saved.Reason();
    EXPECT_EQ(Dir.Listing(), "NEW.CFG");
}

// A backup that cannot be made: the save says so, and the file and the name are as they were.
TEST(SaveBackup, ABackupThatCannotBeMadeMeansNoSave) {
    TTempDir Dir;
    const auto File = Dir / "DOOR.CFG";
    WriteFileBytes(File, "old\r\n");
    ASSERT_EQ(::mkdir((Dir / "DOOR.CFG~").c_str(), 0755), 0);
    WriteFileBytes(Dir / "DOOR.CFG~/KEEP", "x");
    const auto Saved = SaveWithBackup(Load(File), "New Board");
    EXPECT_FALSE(Saved.Saved);
    EXPECT_EQ(Saved.Operation, BackupOperation);
    EXPECT_EQ(Saved.Reason(), "Is a directory");
    EXPECT_EQ(ReadFileBytes(File), "old\r\n");
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG DOOR.CFG~");
    EXPECT_EQ(ListingOf(Dir / "DOOR.CFG~"), "KEEP");
}

// As the unprivileged user: the user's own file keeps its mode and group in the backup; a file
// of a group the user is not in gives a backup the user alone may read, rather than one of the
// user's own group with the file's mode.
TEST(SaveBackup, AnUnprivilegedUsersBackupIsNeverMoreOpenThanTheFile) {
    struct TCase {
        const char *What;
        gid_t Group;
        mode_t Mode;
        mode_t BackupMode;
        gid_t BackupGroup;
    };
    const TCase Cases[] = {
        {"own file", NobodyId, 0664, 0664, NobodyId},
        {"own file of a group the user is not in", OtherGroup, 0640, 0600, NobodyId},
    };
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to hand the files to nobody";
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.What);
        TTempDir Dir;
        const auto File = Dir / "DOOR.CFG";
        WriteFileBytes(File, "old\r\n");
        ASSERT_EQ(::chown(File.c_str(), NobodyId, Case.Group), 0);
        ASSERT_EQ(::chmod(File.c_str(), Case.Mode), 0);
        ASSERT_EQ(::chown(Dir.Path().c_str(), NobodyId, NobodyId), 0);
        const int Code = RunInChild(
            [&] {
                const auto Saved = SaveWithBackup(Load(File), "New Board");
                return Saved.Saved ? 0 : 1;
            },
            true);
        EXPECT_EQ(Code, 0);
        EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG~"), "old\r\n");
        const auto Kept = StatOf(Dir / "DOOR.CFG~");
        EXPECT_EQ(Kept.st_mode & 07777, Case.BackupMode);
        EXPECT_EQ(Kept.st_uid, NobodyId);
        EXPECT_EQ(Kept.st_gid, Case.BackupGroup);
    }
}

} // namespace
