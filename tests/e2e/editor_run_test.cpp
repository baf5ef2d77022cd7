// The real teshcfg in a real terminal (tmux): what a sysop sees and what lands in the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "config/load.h"
#include "support/door_file_text.h"
#include "support/file_test_support.h"
#include "support/run_binary.h"
#include "support/tmux_session.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Before = "teshcfg-e2e: what the shell showed";
constexpr std::string_view Title = "Tesh Door Config";

class EditorRun : public testing::Test {
protected:
    void SetUp() override {
        ::chmod(Dir.Path().c_str(), 0755); // the unprivileged user may enter, not write
    }
    void TearDown() override { Session.reset(); }

    // Starts the editor on DOOR.CFG after a line of the shell's own output, and waits for the
    // dialog. Prefix comes before the binary (to run it as another user).
    [[nodiscard]] bool Start(const std::string &Prefix = "", TTmuxOptions Options = {}) {
        const std::string Command = "cd '" + Folder.string() + "' && printf '%s\\n' '" +
                                    std::string(Before) + "' && " + Prefix + " '" +
                                    TeshcfgBinaryFor(!Prefix.empty()) +
                                    "' DOOR.CFG; echo \"exit=$?\"; sleep 30";
        Session = std::make_unique<TTmuxSession>(Command, Options);
        const bool Shown = Session->WaitForText(Title);
        EXPECT_TRUE(Shown) << Session->Capture();
        return Shown;
    }
    void Keys(const std::vector<std::string> &Names) { Session->SendKeys(Names); }
    // The box of what loading changed, which opens over the dialog, shows Row; Enter closes it.
    void CloseLoadingBox(std::string_view Row) {
        ASSERT_TRUE(Session->WaitForText(Row)) << Session->Capture();
        Keys({"Enter"});
        ASSERT_TRUE(Session->WaitForTextGone("Warning")) << Session->Capture();
    }
    void Text(std::string_view Typed) { Session->SendText(Typed); }
    bool Shows(std::string_view Text) { return Session->WaitForText(Text); }

    // The editor has ended with Code, and the shell's screen is back as it was.
    void ExpectEndedAndRestored(int Code) {
        const std::string Exit = "exit=" + std::to_string(Code);
        ASSERT_TRUE(Session->WaitForText(Exit)) << Session->Capture();
        const std::string Screen = Session->Capture();
        EXPECT_EQ(Screen.find(Title), std::string::npos) << Screen;
        EXPECT_EQ(Screen.rfind(std::string(Before), 0), 0u) << Screen;
        const auto Second = Screen.find('\n') + 1;
        EXPECT_EQ(Screen.substr(Second, Exit.size()), Exit) << Screen;
    }

    bool RowStartsWith(int Row, std::string_view Text) const {
        const std::string Screen = Session->Capture();
        size_t Start = 0;
        for (int i = 0; i < Row && Start != std::string::npos; ++i)
            Start = Screen.find('\n', Start) + 1;
        return Start != std::string::npos && Screen.compare(Start, Text.size(), Text) == 0;
    }

    void Write(std::string_view Bytes) { WriteFileBytes(File, Bytes); }
    std::string Read() const { return ReadFileBytes(File); }

    TTempDir Dir;
    fs::path Folder{Dir.Path()};
    fs::path File{Folder / "DOOR.CFG"};
    std::unique_ptr<TTmuxSession> Session;
};

TEST_F(EditorRun, MissingFileSavedAtOnceGivesTheDefaultsFile) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Shows("The name of your BBS"));
    Keys({"M-s"});
    ExpectEndedAndRestored(0);
    const std::string Saved = Read();
    EXPECT_EQ(Saved.size(), 871u);
    EXPECT_EQ(Saved, DefaultDoorFileText());
}

