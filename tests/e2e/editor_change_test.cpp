// The real editor in tmux while another program works on its file: a change made meanwhile is
// offered for overwriting (or kept), a name replaced by a link, a FIFO or a device is never
// written through, and the user's own read-only file is never replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/file_test_support.h"
#include "e2e/tmux_session.h"
#include "shell/door_file_text.h"
#include "support/run_binary.h"

namespace {

constexpr std::string_view Title = "Tesh Door Config";
constexpr unsigned Nobody = 65534;

std::string Original() {
    return DoorFileText(
        {"Old Board", "", "", "", "NO", "NO", "60", "3", "NO", "", "", "255", "5", "YES"});
}

// What the editor saves once "New Board" is typed over the name.
std::string Edited() {
    return DoorFileText(
        {"New Board", "", "", "", "NO", "NO", "60", "3", "NO", "", "", "255", "5", "YES"});
}

// What --set MaxMinutes=90 made of the file meanwhile.
std::string TheirChange() {
    return DoorFileText(
        {"Old Board", "", "", "", "NO", "NO", "90", "3", "NO", "", "", "255", "5", "YES"});
}

class EditorChange : public testing::Test {
protected:
    void SetUp() override { WriteFileBytes(File, Original()); }
    void TearDown() override { Session.reset(); }

    // Starts the editor on DOOR.CFG (Prefix: to run it as another user), types the new name.
    [[nodiscard]] bool StartAndEdit(const std::string &Prefix = "") {
        const std::string Command = "cd '" + Dir.Path() + "' && " + Prefix + " '" +
                                    TeshcfgBinaryFor(!Prefix.empty()) +
                                    "' DOOR.CFG; echo \"exit=$?\"; sleep 30";
        Session = std::make_unique<TTmuxSession>(Command);
        if (!Session->WaitForText(Title))
            return false;
        Session->SendKeys({"C-y"});
        Session->SendText("New Board");
        return Session->WaitForText("New Board");
    }
    bool Shows(std::string_view Text) const { return Session->WaitForText(Text); }
    void Keys(const std::vector<std::string> &Names) const { Session->SendKeys(Names); }
    bool Ended(int Code) const {
        return Session->WaitForText("exit=" + std::to_string(Code), 10000);
    }
    // Another teshcfg changes the file while the editor has it open.
    void ChangeMeanwhile() const {
        const std::string Command =
            "cd '" + Dir.Path() + "' && '" + TESHCFG_BINARY + "' --set MaxMinutes=90 DOOR.CFG";
        ASSERT_EQ(std::system(Command.c_str()), 0);
        ASSERT_EQ(ReadFileBytes(File), TheirChange());
    }
    // The confirmation box, over the dialog, names the file and how it changed.
    void ExpectBox(std::string_view How) const {
        const std::string Said = "DOOR.CFG was " + std::string(How) + " by another";
        ASSERT_TRUE(Shows(Said)) << Session->Capture();
        const auto Screen = Session->Capture();
        EXPECT_NE(Screen.find("program since it was opened."), std::string::npos) << Screen;
        EXPECT_NE(Screen.find("Overwrite it with your edits?"), std::string::npos) << Screen;
        EXPECT_NE(Screen.find("Cancel"), std::string::npos) << Screen;
        EXPECT_NE(Screen.find("Overwrite"), std::string::npos) << Screen;
    }

