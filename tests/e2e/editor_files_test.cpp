// The real teshcfg in a real terminal (tmux), given several files, and its options and files in
// any order.
#include <gtest/gtest.h>

#include <locale.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e/editor_command.h"
#include "support/door_file_text.h"
#include "support/file_test_support.h"
#include "support/run_binary.h"
#include "support/tmux_session.h"
#include "support/wait_until.h"

namespace {

constexpr std::string_view Title = "Tesh Door Config";

class EditorFiles : public testing::Test {
protected:
    // Runs teshcfg with Args (a shell's words) in the folder, then prints its exit code.
    void Run(const std::string &Args, TTmuxOptions Options = {}) {
        Session = std::make_unique<TTmuxSession>(EditorCommand(Dir.Path(), Args), Options);
    }
    // The folders A and C, each with a DOOR.CFG of Bytes.
    void WriteNodes(const std::string &Bytes) const {
        for (const char *Node : {"A", "C"}) {
            ::mkdir((Dir / Node).c_str(), 0755);
            WriteFileBytes(Dir / (std::string(Node) + "/DOOR.CFG"), Bytes);
        }
    }

    TTempDir Dir;
    std::unique_ptr<TTmuxSession> Session;
};

// On a terminal, a form given after the file is that form, not the editor; "--" keeps a file
// named as an option reachable.
TEST_F(EditorFiles, AFormAfterTheFileIsThatFormAndDashDashKeepsItsNameAFile) {
    WriteFileBytes(Dir / "DOOR.CFG", DoorFileText({"Board", "", "", "", "NO", "NO", "70000", "10",
                                                   "NO", "", "", "", "5", "YES"}));
    Run("DOOR.CFG --check");
    ASSERT_TRUE(Session->WaitForText("exit=2")) << Session->Capture();
    const auto Screen = Session->Capture();
    EXPECT_NE(Screen.find("DOOR.CFG:7: MaxMinutes: \"70000\" is out of range; loads as \"65535\""),
              std::string::npos)
        << Screen;
    EXPECT_EQ(Screen.find(Title), std::string::npos) << Screen;

    WriteFileBytes(Dir / "--check", ReadFileBytes(Dir / "DOOR.CFG"));
    Run("-- --check");
    ASSERT_TRUE(Session->WaitForText(Title)) << Session->Capture();
    // The box of what loading changed comes first; Enter closes it.
    ASSERT_TRUE(Session->WaitForText("Maximum time: 70000 -> 65535")) << Session->Capture();
    Session->SendKeys({"Enter"});
    ASSERT_TRUE(Session->WaitForTextGone("Warning")) << Session->Capture();
    Session->SendKeys({"M-s"});
    ASSERT_TRUE(Session->WaitForText("exit=0")) << Session->Capture();
    EXPECT_NE(ReadFileBytes(Dir / "--check").find("65535"), std::string::npos);
}

// The top row of the screen: the dialog's frame and title.
std::string TopRow(const std::string &Screen) {
    const auto Start = Screen.find('\n') + 1;
    return Screen.substr(Start, Screen.find('\n', Start) - Start);
}

// Every file given is edited in turn, each with its own load and save, the title naming it and
// its place; Save & Exit and Cancel & Exit go on to the next; a file that cannot be opened is
// reported as the editor reports it, and the others are edited all the same.
TEST_F(EditorFiles, EveryFileGivenIsEditedInTurnAndTheStatusIsTheMostSerious) {
    const auto Original =
        DoorFileText({"Board", "", "", "", "NO", "NO", "60", "10", "NO", "", "", "", "5", "YES"});
    WriteNodes(Original);
    Run("A/DOOR.CFG nowhere/DOOR.CFG C/DOOR.CFG");
    ASSERT_TRUE(Session->WaitForText("Tesh Door Config: A/DOOR.CFG, 1 of 3")) << Session->Capture();
    Session->SendText("New ");
    Session->SendKeys({"M-s"});
    ASSERT_TRUE(Session->WaitForText("Tesh Door Config: C/DOOR.CFG, 3 of 3")) << Session->Capture();
    Session->SendText("Other ");
    Session->SendKeys({"Tab", "Down", "BTab", "BTab", "Enter"}); // Cancel & Exit
    ASSERT_TRUE(Session->WaitForText("exit=3")) << Session->Capture();
    auto Screen = Session->Capture();
    Screen.erase(Screen.find_last_not_of('\n') + 1);
    EXPECT_EQ(Screen, "teshcfg: cannot open or create nowhere/DOOR.CFG: No such file or "
                      "directory\nexit=3");
    // Typing replaces the focused line's text.
    EXPECT_EQ(LinesOf(ReadFileBytes(Dir / "A/DOOR.CFG"))[0].substr(0, 9), "New      ");
    EXPECT_EQ(ReadFileBytes(Dir / "C/DOOR.CFG"), Original);

    // What a file has to say comes after the last file, where no dialog draws over it, on a
    // terminal without a second screen too.
    Run("A/DOOR.CFG nowhere/DOOR.CFG C/DOOR.CFG", {.Term = "linux"});
    ASSERT_TRUE(Session->WaitForText("A/DOOR.CFG, 1 of 3")) << Session->Capture();
    Session->SendKeys({"M-s"});
    ASSERT_TRUE(Session->WaitForText("C/DOOR.CFG, 3 of 3")) << Session->Capture();
    Session->SendKeys({"M-s"});
    ASSERT_TRUE(Session->WaitForText("exit=3")) << Session->Capture();
    EXPECT_NE(Session->Capture().find("teshcfg: cannot open or create nowhere/DOOR.CFG: No such "
                                      "file or directory\nexit=3"),
              std::string::npos)
        << Session->Capture();

    // One file is titled as it always was.
    Run("C/DOOR.CFG");
    ASSERT_TRUE(Session->WaitForText(Title)) << Session->Capture();
    EXPECT_NE(TopRow(Session->Capture()).find("\u2550 Tesh Door Config \u2550"), std::string::npos)
        << Session->Capture();
}

// How often Text occurs in Output.
std::size_t Count(std::string_view Output, std::string_view Text) {
    std::size_t N = 0;
    for (auto At = Output.find(Text); At != std::string_view::npos; At = Output.find(Text, At + 1))
        ++N;
    return N;
}

// The terminal is taken at the first file and given back after the last, once, with or without
// a second screen: the shell's screen never shows between two files, and the reports of the
// files that could not be opened come after the terminal is the shell's again.
TEST_F(EditorFiles, TheTerminalIsTakenOnceForAllTheFiles) {
    WriteNodes(DefaultDoorFileText());
    // Bracketed paste is switched on at every taking and off at every giving back.
    constexpr std::string_view TakenMark = "\x1b[?2004h", GivenBackMark = "\x1b[?2004l";
    for (const char *Term : {"tmux-256color", "linux"}) {
        SCOPED_TRACE(Term);
        const std::string Record = Dir / (std::string(Term) + ".out");
        const std::string Go = Dir / (std::string(Term) + ".go");
        // Started once the recording runs.
        Session = std::make_unique<TTmuxSession>(
            "cd '" + Dir.Path() + "' && while [ ! -e '" + Go + "' ]; do sleep 0.02; done; '" +
                TESHCFG_BINARY "' A/DOOR.CFG nowhere/DOOR.CFG C/DOOR.CFG; echo \"exit=$?\"; "
                               "sleep 30",
            TTmuxOptions{.Term = Term});
        Session->RecordOutput(Record);
        WriteFileBytes(Go, "");
        ASSERT_TRUE(Session->WaitForText("A/DOOR.CFG, 1 of 3")) << Session->Capture();
        Session->SendKeys({"M-s"});
        ASSERT_TRUE(Session->WaitForText("C/DOOR.CFG, 3 of 3")) << Session->Capture();
        Session->SendKeys({"M-s"});
        ASSERT_TRUE(Session->WaitForText("exit=3")) << Session->Capture();
        std::string Output;
        WaitUntil(
            [&] {
                Output = ReadFileBytes(Record);
                return Output.find("exit=3") != std::string::npos;
            },
            2000);
        EXPECT_EQ(Count(Output, TakenMark), 1u);
        EXPECT_EQ(Count(Output, GivenBackMark), 1u);
        EXPECT_GT(Output.find("teshcfg: cannot open or create nowhere/DOOR.CFG"),
                  Output.find(GivenBackMark));
    }
}

// Keys typed ahead, as one file's dialog ends, are the next file's: none is lost between them.
TEST_F(EditorFiles, KeysTypedAheadReachTheNextFile) {
    WriteNodes(DefaultDoorFileText());
    Run("A/DOOR.CFG C/DOOR.CFG");
    ASSERT_TRUE(Session->WaitForText("A/DOOR.CFG, 1 of 2")) << Session->Capture();
    // In one write: Ctrl-Y empties the name, Alt-S (Esc s) saves; then the same for the next.
    Session->SendBytes("\x19One\x1bs\x19Two\x1bs");
    ASSERT_TRUE(Session->WaitForText("exit=0")) << Session->Capture();
    EXPECT_EQ(LinesOf(ReadFileBytes(Dir / "A/DOOR.CFG"))[0].substr(0, 4), "One ");
    EXPECT_EQ(LinesOf(ReadFileBytes(Dir / "C/DOOR.CFG"))[0].substr(0, 4), "Two ");
}

// A folder named in UTF-8 shows as its characters in the dialog's title and in the box of what
// loading changed: code page 437's where it has them, "?" where it has none; a long name is cut
// by its characters, so the title keeps its place and the frame its corner.
TEST_F(EditorFiles, AFileNameInUtf8ShowsAsItsCharacters) {
    if (const locale_t Utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr); Utf8 == nullptr)
        GTEST_SKIP() << "the C.UTF-8 locale cannot be set";
    else
        ::freelocale(Utf8);
    std::string Long = "x";
    for (int I = 0; I < 30; ++I)
        Long += "/\u00E9t\u00E9";
    for (const std::string &Folder :
         std::vector<std::string>{"\u00DCnterordner", "n\u0153ud", Long})
        std::filesystem::create_directories(Dir / Folder);
    WriteFileBytes(Dir / "\u00DCnterordner/DOOR.CFG",
                   DoorFileText({"Board", "", "", "", "NO", "NO", "70000", "10", "NO", "", "", "",
                                 "5", "YES"}));
    WriteFileBytes(Dir / "n\u0153ud/DOOR.CFG", DefaultDoorFileText());
    WriteFileBytes(Dir / (Long + "/DOOR.CFG"), DefaultDoorFileText());
    Run("'\u00DCnterordner/DOOR.CFG' 'n\u0153ud/DOOR.CFG' '" + Long + "/DOOR.CFG'",
        {.Env = {{"LANG", "C.UTF-8"}}});
    ASSERT_TRUE(Session->WaitForText("Loading \u00DCnterordner/DOOR.CFG changed what it holds"))
        << Session->Capture();
    EXPECT_NE(Session->Capture().find("Tesh Door Config: \u00DCnterordner/DOOR.CFG, 1 of 3"),
              std::string::npos)
        << Session->Capture();
    Session->SendKeys({"Enter"});
    ASSERT_TRUE(Session->WaitForTextGone("Warning")) << Session->Capture();
    Session->SendKeys({"M-s"});
    ASSERT_TRUE(Session->WaitForText("Tesh Door Config: n?ud/DOOR.CFG, 2 of 3"))
        << Session->Capture();
    Session->SendKeys({"M-s"});
    ASSERT_TRUE(Session->WaitForText(", 3 of 3")) << Session->Capture();
    std::string Kept;
    for (int I = 0; I < 9; ++I)
        Kept += "/\u00E9t\u00E9";
    EXPECT_NE(TopRow(Session->Capture())
                  .find("\u2554 Tesh Door Config: ..." + Kept + "/DOOR.CFG, 3 of 3 \u2557"),
              std::string::npos)
        << Session->Capture();
    Session->SendKeys({"M-s"});
    ASSERT_TRUE(Session->WaitForText("exit=0")) << Session->Capture();
}

} // namespace