TEST_F(EditorRun, HandMadeFileOpensNormalisedAndSavesTheKeyedEdits) {
    Write("  Night Owl BBS ;the board\r\n"
          "ann\r\n"
          "\r\n"
          "c:\\bbs\\door.sys   ;where\r\n"
          "yes\r\n"
          "No way\r\n"
          "99999\r\n"
          "-5\r\n"
          "Yes\r\n"
          "5\r\n"
          "3f8\r\n"
          "100\r\n"
          "0\r\n");
    ASSERT_TRUE(Start());
    // Loading changed what the file holds: a box says so first, and Enter closes it.
    CloseLoadingBox("Maximum time: 99999 -> 65535");
    const std::string Opened = Session->Capture();
    EXPECT_NE(Opened.find("  Night Owl BBS"), std::string::npos) << Opened;
    EXPECT_NE(Opened.find("C:\\BBS\\"), std::string::npos) << Opened;
    EXPECT_NE(Opened.find("DOOR.SYS"), std::string::npos) << Opened;
    EXPECT_NE(Opened.find("65535"), std::string::npos) << Opened;
    EXPECT_NE(Opened.find("3F8"), std::string::npos) << Opened;

    Keys({"Tab", "Tab"});
    Text("Smith");
    Keys({"Enter"});
    Text("d:\\doors"); // replaces the selected path
    Keys({"Enter", "Enter", "Down", "Enter", "Enter"});
    Text("120");
    Keys({"Enter", "Enter", "Enter", "Enter"});
    Text("2f8");
    ASSERT_TRUE(Shows("2f8"));
    Keys({"M-s"});
    ExpectEndedAndRestored(0);
    EXPECT_EQ(Read(), DoorFileText({"  Night Owl BBS", "ann", "Smith", "D:\\DOORS\\DOOR.SYS", "NO",
                                    "NO", "120", "0", "YES", "5", "2f8", "100", "1", "YES"}));
}

// A ";" would start the comment on loading: every line but the drop-file path refuses it, as a
// character outside a field's set (the key does nothing); the path keeps it.
TEST_F(EditorRun, SemicolonIsRefusedButInTheDropFilePath) {
    ASSERT_TRUE(Start());
    Text("Joe;s BBS");
    Keys({"Enter", "Enter", "Enter"});
    Text("c:\\a;b");
    Keys({"Enter"});
    Text("my;door.sys1:");
    ASSERT_TRUE(Shows("mydoor.sys1"));
    Keys({"M-s"});
    ExpectEndedAndRestored(0);
    TDoorConfig Loaded;
    ASSERT_TRUE(LoadDoorConfig(File.string(), Loaded).Loaded());
    EXPECT_EQ(Loaded.BbsName, "Joes BBS");
    EXPECT_EQ(Loaded.DropFilePath, "C:\\A;B\\");
    EXPECT_EQ(Loaded.DropFileName, "MYDOOR.SYS1");
}

// A validated line saves what it shows and its validator passed, never the longer stored text.
TEST_F(EditorRun, LongValidatedValuesAreSavedAsTheirLinesShowThem) {
    Write(DoorFileText({"Board", "", "", "", "NO", "NO", "60", "3", "YES", "123", "3F80Z",
                        "12345abc", "100 x", "YES"}));
    ASSERT_TRUE(Start());
    CloseLoadingBox("Total Guesses: 5 characters");
    ASSERT_TRUE(Shows("12345"));
    Keys({"M-s"});
    ExpectEndedAndRestored(0);
    EXPECT_EQ(Read(), DoorFileText({"Board", "", "", "", "NO", "NO", "60", "3", "YES", "12", "3F80",
                                    "12345", "100", "YES"}));
}

TEST_F(EditorRun, CancelLeavesTheBytesUnchanged) {
    const std::string Original = "odd\nfile\r\n\x1a tail \xff\r\n";
    Write(Original);
    ASSERT_TRUE(Start());
    CloseLoadingBox("Sysop's Last Name: a Ctrl-Z");
    Text("Edited name");
    Keys({"Tab", "Down", "BTab", "BTab"}); // from the first name back to Cancel
    Keys({"Enter"});
    ExpectEndedAndRestored(0);
    EXPECT_EQ(Read(), Original);
}

TEST_F(EditorRun, EscLeavesTheDialogOpen) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Shows("The name of your BBS"));
    Keys({"Escape"});
    ::usleep(200 * 1000); // Esc alone, not the start of an Alt key
    Keys({"Tab"});        // still running: the focus moves on and the hint follows
    ASSERT_TRUE(Shows("first name"));
    EXPECT_NE(Session->Capture().find(Title), std::string::npos);
    Keys({"M-s"});
    ExpectEndedAndRestored(0);
}

TEST_F(EditorRun, InvalidMaximumTimeShowsItsMessage) {
    ASSERT_TRUE(Start());
    for (int i = 1; i < 8; ++i)
        Keys({"Tab"});
    ASSERT_TRUE(Shows("The max # of minutes"));
    Keys({"C-y", "Tab"});
    ASSERT_TRUE(Shows("Value not in the range 2 to 65535")) << Session->Capture();
    Keys({"Enter"});
    ASSERT_TRUE(Session->WaitForTextGone("Value not in the range"));
    Text("30");
    Keys({"M-s"});
    ExpectEndedAndRestored(0);
    EXPECT_EQ(Read(), DoorFileText({"", "", "", "", "NO", "NO", "30", "3", "NO", "", "", "255", "5",
                                    "YES"}));
}