    TTempDir Dir;
    std::string File = Dir / "DOOR.CFG";
    std::unique_ptr<TTmuxSession> Session;
};

TEST_F(EditorChange, AChangeMeanwhileIsKeptByEnterOrEscAndTheEditsStay) {
    ASSERT_TRUE(StartAndEdit());
    ChangeMeanwhile();
    for (const char *Answer : {"Enter", "Escape"}) {
        SCOPED_TRACE(Answer);
        Keys({"M-s"});
        ExpectBox("changed");
        Keys({Answer});
        ASSERT_TRUE(Session->WaitForTextGone("Overwrite it with your edits?"))
            << Session->Capture();
        EXPECT_NE(Session->Capture().find("New Board"), std::string::npos) << "the edits stay";
        EXPECT_EQ(ReadFileBytes(File), TheirChange());
    }
    Keys({"BTab", "Enter"}); // Cancel & Exit
    ASSERT_TRUE(Ended(0)) << Session->Capture();
    EXPECT_EQ(ReadFileBytes(File), TheirChange());
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG");
}

TEST_F(EditorChange, AChangeMeanwhileIsOverwrittenWhenTheSysopSaysSo) {
    ASSERT_TRUE(StartAndEdit());
    ChangeMeanwhile();
    Keys({"M-s"});
    ExpectBox("changed");
    Keys({"M-o"});
    ASSERT_TRUE(Ended(0)) << Session->Capture();
    EXPECT_EQ(ReadFileBytes(File), Edited());
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG");
}

// A name replaced after loading by a link to another file, a FIFO, or (as root) a device: the
// box says so, and overwriting puts a new regular file at the name, never writing through it.
TEST_F(EditorChange, ANameReplacedMeanwhileIsNeverWrittenThrough) {
    struct TCase {
        const char *What;
        std::function<bool()> Plant;
    };
    const std::string Victim = Dir / "VICTIM";
    const TCase Cases[] = {
        {"a link to another file",
         [&] {
             WriteFileBytes(Victim, "victim\n");
             return ::unlink(File.c_str()) == 0 && ::symlink("VICTIM", File.c_str()) == 0;
         }},
        {"a FIFO",
         [&] { return ::unlink(File.c_str()) == 0 && ::mkfifo(File.c_str(), 0666) == 0; }},
        {"a device node",
         [&] {
             return ::geteuid() == 0 && ::unlink(File.c_str()) == 0 &&
                    ::mknod(File.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
         }},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.What);
        WriteFileBytes(File, Original());
        ASSERT_TRUE(StartAndEdit());
        if (!Case.Plant()) {
            std::printf("%s: cannot be made here, not tried\n", Case.What);
            ::unlink(File.c_str());
            Session.reset();
            continue;
        }
        Keys({"M-s"});
        ExpectBox("replaced");
        Keys({"M-o"});
        ASSERT_TRUE(Ended(0)) << Session->Capture();
        struct stat Info {};
        ASSERT_EQ(::lstat(File.c_str(), &Info), 0);
        EXPECT_TRUE(S_ISREG(Info.st_mode));
        EXPECT_EQ(ReadFileBytes(File), Edited());
        if (std::string_view(Case.What) == "a link to another file") {
            EXPECT_EQ(ReadFileBytes(Victim), "victim\n");
            ::unlink(Victim.c_str());
        }
        EXPECT_EQ(Dir.Listing(), "DOOR.CFG");
        Session.reset();
    }
}

// The folder of the file renamed away after loading and a new one made at its path: Alt-S
// shows the box ("replaced"), Cancel writes nothing into the new folder, and the old file keeps
// its bytes.
TEST_F(EditorChange, AFolderReplacedMeanwhileTakesNoSave) {
    ASSERT_EQ(::mkdir((Dir / "bbs").c_str(), 0755), 0);
    WriteFileBytes(Dir / "bbs/DOOR.CFG", Original());
    const std::string Command = "cd '" + Dir.Path() + "' && '" + TeshcfgBinaryFor(false) +
                                "' bbs/DOOR.CFG; echo \"exit=$?\"; sleep 30";
    Session = std::make_unique<TTmuxSession>(Command);
    ASSERT_TRUE(Session->WaitForText(Title)) << Session->Capture();
    ASSERT_EQ(::rename((Dir / "bbs").c_str(), (Dir / "bbs.away").c_str()), 0);
    ASSERT_EQ(::mkdir((Dir / "bbs").c_str(), 0755), 0);
    Keys({"M-s"});
    ASSERT_TRUE(Shows("bbs/DOOR.CFG was replaced by")) << Session->Capture();
    EXPECT_NE(Session->Capture().find("Overwrite it with your edits?"), std::string::npos);
    Keys({"Enter"});
    ASSERT_TRUE(Session->WaitForTextGone("Overwrite it with your edits?")) << Session->Capture();
    Keys({"BTab", "Enter"}); // Cancel & Exit
    ASSERT_TRUE(Ended(0)) << Session->Capture();
    EXPECT_EQ(ListingOf(Dir / "bbs"), "");
    EXPECT_EQ(ReadFileBytes(Dir / "bbs.away/DOOR.CFG"), Original());
}

// The user's own read-only file, in a folder the user may write: the error box, and the file is
// kept. Root may write any file, so the editor runs as the unprivileged user.
TEST_F(EditorChange, TheUsersOwnReadOnlyFileShowsTheErrorAndIsKept) {
    ASSERT_EQ(::chown(Dir.Path().c_str(), Nobody, Nobody), 0);
    ASSERT_EQ(::chown(File.c_str(), Nobody, Nobody), 0);
    ASSERT_EQ(::chmod(File.c_str(), 0444), 0);
    ASSERT_TRUE(StartAndEdit("setpriv --reuid=nobody --regid=nogroup --clear-groups"));
    Keys({"M-s"});
    ASSERT_TRUE(Shows("Permission denied")) << Session->Capture();
    EXPECT_NE(Session->Capture().find("Could not save DOOR.CFG:"), std::string::npos);
    Keys({"Enter"});
    ASSERT_TRUE(Session->WaitForTextGone("Permission denied"));
    Keys({"BTab", "Enter"});
    ASSERT_TRUE(Ended(0)) << Session->Capture();
    EXPECT_EQ(ReadFileBytes(File), Original());
    struct stat Info {};
    ASSERT_EQ(::stat(File.c_str(), &Info), 0);
    EXPECT_EQ(Info.st_mode & 07777, 0444u);
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG");
}

} // namespace
