// Files that no save may replace, met by root in the real editor (tmux) and by --set: a file
// whose mode lets no one write it, an append-only or immutable file, and a link the system
// follows to a file without a name of its own (a deleted file). The editor marks each read-only
// on its first screen, Save & Exit says why and changes nothing; --set refuses with exit code
// 5 before anything is done, the backup too.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/child_process.h"
#include "support/door_file_text.h"
#include "support/file_test_support.h"
#include "support/run_binary.h"
#include "support/tmux_session.h"

namespace {

std::string Original() {
    return DoorFileText(
        {"Old Board", "", "", "", "NO", "NO", "60", "3", "NO", "", "", "255", "5", "YES"});
}

struct TCase {
    const char *What;
    // Shell commands run in the folder before teshcfg, which is given the name Name.
    const char *Setup;
    const char *Name;
    const char *Reason; // the system's reason, as the save gives it
};

const TCase Cases[] = {
    {"mode 0444", "chmod 0444 DOOR.CFG", "DOOR.CFG", "Permission denied"},
    {"append-only", "chattr +a DOOR.CFG", "DOOR.CFG", "Operation not permitted"},
    {"immutable", "chattr +i DOOR.CFG", "DOOR.CFG", "Operation not permitted"},
    // The link is the name typed; descriptor 7 keeps the deleted file open for teshcfg.
    {"link to a deleted file", "exec 7<DOOR.CFG; rm DOOR.CFG; ln -s /proc/self/fd/7 mystdin",
     "mystdin", "Too many levels of symbolic links"},
};

class ReadOnlyFiles : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root: chattr, and a 0444 file that root may write";
        if (!FindProgram("chattr"))
            GTEST_SKIP() << "chattr (e2fsprogs) is not installed";
    }

    // Runs Setup and then Tail in Dir with /bin/sh.
    static std::string InFolder(const TTempDir &Dir, const TCase &Case, const std::string &Tail) {
        return "cd '" + Dir.Path() + "' && " + Case.Setup + " && " + Tail;
    }
    // Whether the flags could be set here (a file system without them).
    static bool FlagsTaken(const TTempDir &Dir) {
        return std::system(("chattr +a '" + Dir / "PROBE" + "' 2>/dev/null && chattr -a '" +
                            Dir / "PROBE" + "'")
                               .c_str()) == 0;
    }
    // Takes the flags off again however the case ends, a failed assertion too: an immutable
    // file would outlive its folder.
    struct TFlagsCleared {
        const TTempDir &Dir;
        ~TFlagsCleared() {
            (void)std::system(("chattr -ai '" + Dir / "DOOR.CFG" + "' 2>/dev/null").c_str());
        }
    };
};

TEST_F(ReadOnlyFiles, TheEditorMarksThemOnTheFirstScreenAndSavesNothing) {
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.What);
        TTempDir Dir;
        const TFlagsCleared Cleared{Dir};
        WriteFileBytes(Dir / "PROBE", "");
        if (!FlagsTaken(Dir))
            GTEST_SKIP() << "the file system of " << Dir.Path() << " keeps no inode flags";
        WriteFileBytes(Dir / "DOOR.CFG", Original());
        {
            const TTmuxSession Session(InFolder(Dir, Case,
                                                std::string("'") + TESHCFG_BINARY + "' --backup " +
                                                    Case.Name + "; echo \"exit=$?\"; sleep 30"));
            ASSERT_TRUE(Session.WaitForText("Tesh Door Config (read-only)")) << Session.Capture();
            Session.SendKeys({"C-y"});
            Session.SendText("New Board");
            ASSERT_TRUE(Session.WaitForText("New Board")) << Session.Capture();
            Session.SendKeys({"M-s"});
            ASSERT_TRUE(Session.WaitForText(std::string("Could not save ") + Case.Name))
                << Session.Capture();
            EXPECT_NE(Session.Capture().find(Case.Reason), std::string::npos) << Session.Capture();
            Session.SendKeys({"Enter"});
            ASSERT_TRUE(Session.WaitForTextGone("Could not save")) << Session.Capture();
            Session.SendKeys({"BTab", "Enter"}); // Cancel & Exit
            ASSERT_TRUE(Session.WaitForText("exit=0")) << Session.Capture();
        }
        if (std::string(Case.Name) == "DOOR.CFG") {
            EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Original());
            EXPECT_EQ(Dir.Listing(), "DOOR.CFG PROBE");
        } else {
            EXPECT_EQ(Dir.Listing(), "PROBE mystdin");
            struct stat Info {};
            ASSERT_EQ(::lstat((Dir / "mystdin").c_str(), &Info), 0);
            EXPECT_TRUE(S_ISLNK(Info.st_mode)) << "the link stays a link";
        }
    }
}

TEST_F(ReadOnlyFiles, SetRefusesThemBeforeAnythingIsDone) {
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.What);
        TTempDir Dir;
        const TFlagsCleared Cleared{Dir};
        WriteFileBytes(Dir / "PROBE", "");
        if (!FlagsTaken(Dir))
            GTEST_SKIP() << "the file system of " << Dir.Path() << " keeps no inode flags";
        WriteFileBytes(Dir / "DOOR.CFG", Original());
        const std::string Command =
            InFolder(Dir, Case,
                     std::string("'") + TESHCFG_BINARY + "' --backup --set BbsName=New " +
                         Case.Name + " 2>&1; echo \"exit=$?\"");
        const std::string Output = ShellOutput(Command);
        EXPECT_NE(Output.find(Case.Name), std::string::npos) << Output;
        EXPECT_NE(Output.find(Case.Reason), std::string::npos) << Output;
        EXPECT_NE(Output.find("exit=5\n"), std::string::npos) << Output;
        if (std::string(Case.Name) == "DOOR.CFG") {
            EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Original());
            EXPECT_EQ(Dir.Listing(), "DOOR.CFG PROBE") << "no backup either";
        } else {
            EXPECT_EQ(Dir.Listing(), "PROBE mystdin");
        }
    }
}

} // namespace
