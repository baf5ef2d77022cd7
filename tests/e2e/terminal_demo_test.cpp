// The framework's demo program in a real terminal (tmux): the dialog shows, keys and a click
// work, a resize centres the dialog again, and every way out gives the terminal back: the shell's
// screen, the terminal modes, the cursor, no mouse reporting.

#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <utility>
#include <vector>

#include "support/file_test_support.h"
#include "support/tmux_session.h"

namespace {

// The shell prints a marker, runs the demo, then tells whether the terminal modes are the same
// as before and how the demo ended; the pane then stays.
const std::string DemoCommand =
    std::string("ulimit -c 0; printf 'MARKER-BEFORE\\n'; a=$(stty -g); ") + TV_DEMO_BINARY +
    "; s=$?; [ \"$(stty -g)\" = \"$a\" ] && echo TTY-MODES-SAME; echo \"demo-exit=$s\"; "
    "exec sleep 600";

// Column (in characters, not bytes) and row of the first appearance of Text, or {-1, -1}.
std::pair<int, int> Find(const std::string &Screen, const std::string &Text) {
    const std::vector<std::string> lines = LinesOf(Screen);
    for (size_t y = 0; y < lines.size(); ++y)
        if (const size_t at = lines[y].find(Text); at != std::string::npos) {
            int column = 0;
            for (size_t i = 0; i < at; ++i)
                column += (static_cast<unsigned char>(lines[y][i]) & 0xC0) != 0x80;
            return {column, static_cast<int>(y)};
        }
    return {-1, -1};
}

void ExpectTerminalGivenBack(const TTmuxSession &Session, const std::string &Exit) {
    ASSERT_TRUE(Session.WaitForText(Exit)) << Session.Capture();
    const std::string screen = Session.Capture();
    EXPECT_NE(screen.find("MARKER-BEFORE"), std::string::npos) << screen;
    EXPECT_NE(screen.find("TTY-MODES-SAME"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Terminal Demo"), std::string::npos) << screen;
    EXPECT_EQ(Session.Format("#{alternate_on}#{mouse_any_flag}#{mouse_sgr_flag}#{cursor_flag}"),
              "0001");
}

TEST(TerminalDemo, ShowsTheDialogTakesKeysAndAClickAndGivesTheTerminalBack) {
    TTmuxSession session(DemoCommand);
    ASSERT_TRUE(session.WaitForText("Terminal Demo")) << session.Capture();
    std::string screen = session.Capture();
    EXPECT_NE(screen.find("Press a button, or type its letter."), std::string::npos);
    EXPECT_NE(screen.find("\u2554\u2550"), std::string::npos) << "double frame in UTF-8";
    EXPECT_EQ(Find(screen, "\u2554").first, (80 - 42) / 2) << screen;
    EXPECT_EQ(session.Format("#{alternate_on}#{mouse_any_flag}#{mouse_sgr_flag}"), "111");

    session.SendKeys({"M-m"}); // Alt+M arrives as Esc and "m"
    ASSERT_TRUE(session.WaitForText("Hello from the terminal demo.")) << session.Capture();
    EXPECT_NE(session.Capture().find(" Error "), std::string::npos);
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForTextGone("Hello from the terminal demo.")) << session.Capture();

    session.SendKeys({"m"});
    ASSERT_TRUE(session.WaitForText("Hello from the terminal demo."));
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitForTextGone("Hello from the terminal demo.")) << session.Capture();

    const auto [x, y] = Find(session.Capture(), "Cancel");
    ASSERT_GE(x, 0);
    session.Click(x + 1, y);
    ExpectTerminalGivenBack(session, "demo-exit=0");
    EXPECT_NE(session.Capture().find("demo ended with Cancel"), std::string::npos);
}

TEST(TerminalDemo, AResizeCentresTheDialogAgain) {
    TTmuxSession session(DemoCommand);
    ASSERT_TRUE(session.WaitForText("Terminal Demo")) << session.Capture();
    session.Resize(100, 30);
    ASSERT_TRUE(session.WaitForText(std::string(29, ' ') + "\u2551")) << session.Capture();
    std::string screen = session.Capture();
    EXPECT_EQ(Find(screen, "\u2554").first, (100 - 42) / 2) << screen;
    EXPECT_EQ(LinesOf(screen).size(), 30u);
    EXPECT_EQ(Find(screen, "\u2554").second, 1 + (28 - 11) / 2) << screen;

    session.Resize(60, 15);
    ASSERT_TRUE(session.WaitForText(std::string(9, ' ') + "\u2551")) << session.Capture();
    EXPECT_EQ(Find(session.Capture(), "\u2554").first, (60 - 42) / 2);
    session.SendKeys({"o"});                         // the OK button's hot key
    ExpectTerminalGivenBack(session, "demo-exit=0"); // also after resizes of the second screen
    EXPECT_NE(session.Capture().find("demo ended with OK"), std::string::npos);
}

TEST(TerminalDemo, SignalsThatEndItOrACrashGiveTheTerminalBack) {
    // The shell reports a program killed by a signal as 128 + the signal, as it does for the
    // exit code 128 + the signal that the program gives itself after SIGTERM, SIGHUP, SIGINT.
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGSEGV, SIGABRT}) {
        SCOPED_TRACE(sig);
        TTmuxSession session(DemoCommand);
        ASSERT_TRUE(session.WaitForText("Terminal Demo")) << session.Capture();
        const pid_t demo = session.ChildPid();
        ASSERT_GT(demo, 0);
        ASSERT_EQ(kill(demo, sig), 0);
        ExpectTerminalGivenBack(session, "demo-exit=" + std::to_string(128 + sig));
    }
}

