// Whether a save would be refused for want of access, asked before any edit (the editor marks
// the file read-only then): the answer must be the save's own, as an unprivileged user finds it.
#include "safefile/safe_write.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/file_test_support.h"

namespace {

struct TAccessCase {
    const char *What;
    bool FileExists;
    bool OwnFile;
    mode_t FileMode;
    mode_t FolderMode; // the folder is the user's own
    bool Refused;
};

TEST(SaveAccess, IsRefusedExactlyWhereTheSaveIsRefused) {
    if (!RunsAsRoot())
        GTEST_SKIP() << "needs root to give the folder to nobody and save root's files as nobody";
    const TAccessCase Cases[] = {
        {"own 0644 file", true, true, 0644, 0755, false},
        {"own 0444 file", true, true, 0444, 0755, true},
        {"own 0644 file, folder 0555 (saved in place)", true, true, 0644, 0555, false},
        {"own 0444 file, folder 0555", true, true, 0444, 0555, true},
        {"root's 0644 file", true, false, 0644, 0755, true},
        {"root's 0666 file (saved in place)", true, false, 0666, 0755, false},
        {"no file, folder 0755", false, true, 0, 0755, false},
        {"no file, folder 0555", false, true, 0, 0555, true},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.What);
        TTempDir Dir;
        const auto Folder = Dir / "node";
        const auto File = Folder + "/DOOR.CFG";
        ASSERT_EQ(::mkdir(Folder.c_str(), 0755), 0);
        ASSERT_EQ(::chown(Folder.c_str(), NobodyId, NobodyId), 0);
        const std::string Old = "old\r\n";
        if (Case.FileExists) {
            WriteFileBytes(File, Old);
            ASSERT_EQ(::chmod(File.c_str(), Case.FileMode), 0);
            if (Case.OwnFile) {
                ASSERT_EQ(::chown(File.c_str(), NobodyId, NobodyId), 0);
            }
        }
        ASSERT_EQ(::chmod(Folder.c_str(), Case.FolderMode), 0);
        // As the user: the answer, then the save itself, which must agree with it.
        const int Outcome = RunInChild(
            [&] {
                TFileIdentity Loaded = MissingFileAt(File);
                struct stat Info {};
                if (::stat(File.c_str(), &Info) == 0)
                    Loaded = StatusIdentity(Info, File);
                const bool Refused = static_cast<bool>(SaveAccessError(Loaded));
                const auto Saved = WriteFileSafely(File, "new\r\n");
                return (Refused ? 1 : 0) | (Saved.Saved ? 2 : 0);
            },
            true);
        EXPECT_EQ(Outcome & 1, Case.Refused ? 1 : 0) << "the answer";
        EXPECT_EQ(Outcome & 2, Case.Refused ? 0 : 2) << "the save";
        if (Case.Refused && Case.FileExists) {
            EXPECT_EQ(ReadFileBytes(File), Old);
        }
    }
}

} // namespace
