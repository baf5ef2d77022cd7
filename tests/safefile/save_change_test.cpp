// Saving the file that was loaded: what the name holds at saving is compared with what was
// loaded, a new file is made as the umask says, and temporary files left by killed saves go.
#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "config/config.h"
#include "posix/file_descriptor.h"
#include "safefile/safe_write.h"
#include "safefile/temporary_file.h"
#include "support/door_config_fixture.h"
#include "support/file_test_support.h"

namespace {

// 0666 less the umask, where 002 tells it from a fixed 0644.
TEST(SaveChange, AFileCreatedOnLoadingGetsTheModeTheUmaskLeaves) {
    TTempDir Dir;
    const mode_t Old = ::umask(002);
    const auto Loaded = Load(Dir / "NEW.CFG");
    ::umask(Old);
    EXPECT_EQ(Loaded.Status, TLoadStatus::CreatedEmpty);
    struct stat Info {};
    ASSERT_EQ(::stat((Dir / "NEW.CFG").c_str(), &Info), 0);
    EXPECT_EQ(Info.st_mode & 07777, 0664u);
    EXPECT_EQ(Info.st_size, 0);
}

// A link created at the name after loading: nothing is written through it, and overwriting
// puts a regular file in its place.
TEST(SaveChange, ALinkPlantedAfterLoadingIsReplacedNeverFollowed) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Record("Old")));
    WriteFileBytes(Dir / "VICTIM", "victim\n");
    const auto Loaded = Load(Dir / "DOOR.CFG");
    ASSERT_EQ(::unlink((Dir / "DOOR.CFG").c_str()), 0);
    ASSERT_EQ(::symlink("VICTIM", (Dir / "DOOR.CFG").c_str()), 0);

    const auto Refused = SaveDoorConfig(Loaded.Identity, Record("New"));
    EXPECT_FALSE(Refused.Saved);
    EXPECT_EQ(Refused.Change, TFileChange::Replaced);
    EXPECT_EQ(ReadFileBytes(Dir / "VICTIM"), "victim\n");

    const auto Overwritten = SaveDoorConfig(Loaded.Identity, Record("New"), TIfChanged::Overwrite);
    EXPECT_TRUE(Overwritten.Saved);
    struct stat Info {};
    ASSERT_EQ(::lstat((Dir / "DOOR.CFG").c_str(), &Info), 0);
    EXPECT_TRUE(S_ISREG(Info.st_mode));
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), FormatDoorConfig(Record("New")));
    EXPECT_EQ(ReadFileBytes(Dir / "VICTIM"), "victim\n");
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG VICTIM");
}

// A link that was there at loading still leads the save to the file it led to then, even when
// it points elsewhere by now.
// The folder the file was loaded from, renamed away and another put at its path (a new folder,
// or a link to a folder of someone else's choice): the save finds the file "replaced", writes
// nothing into the other folder, and only Overwrite puts a new file there.
TEST(SaveChange, AnotherFolderAtThePathSinceLoadingIsAReplacedFile) {
    for (const bool ByLink : {false, true}) {
        SCOPED_TRACE(ByLink ? "a link to another folder" : "a new folder");
        TTempDir Dir;
        ASSERT_EQ(::mkdir((Dir / "bbs").c_str(), 0755), 0);
        ASSERT_EQ(::mkdir((Dir / "elsewhere").c_str(), 0755), 0);
        const auto Old = FormatDoorConfig(Record("Old"));
        WriteFileBytes(Dir / "bbs/DOOR.CFG", Old);
        const auto Loaded = Load(Dir / "bbs/DOOR.CFG");
        ASSERT_EQ(::rename((Dir / "bbs").c_str(), (Dir / "bbs.away").c_str()), 0);
        if (ByLink)
            ASSERT_EQ(::symlink("elsewhere", (Dir / "bbs").c_str()), 0);
        else
            ASSERT_EQ(::mkdir((Dir / "bbs").c_str(), 0755), 0);
        const std::string Other = ByLink ? Dir / "elsewhere" : Dir / "bbs";

        const auto Refused = SaveDoorConfig(Loaded.Identity, Record("New"));
        EXPECT_FALSE(Refused.Saved);
        EXPECT_EQ(Refused.Change, TFileChange::Replaced);
        struct stat Info {};
        EXPECT_NE(::stat((Other + "/DOOR.CFG").c_str(), &Info), 0);
        EXPECT_EQ(ReadFileBytes(Dir / "bbs.away/DOOR.CFG"), Old);

        const auto Overwritten =
            SaveDoorConfig(Loaded.Identity, Record("New"), TIfChanged::Overwrite);
        EXPECT_TRUE(Overwritten.Saved);
        EXPECT_EQ(ReadFileBytes(Other + "/DOOR.CFG"), FormatDoorConfig(Record("New")));
        EXPECT_EQ(ReadFileBytes(Dir / "bbs.away/DOOR.CFG"), Old);
    }
}