TEST(TerminalDemo, StopsGiveTheTerminalBackAndFgBringsItBack) {
    // Ctrl-Z, and the stops of the terminal's job control (sent here by kill): each gives the
    // terminal back before it stops. Continued in the background ("bg"), it stops again at
    // once, without taking the terminal; "fg" brings it back.
    const std::vector<std::pair<std::string, int>> Stops = {
        {"C-z", 0}, {"", SIGTTIN}, {"", SIGTTOU}};
    for (const auto &[Key, Signal] : Stops) {
        SCOPED_TRACE(Key + std::to_string(Signal));
        TTmuxSession session("exec bash --norc --noprofile -i");
        ASSERT_TRUE(session.WaitForText("bash")) << session.Capture();
        session.SendText(std::string("printf 'MARKER-BEFORE\\n'; ") + TV_DEMO_BINARY);
        session.SendKeys({"Enter"});
        ASSERT_TRUE(session.WaitForText("Terminal Demo")) << session.Capture();

        if (Signal == 0) {
            session.SendKeys({Key});
        } else {
            const pid_t demo = session.ChildPid();
            ASSERT_GT(demo, 0);
            ASSERT_EQ(kill(demo, Signal), 0);
        }
        ASSERT_TRUE(session.WaitForText("Stopped")) << session.Capture();
        EXPECT_NE(session.Capture().find("MARKER-BEFORE"), std::string::npos);
        EXPECT_EQ(session.Format("#{alternate_on}#{mouse_any_flag}#{cursor_flag}"), "001");

        // bash tells of a stop at its next prompt.
        session.SendText("clear; bg; sleep 0.5; jobs");
        session.SendKeys({"Enter"});
        ASSERT_TRUE(session.WaitForText("Stopped")) << session.Capture();
        EXPECT_EQ(session.Format("#{alternate_on}#{mouse_any_flag}#{cursor_flag}"), "001");

        session.SendText("fg");
        session.SendKeys({"Enter"});
        ASSERT_TRUE(session.WaitForText("Press a button")) << session.Capture();
        EXPECT_EQ(session.Format("#{alternate_on}#{mouse_any_flag}"), "11");
        session.SendKeys({"m"}); // it takes keys again
        ASSERT_TRUE(session.WaitForText("Hello from the terminal demo.")) << session.Capture();
        session.SendKeys({"Enter", "c"});
        ASSERT_TRUE(session.WaitForText("demo ended with Cancel")) << session.Capture();
        EXPECT_EQ(session.Format("#{alternate_on}#{mouse_any_flag}#{cursor_flag}"), "001");
    }
}

} // namespace
