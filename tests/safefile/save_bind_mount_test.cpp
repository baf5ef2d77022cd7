// A file mounted over a name of another folder (mount --bind host/DOOR.CFG ctr/DOOR.CFG, the
// usual way a container is given one configuration file): no rename can replace a mount point,
// so the file is written in place, and the mounted file, seen from both names, gets the new
// bytes. Runs in a private mount namespace of a child, so that nothing is left mounted; skipped
// where mounting is not permitted.
#include <gtest/gtest.h>

#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>

#include "config/config.h"
#include "support/door_config_fixture.h"
#include "support/file_test_support.h"

namespace {

constexpr int NoMounting = 77;

TEST(SaveBindMount, AFileMountedAtTheNameIsSavedInPlace) {
    TTempDir Dir;
    ASSERT_EQ(::mkdir((Dir / "host").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((Dir / "ctr").c_str(), 0755), 0);
    WriteFileBytes(Dir / "host/DOOR.CFG", FormatDoorConfig(Record("Old")));
    WriteFileBytes(Dir / "ctr/DOOR.CFG", "covered\n");
    const std::string Host = Dir / "host/DOOR.CFG";
    const std::string Mounted = Dir / "ctr/DOOR.CFG";
    // 0: saved in place with the new bytes; 1 to 4: which step failed.
    const int Outcome = RunInChild(
        [&] {
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount(Host.c_str(), Mounted.c_str(), nullptr, MS_BIND, nullptr) != 0)
                return NoMounting;
            TDoorConfig Config;
            const auto Loaded = LoadDoorConfig(Mounted, Config);
            if (!Loaded.Loaded() || Config.BbsName != "Old")
                return 1;
            const auto Saved = SaveDoorConfig(Loaded.Identity, Record("New"));
            if (!Saved.Saved)
                return 2;
            if (Saved.Method != TSaveMethod::InPlace)
                return 3;
            const auto New = FormatDoorConfig(Record("New"));
            return ReadFileBytes(Mounted) == New && ReadFileBytes(Host) == New ? 0 : 4;
        },
        false);
    if (Outcome == NoMounting)
        GTEST_SKIP() << "mounting is not permitted here (needs root and a private mount namespace)";
    EXPECT_EQ(Outcome, 0);
    EXPECT_EQ(ReadFileBytes(Host), FormatDoorConfig(Record("New")));
    EXPECT_EQ(ReadFileBytes(Mounted), "covered\n"); // the mount was the child's alone
    EXPECT_EQ(Dir.Listing(), "ctr host");
}

} // namespace