// Root may write any file: the unprivileged user meets the read-only file as a sysop would.
TEST_F(EditorRun, SaveIntoAReadOnlyFileShowsTheErrorAndKeepsTheEdits) {
    const std::string Original = DoorFileText(
        {"Old Board", "", "", "", "NO", "NO", "60", "3", "NO", "", "", "255", "5", "YES"});
    Write(Original);
    ::chmod(File.c_str(), 0444);
    ASSERT_TRUE(Start(AsNobodyPrefix()));
    Keys({"C-y"});
    Text("New Board");
    Keys({"M-s"});
    ASSERT_TRUE(Shows("Permission denied")) << Session->Capture();
    EXPECT_NE(Session->Capture().find("DOOR.CFG"), std::string::npos);
    Keys({"Enter"});
    ASSERT_TRUE(Session->WaitForTextGone("Permission denied"));
    EXPECT_NE(Session->Capture().find("New Board"), std::string::npos);
    Keys({"M-s"}); // the same again, and the same answer
    ASSERT_TRUE(Shows("Permission denied"));
    Keys({"Enter"});
    ASSERT_TRUE(Session->WaitForTextGone("Permission denied"));
    Keys({"BTab", "Enter"}); // Cancel & Exit
    ExpectEndedAndRestored(0);
    EXPECT_EQ(Read(), Original);
}

// The screen without the row that holds the dialog's title, and that row.
std::pair<std::string, std::string> WithoutTitleRow(const std::string &Screen) {
    const auto At = Screen.find(Title);
    if (At == std::string::npos)
        return {Screen, ""};
    const auto Start = Screen.rfind('\n', At) + 1; // npos + 1 is 0: the first row
    const auto End = Screen.find('\n', At);
    return {Screen.substr(0, Start) + Screen.substr(End), Screen.substr(Start, End - Start)};
}

// A file that Save & Exit would be refused to write is marked in the title on the first
// screen, checked as the save checks it: the user's own 0444 file, in a folder the user may
// write or not, and another user's file. The user's own writable file in a folder the user
// may not write is saved (in place), so it is not marked. Nothing else on the screen differs.
TEST_F(EditorRun, AFileThatCannotBeSavedIsMarkedReadOnlyOnTheFirstScreen) {
    if (!RunsAsRoot())
        GTEST_SKIP() << "needs root to give the files to nobody and run the editor as nobody";
    const std::string Original = DoorFileText(
        {"Old Board", "", "", "", "NO", "NO", "60", "3", "NO", "", "", "255", "5", "YES"});
    const std::string ReadOnlyTitle = std::string(Title) + " (read-only)";
    struct TCase {
        const char *What;
        bool OwnFile;
        mode_t FileMode;
        bool OwnFolder; // else root's 0755, which the user may enter but not write
        bool Marked;
    };
    const TCase Cases[] = {
        {"own 0644 file in own folder", true, 0644, true, false},
        {"own 0444 file in own folder", true, 0444, true, true},
        {"own 0444 file in a folder it cannot write", true, 0444, false, true},
        {"root's 0644 file", false, 0644, false, true},
        {"own 0644 file in a folder it cannot write", true, 0644, false, false},
    };
    std::string Unmarked; // the first screen of a file that is not marked, without its title
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.What);
        TTempDir Place;
        ::chmod(Place.Path().c_str(), 0755);
        Folder = fs::path(Place.Path()) / "node";
        File = Folder / "DOOR.CFG";
        ASSERT_EQ(::mkdir(Folder.c_str(), 0755), 0);
        Write(Original);
        if (Case.OwnFile) {
            ASSERT_EQ(::chown(File.c_str(), NobodyId, NobodyId), 0);
        }
        ASSERT_EQ(::chmod(File.c_str(), Case.FileMode), 0);
        if (Case.OwnFolder) {
            ASSERT_EQ(::chown(Folder.c_str(), NobodyId, NobodyId), 0);
        }
        ASSERT_TRUE(Start("setpriv --reuid=nobody --regid=nogroup --clear-groups"));
        ASSERT_TRUE(Shows("BBS Name"));
        const auto [Rest, TitleRow] = WithoutTitleRow(Session->Capture());
        EXPECT_EQ(TitleRow.find(ReadOnlyTitle) != std::string::npos, Case.Marked) << TitleRow;
        if (Unmarked.empty())
            Unmarked = Rest;
        else
            EXPECT_EQ(Rest, Unmarked);
        // The save still tries, and says why it cannot.
        Keys({"C-y"});
        Text("New Board");
        Keys({"M-s"});
        if (Case.Marked) {
            ASSERT_TRUE(Shows("Permission denied")) << Session->Capture();
            Keys({"Enter"});
            ASSERT_TRUE(Session->WaitForTextGone("Permission denied"));
            Keys({"BTab", "Enter"}); // Cancel & Exit
            ExpectEndedAndRestored(0);
            EXPECT_EQ(Read(), Original);
        } else {
            ExpectEndedAndRestored(0);
            EXPECT_EQ(Read().substr(0, 9), "New Board");
        }
        Session.reset();
    }
}