TEST(SaveChange, TheFileALinkLedToAtLoadingIsTheOneSaved) {
    TTempDir Dir;
    WriteFileBytes(Dir / "REAL.CFG", FormatDoorConfig(Record("Old")));
    WriteFileBytes(Dir / "OTHER.CFG", "other\n");
    ASSERT_EQ(::symlink("REAL.CFG", (Dir / "DOOR.CFG").c_str()), 0);
    const auto Loaded = Load(Dir / "DOOR.CFG");
    ASSERT_EQ(::unlink((Dir / "DOOR.CFG").c_str()), 0);
    ASSERT_EQ(::symlink("OTHER.CFG", (Dir / "DOOR.CFG").c_str()), 0);
    ASSERT_TRUE(SaveDoorConfig(Loaded.Identity, Record("New")).Saved);
    EXPECT_EQ(ReadFileBytes(Dir / "REAL.CFG"), FormatDoorConfig(Record("New")));
    EXPECT_EQ(ReadFileBytes(Dir / "OTHER.CFG"), "other\n");
}

// A file deleted since loading takes nothing of anyone's with it: it is saved as a new file.
TEST(SaveChange, AFileDeletedSinceLoadingIsSavedAnew) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Record("Old")));
    const auto Loaded = Load(Dir / "DOOR.CFG");
    ASSERT_EQ(::unlink((Dir / "DOOR.CFG").c_str()), 0);
    const auto Saved = SaveDoorConfig(Loaded.Identity, Record("New"));
    EXPECT_TRUE(Saved.Saved) << Saved.Operation << ": " << Saved.Reason();
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), FormatDoorConfig(Record("New")));
}

// Left by saves that were killed: files of the pattern that no process holds, owned by the user.
// One that a process holds open and locked, and names of other patterns, stay.
TEST(SaveChange, TemporaryFilesNoProcessHoldsAreRemovedByTheNextSave) {
    struct TCase {
        TBackup Backup;
        const char *Left; // the names left
    };
    // With a backup, its own temporary files go too.
    const TCase Cases[] = {
        {TBackup::None, ".DOOR.CFG.teshcfg-654321 .DOOR.CFG.teshcfg-x .DOOR.CFG~.teshcfg-000042 "
                        ".NODE2.CFG.teshcfg-123456 DOOR.CFG"},
        {TBackup::Keep, ".DOOR.CFG.teshcfg-654321 .DOOR.CFG.teshcfg-x .NODE2.CFG.teshcfg-123456 "
                        "DOOR.CFG DOOR.CFG~"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Backup == TBackup::Keep ? "with a backup" : "without a backup");
        TTempDir Dir;
        WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Record("Old")));
        for (const char *Name :
             {".DOOR.CFG.teshcfg-000042", ".DOOR.CFG.teshcfg-7", ".DOOR.CFG.teshcfg-x",
              ".NODE2.CFG.teshcfg-123456", ".DOOR.CFG.teshcfg-654321", ".DOOR.CFG~.teshcfg-000042"})
            WriteFileBytes(Dir / Name, "partial");
        TFileDescriptor Held(
            ::open((Dir / ".DOOR.CFG.teshcfg-654321").c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(::flock(Held.Get(), LOCK_EX), 0);
        const auto Loaded = Load(Dir / "DOOR.CFG");
        ASSERT_TRUE(
            SaveDoorConfig(Loaded.Identity, Record("New"), TIfChanged::Refuse, nullptr, Case.Backup)
                .Saved);
        (void)Held.Close();
        EXPECT_EQ(Dir.Listing(), Case.Left);
    }
}

