// Links that the system's fs.protected_symlinks forbids to follow (one in a sticky folder open to
// all, owned by neither the follower nor the folder's owner, as another user plants it in /tmp):
// no form reads, writes or creates what they lead to, and each refuses with the system's own
// reason, as cat does. Root is the follower here, the link is "nobody"'s.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "config/config.h"
#include "support/run_binary.h"

namespace {

bool LinksProtected() {
    std::ifstream Setting("/proc/sys/fs/protected_symlinks");
    int Value = 0;
    return Setting >> Value && Value == 1;
}

TEST(ProtectedLinks, APlantedLinkInAStickyFolderIsRefusedAsTheSystemRefusesIt) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to plant a link of another user";
    if (!LinksProtected())
        GTEST_SKIP() << "fs.protected_symlinks is off on this system: the kernel follows every "
                        "link, and so does teshcfg";
    TTempDir Dir;
    const std::string Secret = FileOf({"Secret Board"});
    WriteFileBytes(Dir / "secret.cfg", Secret);
    ASSERT_EQ(::chmod((Dir / "secret.cfg").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir((Dir / "sticky").c_str(), 0700), 0);
    ASSERT_EQ(::chmod((Dir / "sticky").c_str(), 01777), 0);
    for (const char *Name : {"sticky/DOOR.CFG", "sticky/OWN.CFG"})
        ASSERT_EQ(::symlink("../secret.cfg", (Dir / Name).c_str()), 0);
    ASSERT_EQ(::symlink("../made.cfg", (Dir / "sticky/NEW.CFG").c_str()), 0);
    for (const char *Name : {"sticky/DOOR.CFG", "sticky/NEW.CFG"})
        ASSERT_EQ(::lchown((Dir / Name).c_str(), NobodyId, NobodyId), 0);

    const std::string Refusal = ": Permission denied\n";
    for (const auto &Args :
         std::vector<std::vector<std::string>>{{"--get", "BbsName", "sticky/DOOR.CFG"},
                                               {"--print", "sticky/DOOR.CFG"},
                                               {"--check", "sticky/DOOR.CFG"},
                                               {"--set", "BbsName=Taken", "sticky/DOOR.CFG"},
                                               {"--set", "BbsName=Taken", "sticky/NEW.CFG"}}) {
        const auto Run = RunTeshcfg(Args, Dir.Path());
        EXPECT_EQ(Run.ExitCode, 5) << Args[0] << " " << Args.back();
        EXPECT_EQ(Run.Out, "");
        EXPECT_EQ(Run.Err, "teshcfg: cannot open " + Args.back() + Refusal);
    }
    for (const char *Name : {"sticky/DOOR.CFG", "sticky/NEW.CFG"}) {
        const auto Edit = RunTeshcfgInTerminal({Name}, Dir.Path());
        EXPECT_EQ(Edit.ExitCode, 5) << Name;
        EXPECT_EQ(Edit.Err, std::string("teshcfg: cannot open or create ") + Name + Refusal);
    }
    EXPECT_EQ(ReadFileBytes(Dir / "secret.cfg"), Secret);
    struct stat Info {};
    EXPECT_NE(::stat((Dir / "made.cfg").c_str(), &Info), 0) << "the dangling link was followed";
    // A link of the follower's own in the same folder is followed, as the system follows it.
    const auto Own = RunTeshcfg({"--get", "BbsName", "sticky/OWN.CFG"}, Dir.Path());
    EXPECT_EQ(Own.ExitCode, 0) << Own.Err;
    EXPECT_EQ(Own.Out, "Secret Board\n");
}

} // namespace