TEST_F(EditorRun, ClickOnCancelLeavesAnInvalidFieldWithoutAMessage) {
    // 12.7 is in range for the loader, so it stays, but the dialog's range check refuses it.
    const std::string Original =
        DoorFileText({"", "", "", "", "NO", "NO", "12.7", "3", "NO", "", "", "255", "5", "YES"});
    Write(Original);
    ASSERT_TRUE(Start());
    CloseLoadingBox("Maximum time: Value not in the range 2 to 65535");
    for (int i = 1; i < 8; ++i)
        Keys({"Tab"});
    ASSERT_TRUE(Shows("The max # of minutes"));
    Session->Click(1 + 50, 1 + 20); // "Cancel & Exit", with the dialog at (1, 1)
    ExpectEndedAndRestored(0);
    EXPECT_EQ(Read(), Original);
}

// A load that fails ends the run before the dialog; its one line comes after the terminal is
// given back, below what the shell showed.
TEST_F(EditorRun, FailedLoadIsReportedOnTheRestoredScreen) {
    const std::string Command = "cd '" + Folder.string() + "' && printf '%s\\n' '" +
                                std::string(Before) + "' && '" + TESHCFG_BINARY +
                                "' missing/DOOR.CFG; echo \"exit=$?\"; sleep 30";
    Session = std::make_unique<TTmuxSession>(Command);
    ASSERT_TRUE(Session->WaitForText("exit=3")) << Session->Capture();
    std::string Screen = Session->Capture();
    Screen.erase(Screen.find_last_not_of('\n') + 1);
    EXPECT_EQ(Screen,
              std::string(Before) +
                  "\nteshcfg: cannot open or create missing/DOOR.CFG: No such file or directory"
                  "\nexit=3");
    EXPECT_FALSE(fs::exists(Folder / "missing"));
}

TEST_F(EditorRun, SmallTerminalKeepsTheDialogUsableAndGrowingCentresIt) {
    TTmuxOptions Small;
    Small.Width = 50;
    Small.Height = 15;
    ASSERT_TRUE(Start("", Small));
    // The dialog's top-left corner is the desktop's: column 0 of the row under the menu bar.
    EXPECT_TRUE(RowStartsWith(1, "\u2554\u2550\u2550")) << Session->Capture();
    for (int i = 1; i < 15; ++i)
        Keys({"Tab"});
    ASSERT_TRUE(Shows("Should correct guesses")) << Session->Capture();
    Keys({"Tab", "Tab"}); // Save, then Cancel: both reachable, and brought into sight
    Session->Resize(80, 25);
    ASSERT_TRUE(Session->WaitForText(" \u2554\u2550\u2550")) << Session->Capture();
    EXPECT_TRUE(RowStartsWith(1, " \u2554\u2550\u2550")) << Session->Capture();
    Keys({"Enter"}); // Cancel & Exit
    ExpectEndedAndRestored(0);
    EXPECT_FALSE(std::filesystem::exists(File)) << "the file made for the run is gone again";
}

} // namespace

namespace {

// The terminal types a sysop's SSH session may announce: each draws the same screen, with the
// same colours, through whatever cursor, colour and repeat codes its terminfo entry offers.
TEST_F(EditorRun, EveryCommonTerminalTypeShowsTheSameScreen) {
    std::string Reference;
    for (const char *Term : {"tmux-256color", "xterm-256color", "xterm", "screen", "linux"}) {
        SCOPED_TRACE(Term);
        TTmuxOptions Options;
        Options.Term = Term;
        ASSERT_TRUE(Start("", Options));
        ASSERT_TRUE(Shows("The name of your BBS"));
        Keys({"Tab", "Tab", "Tab", "Tab", "Down"});
        ASSERT_TRUE(Shows("CALLINFO.BBS"));
        const std::string Screen = Session->Capture();
        if (Reference.empty())
            Reference = Screen;
        EXPECT_EQ(Screen, Reference);
        Keys({"Escape", "M-s"});
        if (std::string_view(Term) == "linux") {
            // The console has no second screen to give back: the dialog is cleared away.
            ASSERT_TRUE(Session->WaitForText("exit=0")) << Session->Capture();
            EXPECT_EQ(Session->Capture().find(Title), std::string::npos);
        } else {
            ExpectEndedAndRestored(0);
        }
        Session.reset();
    }
}

} // namespace