// The folder's creation time tells a folder made anew that was given the old one's inode
// number (which a file system may do once the old one is gone): the file there is not the
// loaded one's. The loaded identity stands for the old folder here.
TEST(SaveChange, AFolderMadeAnewUnderTheSameInodeIsAnotherFolder) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Record("Old")));
    auto Loaded = Load(Dir / "DOOR.CFG");
    if (Loaded.Identity.FolderBorn.tv_sec == 0 && Loaded.Identity.FolderBorn.tv_nsec == 0)
        GTEST_SKIP() << "the file system of " << Dir.Path() << " keeps no creation times";
    Loaded.Identity.FolderBorn.tv_sec -= 1;
    const auto Saved = SaveDoorConfig(Loaded.Identity, Record("New"));
    EXPECT_FALSE(Saved.Saved);
    EXPECT_EQ(Saved.Change, TFileChange::Replaced);
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), FormatDoorConfig(Record("Old")));
}

// Another program swapping a link and the loaded file at the name while the save runs (the file
// has a second name, so it is written in place): a save that meets the link refuses it as
// "replaced", never fails with the error of the link ("Too many levels of symbolic links"), and
// the link's target is never written.
TEST(SaveChange, ASaveRacingALinkSwapFindsTheFileReplaced) {
    int Replaced = 0;
    for (int Try = 0; Try < 200; ++Try) {
        TTempDir Dir;
        WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Record("Old")));
        WriteFileBytes(Dir / "VICTIM", "victim\n");
        ASSERT_EQ(::link((Dir / "DOOR.CFG").c_str(), (Dir / "SECOND").c_str()), 0);
        ASSERT_EQ(::symlink("VICTIM", (Dir / "LINK").c_str()), 0);
        const auto Loaded = Load(Dir / "DOOR.CFG");
        std::atomic<bool> Stop = false;
        std::atomic<int> Rounds = 0;
        std::thread Swapper([&] {
            for (int Round = 0; !Stop; Rounds = ++Round) {
                const std::string Spare = Dir / (Round % 2 ? "S.tmp" : "L.tmp");
                if (Round % 2)
                    (void)::link((Dir / "SECOND").c_str(), Spare.c_str());
                else
                    (void)::symlink("VICTIM", Spare.c_str());
                (void)::rename(Spare.c_str(), (Dir / "DOOR.CFG").c_str());
            }
        });
        while (Rounds < 2 + Try % 7)
            std::this_thread::yield();
        const auto Result = SaveDoorConfig(Loaded.Identity, Record("New"));
        Stop = true;
        Swapper.join();
        EXPECT_TRUE(Result.Saved || Result.Change != TFileChange::None)
            << Result.Operation << ": " << Result.Reason();
        Replaced += Result.Change == TFileChange::Replaced;
        ASSERT_EQ(ReadFileBytes(Dir / "VICTIM"), "victim\n");
    }
    EXPECT_GT(Replaced, 0); // the race was run
}

// Another save under way, its new file named as it is just before its rename (and as it is all
// along where the file system has no unnamed files): this save's clean-up leaves it alone.
TEST(SaveChange, ARunningWritersTemporaryFileStays) {
    for (const bool Unnamed : {true, false}) {
        SCOPED_TRACE(Unnamed ? "named just before its rename" : "named from the start");
        TTempDir Dir;
        WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Record("Old")));
        const TFileDescriptor Folder(
            ::open(Dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        TTemporaryFile Writing;
        ASSERT_FALSE(TTemporaryFile::Create(Folder.Get(), "DOOR.CFG", Unnamed, Writing));
        ASSERT_FALSE(Writing.GiveName());
        const auto Named = Dir.Listing();
        ASSERT_NE(Named, "DOOR.CFG");
        // Another process: a lock of this one's would be its own.
        const int Outcome = RunInChild(
            [&] {
                TDoorConfig Config;
                const auto Loaded = LoadDoorConfig(Dir / "DOOR.CFG", Config);
                return SaveDoorConfig(Loaded.Identity, Record("New")).Saved ? 0 : 1;
            },
            false);
        EXPECT_EQ(Outcome, 0);
        EXPECT_EQ(Dir.Listing(), Named);
    }
}

// A file larger than the bytes kept of it, rewritten within the same second with other bytes of
// the same size: its modification time differs in the nanoseconds alone, and that tells.
TEST(SaveChange, AChangeOfALargeFileWithinTheSameSecondIsSeen) {
    TTempDir Dir;
    const std::string Large = FormatDoorConfig(Record("Old")) + std::string(70 * 1024, 'x');
    WriteFileBytes(Dir / "DOOR.CFG", Large);
    timespec Times[2] = {{1700000000, 100}, {1700000000, 100}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (Dir / "DOOR.CFG").c_str(), Times, 0), 0);
    const auto Loaded = Load(Dir / "DOOR.CFG");
    ASSERT_FALSE(Loaded.Identity.BytesKept);
    auto Other = Large;
    Other.back() = 'y';
    WriteFileBytes(Dir / "DOOR.CFG", Other);
    Times[1].tv_nsec = 101;
    ASSERT_EQ(::utimensat(AT_FDCWD, (Dir / "DOOR.CFG").c_str(), Times, 0), 0);
    const auto Saved = SaveDoorConfig(Loaded.Identity, Record("New"));
    EXPECT_EQ(Saved.Change, TFileChange::Changed);
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Other);
}

