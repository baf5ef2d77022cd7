// The real editor in tmux while another program works on its file: a change made meanwhile is
// offered for overwriting (or kept), a name replaced by a link, a FIFO or a device is never
// written through, and the user's own read-only file is never replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "e2e/editor_command.h"
#include "support/door_file_text.h"
#include "support/file_test_support.h"
#include "support/run_binary.h"
#include "support/tmux_session.h"

namespace {

constexpr std::string_view Title = "Tesh Door Config";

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
    // The confirmation box, over the dialog, names the file and how it changed, and lists the
    // setting Listed that differs on disk (none for a name that holds no regular file now).
    void ExpectBox(std::string_view How, std::string_view Listed = {}) const {
        const std::string Said = "DOOR.CFG was " + std::string(How) + " by another";
        ASSERT_TRUE(Shows(Said)) << Session->Capture();
        const auto Screen = Session->Capture();
        EXPECT_NE(Screen.find(Listed.empty() ? "program since it was opened." : "it was"),
                  std::string::npos)
            << Screen;
        if (!Listed.empty()) {
            EXPECT_NE(Screen.find(Listed), std::string::npos) << Screen;
        }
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
        ExpectBox("changed", "  Maximum time: 60 -> 90");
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
    ExpectBox("changed", "  Maximum time: 60 -> 90");
    Keys({"M-o"});
    ASSERT_TRUE(Ended(0)) << Session->Capture();
    EXPECT_EQ(ReadFileBytes(File), Edited());
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG");
}

// Merge: every setting the sysop changed takes the sysop's value, every other the file's new one;
// one both changed keeps the sysop's and is listed first, marked.
TEST_F(EditorChange, AMergeKeepsTheSysopsEditsAndTheOtherProgramsChanges) {
    const struct {
        const char *Name;
        const char *SysopsMinutes; // typed over "Maximum time", or nothing
        std::string_view Listed;
        std::string Saved;
    } Cases[] = {
        {"apart", nullptr, "  Maximum time: 60 -> 90",
         DoorFileText(
             {"New Board", "", "", "", "NO", "NO", "90", "3", "NO", "", "", "255", "5", "YES"})},
        {"both changed", "120", "  Maximum time (both changed): 60 -> 90",
         DoorFileText(
             {"New Board", "", "", "", "NO", "NO", "120", "3", "NO", "", "", "255", "5", "YES"})},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        WriteFileBytes(File, Original());
        ASSERT_TRUE(StartAndEdit());
        if (Case.SysopsMinutes != nullptr) {
            Keys(std::vector<std::string>(7, "Tab"));
            Session->SendText(Case.SysopsMinutes);
            ASSERT_TRUE(Shows(Case.SysopsMinutes)) << Session->Capture();
        }
        ChangeMeanwhile();
        Keys({"M-s"});
        ExpectBox("changed", Case.Listed);
        EXPECT_NE(Session->Capture().find("Merge"), std::string::npos) << Session->Capture();
        Keys({"M-m"});
        ASSERT_TRUE(Ended(0)) << Session->Capture();
        EXPECT_EQ(ReadFileBytes(File), Case.Saved);
        EXPECT_EQ(Dir.Listing(), "DOOR.CFG");
    }
}

// The merged record goes through the checks of "Save & Exit": a value of the other program's
// that the dialog refuses is shown in its box, and nothing is saved until it is mended.
TEST_F(EditorChange, AMergedValueTheDialogRefusesIsShownAndNotSaved) {
    ASSERT_TRUE(StartAndEdit());
    const std::string Theirs = DoorFileText(
        {"Old Board", "", "", "", "NO", "NO", "12.7", "3", "NO", "", "", "255", "5", "YES"});
    WriteFileBytes(File, Theirs);
    Keys({"M-s"});
    ExpectBox("changed", "  Maximum time: 60 -> 12.7");
    Keys({"M-m"});
    ASSERT_TRUE(Shows("Value not in the range 2 to 65535")) << Session->Capture();
    EXPECT_EQ(ReadFileBytes(File), Theirs);
    Keys({"Enter"});
    ASSERT_TRUE(Session->WaitForTextGone("Value not in the range")) << Session->Capture();
    Session->SendText("75"); // over the selected 12.7
    Keys({"M-s"});
    ASSERT_TRUE(Ended(0)) << Session->Capture();
    EXPECT_EQ(ReadFileBytes(File), DoorFileText({"New Board", "", "", "", "NO", "NO", "75", "3",
                                                 "NO", "", "", "255", "5", "YES"}));
}

// A file removed while the dialog is open is made anew only when the sysop says so: Cancel, the
// default, brings the dialog back; Create makes it as a new file is made.
TEST_F(EditorChange, AFileRemovedMeanwhileIsMadeAnewOnlyWhenAsked) {
    ASSERT_TRUE(StartAndEdit());
    ASSERT_EQ(::chmod(File.c_str(), 0600), 0);
    ASSERT_EQ(::unlink(File.c_str()), 0);
    Keys({"M-s"});
    ASSERT_TRUE(Shows("Create it anew with your edits?")) << Session->Capture();
    EXPECT_NE(Session->Capture().find("DOOR.CFG was removed since it was"), std::string::npos);
    Keys({"Enter"});
    ASSERT_TRUE(Session->WaitForTextGone("was removed")) << Session->Capture();
    EXPECT_EQ(Dir.Listing(), "");
    Keys({"M-s"});
    ASSERT_TRUE(Shows("Create it anew with your edits?")) << Session->Capture();
    Keys({"M-c"});
    ASSERT_TRUE(Ended(0)) << Session->Capture();
    EXPECT_EQ(ReadFileBytes(File), Edited());
    const mode_t Mask = ::umask(0);
    ::umask(Mask);
    struct stat Info {};
    ASSERT_EQ(::stat(File.c_str(), &Info), 0);
    EXPECT_EQ(Info.st_mode & 0777, 0666 & ~Mask) << "made as a new file, not with the old mode";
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
    Session = std::make_unique<TTmuxSession>(EditorCommand(Dir.Path(), "bbs/DOOR.CFG"));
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

// Every setting changed meanwhile: at 80 x 25 the box lists all fifteen by their labels, on a
// smaller screen as many as it holds and how many more; it stays within the screen, and
// Enter, on the default Cancel, keeps the other program's file.
TEST_F(EditorChange, TheBoxListsEveryChangedSettingWithinTheScreen) {
    const std::string Theirs =
        DoorFileText({"Their Board", "Bob", "Jones", "C:\\BBS\\DOOR.SYS", "YES", "YES", "90", "4",
                      "YES", "5", "3F8", "10", "7", "NO"});
    struct TCase {
        int Height;
        const char *LastListed;
    };
    for (const TCase &Case :
         {TCase{25, "  Count Correct Guesses? YES -> NO"}, TCase{20, "  and 5 more"}}) {
        SCOPED_TRACE(Case.Height);
        WriteFileBytes(File, Original());
        Session = std::make_unique<TTmuxSession>(EditorCommand(Dir.Path(), "DOOR.CFG"),
                                                 TTmuxOptions{.Width = 80, .Height = Case.Height});
        ASSERT_TRUE(Shows(Title)) << Session->Capture();
        WriteFileBytes(File, Theirs);
        Keys({"M-s"});
        ASSERT_TRUE(Shows(Case.LastListed)) << Session->Capture();
        const std::string Screen = Session->Capture();
        for (const char *Row :
             {"DOOR.CFG was changed by another program since it was opened:",
              "  BBS Name: Old Board -> Their Board", "  Sysop's First Name:  -> Bob",
              "  Maximum time: 60 -> 90", "Overwrite it with your edits?"})
            EXPECT_NE(Screen.find(Row), std::string::npos) << Row << "\n" << Screen;
        // The box's frame, top and bottom, between the menu bar and the status line.
        const auto Top = Screen.find("Confirm");
        ASSERT_NE(Top, std::string::npos) << Screen;
        const auto RowOf = [&](std::size_t At) {
            return static_cast<int>(
                std::count(Screen.begin(), Screen.begin() + static_cast<long>(At), '\n'));
        };
        EXPECT_GE(RowOf(Top), 1) << Screen;
        const auto Buttons = Screen.find("Overwrite", Screen.find("your edits?"));
        ASSERT_NE(Buttons, std::string::npos) << Screen;
        EXPECT_LE(RowOf(Buttons) + 2, Case.Height - 2) << "the bottom frame above the status line\n"
                                                       << Screen;
        Keys({"Enter"}); // Cancel
        ASSERT_TRUE(Session->WaitForTextGone("Overwrite it with your edits?"))
            << Session->Capture();
        Keys({"BTab", "Enter"}); // Cancel & Exit
        ASSERT_TRUE(Ended(0)) << Session->Capture();
        EXPECT_EQ(ReadFileBytes(File), Theirs);
        Session.reset();
    }
}

// The user's own read-only file, in a folder the user may write: the error box, and the file is
// kept. Root may write any file, so the editor runs as the unprivileged user.
TEST_F(EditorChange, TheUsersOwnReadOnlyFileShowsTheErrorAndIsKept) {
    ASSERT_TRUE(GiveToNobody(Dir.Path()));
    ASSERT_TRUE(GiveToNobody(File));
    ASSERT_EQ(::chmod(File.c_str(), 0444), 0);
    ASSERT_TRUE(StartAndEdit(AsNobodyPrefix()));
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
