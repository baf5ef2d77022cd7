// The editor in tmux under terminal types whose entries are odd in the ways real ones are: an
// entry compiled for the test with a 560-byte rmkx, delays ($<156>) in the strings it sends
// (ours, and aaa-30-s and wy75ap where the system has them), a second screen that can be
// entered but not left; and alacritty's cursor shapes, whose block of overwrite mode must not
// outlive the editor ended by SIGTERM. The terminal is given back as it was, and nothing of an
// entry shows on the screen as text.

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/reliability_support.h"
#include "support/private_terminfo.h"
#include "support/wait_until.h"

namespace {

// tmux's own entry with one change each; tmux plays every string of it.
std::string TestEntries() {
    std::string LongKeypadOff; // 560 bytes, as many keypad resets as fit, then the rest
    for (int I = 0; I < 111; ++I)
        LongKeypadOff += "\\E[?1l";
    LongKeypadOff += "\\E>\\E[m";
    return "teshcfg-test-long-rmkx|an rmkx of 560 bytes, rmkx=" + LongKeypadOff +
           ", use=tmux-256color,\n"
           "teshcfg-test-padding|delays in the strings the editor sends,\n"
           "\tsmcup=\\E[?1049h$<156>, rmcup=\\E[?1049l$<10/>, smkx=\\E[?1h\\E=$<10/>,\n"
           "\trmkx=\\E[?1l\\E>$<5*>, use=tmux-256color,\n"
           "teshcfg-test-smcup-only|a second screen that cannot be left, rmcup@, "
           "use=tmux-256color,\n";
}

bool HasEntry(const char *Term) {
    return std::system(("infocmp '" + std::string(Term) + "' >/dev/null 2>&1").c_str()) == 0;
}

class TerminalEntries : public testing::Test {
protected:
    void SetUp() override {
        if (!Entries.Ready())
            GTEST_SKIP() << Entries.Error();
        Scene.Write(DoorFileBytes(OrdinaryValues("Entry Test BBS")));
    }
    void Start(const std::string &Term) {
        Scene.Start("DOOR.CFG", {.Term = Term, .Env = {{"TERMINFO", Entries.Folder()}}});
    }
    // Cancel & Exit from the first field; the exit code.
    int Cancel() {
        Scene.Session().SendKeys({"BTab", "Enter"});
        return Scene.WaitForExitCode();
    }

    TPrivateTerminfo Entries{TestEntries()};
    TEditorScene Scene;
};

TEST_F(TerminalEntries, AnEntryOfLongStringsIsGivenBackWhole) {
    Start("teshcfg-test-long-rmkx");
    ASSERT_TRUE(Scene.WaitForDialog()) << Scene.Session().Capture();
    EXPECT_NE(Scene.Modes().find("alternate=1 keypad=1 keypad-cursor=1"), std::string::npos)
        << Scene.Modes();
    EXPECT_EQ(Cancel(), 0);
    EXPECT_NE(Scene.Modes().find("alternate=0 keypad=0 keypad-cursor=0"), std::string::npos)
        << Scene.Modes();
    EXPECT_TRUE(Scene.TtyRestored());
}

TEST_F(TerminalEntries, DelaysInTheEntryNeverShowAsText) {
    std::vector<std::string> Terms = {"teshcfg-test-padding"};
    for (const char *Shipped : {"aaa-30-s", "wy75ap"})
        if (HasEntry(Shipped))
            Terms.emplace_back(Shipped);
    for (const std::string &Term : Terms) {
        SCOPED_TRACE(Term);
        Start(Term);
        ASSERT_TRUE(Scene.WaitForDialog()) << Scene.Session().Capture();
        EXPECT_EQ(Scene.Session().Capture().find("$<"), std::string::npos)
            << Scene.Session().Capture();
        EXPECT_EQ(Cancel(), 0);
        EXPECT_EQ(Scene.Session().Capture().find("$<"), std::string::npos)
            << Scene.Session().Capture();
        EXPECT_NE(Scene.Modes().find("alternate=0 keypad=0 keypad-cursor=0"), std::string::npos)
            << Scene.Modes();
    }
}

TEST_F(TerminalEntries, ASecondScreenThatCannotBeLeftIsNeverEntered) {
    Start("teshcfg-test-smcup-only");
    ASSERT_TRUE(Scene.WaitForDialog()) << Scene.Session().Capture();
    EXPECT_NE(Scene.Modes().find("alternate=0"), std::string::npos) << Scene.Modes();
    EXPECT_EQ(Cancel(), 0);
    EXPECT_NE(Scene.Modes().find("alternate=0"), std::string::npos) << Scene.Modes();
    EXPECT_TRUE(Scene.Session().WaitForText("exit=0")) << Scene.Session().Capture();
}

// The bytes the editor sends, from the moment the dialog shows: overwrite mode's block (Ss 2)
// is followed by the terminal's own shape (Se) on the way out.
TEST_F(TerminalEntries, TheBlockCursorOfOverwriteModeEndsWithTheEditorEndedBySigterm) {
    if (!HasEntry("alacritty"))
        GTEST_SKIP() << "the system has no terminfo entry for alacritty";
    // The pane's shell, inside tmux, pipes what its pane is sent into .sent (tmux runs the
    // command in its own folder), then runs the editor.
    Scene.Start("DOOR.CFG", {.Term = "alacritty"},
                "sh -c 'tmux pipe-pane -O \"cat >\\\"$PWD/.sent\\\"\" && exec \"$0\" \"$@\"'");
    ASSERT_TRUE(Scene.WaitForDialog()) << Scene.Session().Capture();
    const pid_t Editor = Scene.EditorPid();
    ASSERT_GT(Editor, 0);
    Scene.Session().SendKeys({"IC"}); // Ins: overwrite mode
    WaitUntil([&] { return Scene.Read(".sent").find("\x1b[2 q") != std::string::npos; }, 5000);
    ::kill(Editor, SIGTERM);
    EXPECT_EQ(Scene.WaitForExitCode(), 128 + SIGTERM);
    ASSERT_TRUE(Scene.Session().WaitForText("exit=")) << Scene.Session().Capture();
    // The pipe's cat may write the last bytes after the pane shows the exit.
    const auto Ended = [&] {
        const std::string Bytes = Scene.Read(".sent");
        const std::size_t Block = Bytes.rfind("\x1b[2 q");
        return Block != std::string::npos && Bytes.find("\x1b[0 q", Block) != std::string::npos;
    };
    WaitUntil(Ended, 5000);
    const std::string Bytes = Scene.Read(".sent");
    const std::size_t Block = Bytes.rfind("\x1b[2 q");
    ASSERT_NE(Block, std::string::npos) << "no block cursor was sent";
    EXPECT_NE(Bytes.find("\x1b[0 q", Block), std::string::npos) << "the block cursor was not ended";
}

} // namespace