// The same file rewritten in place with other bytes of the same size, its modification time
// put back: the bytes tell.
TEST(SaveChange, OtherBytesUnderTheSameSizeAndTimeAreAChange) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Record("Old")));
    const auto Loaded = Load(Dir / "DOOR.CFG");
    struct stat Before {};
    ASSERT_EQ(::stat((Dir / "DOOR.CFG").c_str(), &Before), 0);
    WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Record("Odd")));
    const timespec Times[2] = {Before.st_atim, Before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, (Dir / "DOOR.CFG").c_str(), Times, 0), 0);
    const auto Saved = SaveDoorConfig(Loaded.Identity, Record("New"));
    EXPECT_EQ(Saved.Change, TFileChange::Changed);
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), FormatDoorConfig(Record("Odd")));
}

// A link the system follows to a file whose name it cannot give (/proc/self/fd/N of a file in
// memory, a link to it of the user's own for a deleted file): the file loads, nothing is
// created where the link's text points, the save is refused for want of access from the start
// (the editor's first screen says read-only), and neither saving nor overwriting ever writes
// through the link or replaces it.
TEST(SaveChange, ALinkToAFileWithoutANameLoadsAndIsNeverReplaced) {
    TTempDir Dir;
    const TFileDescriptor InMemory(::memfd_create("teshcfg-test-memfd", MFD_CLOEXEC));
    ASSERT_TRUE(InMemory);
    WriteFileBytes(Dir / "DELETED", "");
    const TFileDescriptor Deleted(::open((Dir / "DELETED").c_str(), O_RDWR | O_CLOEXEC));
    ASSERT_TRUE(Deleted);
    ASSERT_EQ(::unlink((Dir / "DELETED").c_str()), 0);
    const auto Bytes = FormatDoorConfig(Record("Unnamed"));
    for (const int Fd : {InMemory.Get(), Deleted.Get()})
        ASSERT_EQ(::pwrite(Fd, Bytes.data(), Bytes.size(), 0), static_cast<ssize_t>(Bytes.size()));
    const auto Link = Dir / "mystdin";
    ASSERT_EQ(::symlink(("/proc/self/fd/" + std::to_string(Deleted.Get())).c_str(), Link.c_str()),
              0);
    for (const auto &Name : {"/proc/self/fd/" + std::to_string(InMemory.Get()), Link}) {
        SCOPED_TRACE(Name);
        TDoorConfig Config;
        const auto Loaded = LoadDoorConfig(Name, Config);
        EXPECT_EQ(Loaded.Status, TLoadStatus::Opened);
        EXPECT_EQ(Config.BbsName, "Unnamed");
        EXPECT_EQ(SaveAccessError(Loaded.Identity), std::errc::too_many_symbolic_link_levels);
        for (const auto IfChanged : {TIfChanged::Refuse, TIfChanged::Overwrite}) {
            const auto Saved = SaveDoorConfig(Loaded.Identity, Record("New"), IfChanged);
            EXPECT_FALSE(Saved.Saved);
            EXPECT_EQ(Saved.Change, TFileChange::None) << "it was not replaced by anyone";
            EXPECT_EQ(Saved.Error, std::errc::too_many_symbolic_link_levels);
        }
    }
    EXPECT_NE(::access("/memfd:teshcfg-test-memfd (deleted)", F_OK), 0);
    EXPECT_EQ(Dir.Listing(), "mystdin");
    struct stat Info {};
    ASSERT_EQ(::lstat(Link.c_str(), &Info), 0);
    EXPECT_TRUE(S_ISLNK(Info.st_mode));
    std::string Now(Bytes.size(), '\0');
    ASSERT_EQ(::pread(Deleted.Get(), Now.data(), Now.size(), 0), static_cast<ssize_t>(Now.size()));
    EXPECT_EQ(Now, Bytes);
}

} // namespace
