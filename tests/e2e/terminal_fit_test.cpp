// The editor on the terminals sysops have: wide screens, small screens, pasted text, and a
// cursor that screen readers can follow. The real binary in tmux.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e/editor_command.h"
#include "support/file_test_support.h"
#include "support/tmux_session.h"

namespace {

// The screen as rows of cells, one UTF-8 character each (the editor draws no wide glyphs).
std::vector<std::vector<std::string>> Cells(const std::string &Screen) {
    std::vector<std::vector<std::string>> Rows(1);
    for (size_t i = 0; i < Screen.size();) {
        if (Screen[i] == '\n') {
            Rows.emplace_back();
            ++i;
            continue;
        }
        size_t n = 1;
        while (i + n < Screen.size() && (static_cast<unsigned char>(Screen[i + n]) & 0xC0) == 0x80)
            ++n;
        Rows.back().push_back(Screen.substr(i, n));
        i += n;
    }
    return Rows;
}

std::string CellAt(const std::string &Screen, int X, int Y) {
    const auto Rows = Cells(Screen);
    if (Y < 0 || Y >= static_cast<int>(Rows.size()) || X < 0 ||
        X >= static_cast<int>(Rows[static_cast<size_t>(Y)].size()))
        return " "; // trimmed blanks
    return Rows[static_cast<size_t>(Y)][static_cast<size_t>(X)];
}

// The column and row where Text starts on the screen, or (-1, -1).
std::pair<int, int> Find(const std::string &Screen, std::string_view Text) {
    const auto Rows = Cells(Screen);
    for (size_t y = 0; y < Rows.size(); ++y) {
        std::string Row;
        std::vector<int> Column; // the cell of each byte
        for (size_t x = 0; x < Rows[y].size(); ++x)
            for (char c : Rows[y][x]) {
                Row += c;
                Column.push_back(static_cast<int>(x));
            }
        if (const auto At = Row.find(Text); At != std::string::npos)
            return {Column[At], static_cast<int>(y)};
    }
    return {-1, -1};
}

class TerminalFit : public testing::Test {
protected:
    // After the editor, the shell prints its exit code and runs After.
    void Start(TTmuxOptions Options = {}, const std::string &After = "sleep 30") {
        Session =
            std::make_unique<TTmuxSession>(EditorCommand(Dir.Path(), "DOOR.CFG", After), Options);
        ASSERT_TRUE(Session->WaitForText("The name of your BBS")) << Session->Capture();
    }
    TTmuxSession &S() { return *Session; }
    // Waits until the screen settles after a key (the editor draws in one write).
    std::string Settled() {
        const auto Screen = S().CaptureSettled();
        return Screen ? *Screen : S().Capture();
    }
    std::pair<int, int> CursorCell() {
        const std::string At = S().Format("#{cursor_x},#{cursor_y}");
        return {std::stoi(At), std::stoi(At.substr(At.find(',') + 1))};
    }
    // The character under the terminal's cursor.
    std::string UnderCursor(const std::string &Screen) {
        const auto [X, Y] = CursorCell();
        return CellAt(Screen, X, Y);
    }
    void Paste(std::string_view Text) {
        Tmux({"set-buffer", "--", std::string(Text)});
        Tmux({"paste-buffer", "-p", "-t", "t"});
    }
    void Tmux(std::vector<std::string> Args) {
        std::vector<std::string> All = {"tmux", "-S", S().Socket(), "-f", "/dev/null"};
        All.insert(All.end(), Args.begin(), Args.end());
        std::string Line;
        for (const auto &A : All)
            Line += "'" + A + "' ";
        ASSERT_EQ(std::system((Line + ">/dev/null 2>&1").c_str()), 0) << Line;
    }

    TTempDir Dir;
    std::unique_ptr<TTmuxSession> Session;
};

TEST_F(TerminalFit, WideScreensRunTheBannerBandsUnbroken) {
    constexpr std::string_view Text = " Tesh Door Cfg ";
    for (int Width : {81, 100, 132, 200}) {
        SCOPED_TRACE(Width);
        Start({.Width = Width, .Height = 40});
        const auto Rows = Cells(S().Capture());
        // Above and below the dialog (23 rows centred in 38) every desktop row shows the text
        // shifted by its row: the cell in column j shows what the cell in column j - 15 shows.
        for (int Y : {1, 2, 7, 31, 38}) {
            const auto &Row = Rows[static_cast<size_t>(Y)];
            for (int X = 0; X < Width; ++X) {
                const std::string Want(1, Text[static_cast<size_t>(Y - 1 + X) % Text.size()]);
                const std::string Got = X < static_cast<int>(Row.size()) ? Row[X] : " ";
                ASSERT_EQ(Got, Want) << "column " << X << ", row " << Y;
            }
        }
        Session.reset();
    }
}

// The focus order with the text that shows each control: its label, or a button's title.
const std::vector<std::string_view> FocusOrder = {"BBS Name",
                                                  "Sysop's First Name",
                                                  "Sysop's Last Name",
                                                  "Path to drop file",
                                                  "Dropfile Type",
                                                  "Quiet locally?",
                                                  "Locked baud rate?",
                                                  "Maximum time",
                                                  "Inactivity timeout",
                                                  "Override IRQ/Port Address?",
                                                  "Override IRQ #",
                                                  "Override Port Address",
                                                  "Sysop Security:",
                                                  "Total Guesses:",
                                                  "Count Correct Guesses?",
                                                  "Save & Exit",
                                                  "Cancel & Exit"};

struct TSize {
    int Width, Height;
};

class SmallTerminal : public TerminalFit, public testing::WithParamInterface<TSize> {};

TEST_P(SmallTerminal, TheFocusedControlsLabelIsAlwaysInSightAndClicksLandOnWhatIsShown) {
    const int Width = GetParam().Width, Height = GetParam().Height;
    Start({.Width = Width, .Height = Height});
    auto ExpectShown = [&](size_t Index) {
        const std::string Screen = Settled();
        const auto [X, Y] = Find(Screen, FocusOrder[Index]);
        EXPECT_GE(Y, 1) << FocusOrder[Index] << "\n" << Screen;
        EXPECT_LT(Y, Height - 1) << FocusOrder[Index] << "\n" << Screen;
        // The cursor is on the focused control's row (a button's title row), where the cell it
        // goes to shows: at 40 columns a Yes/No choice's "No" does not, beside its label.
        if (Width >= 60 || !FocusOrder[Index].ends_with('?')) {
            EXPECT_EQ(CursorCell().second, Y) << FocusOrder[Index] << "\n" << Screen;
        }
    };
    ExpectShown(0);
    for (size_t i = 1; i < FocusOrder.size(); ++i) {
        S().SendKeys({"Tab"});
        ExpectShown(i);
    }
    for (size_t i = FocusOrder.size() - 1; i-- > 0;) {
        S().SendKeys({"BTab"});
        ExpectShown(i);
    }
    // A click on a field that shows focuses it.
    const auto [X, Y] = Find(Settled(), "Path to drop file");
    ASSERT_GE(Y, 0);
    S().Click(X + 28, Y); // into the line, which starts 27 columns after the label's text
    ASSERT_TRUE(S().WaitForText("The path to the drop file")) << S().Capture();
    EXPECT_EQ(CursorCell().second, Y);

    // From "Cancel & Exit", which moves a small dialog farthest, a click on the "No" that shows
    // of the last Yes/No choice chooses it, though the dialog then moves to show the choice.
    S().SendKeys({"BTab", "BTab", "BTab", "BTab"});
    ASSERT_TRUE(S().WaitForTextGone("The path to the drop file")) << S().Capture();
    const std::string Before = Settled();
    const auto [NoX, NoY] = Find(Before, "( ) No"); // the only choice that is Yes
    ASSERT_GE(NoY, 0) << Before;
    S().Click(NoX + 1, NoY);
    Settled();
    S().SendKeys({"M-s"});
    ASSERT_TRUE(S().WaitForText("exit=0")) << S().Capture();
    const std::string Saved = ReadFileBytes(Dir.Path() + "/DOOR.CFG");
    ASSERT_GE(Saved.size(), 4u);
    const std::string Last = Saved.substr(Saved.rfind("\r\n", Saved.size() - 3) + 2);
    EXPECT_EQ(Last.substr(0, 3), "NO ") << Saved;
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallTerminal,
                         testing::Values(TSize{60, 18}, TSize{40, 12}, TSize{80, 24}),
                         [](const testing::TestParamInfo<TSize> &Info) {
                             return std::to_string(Info.param.Width) + "x" +
                                    std::to_string(Info.param.Height);
                         });

TEST_F(TerminalFit, EveryControlIsInSightAtEightyByTwentyFour) {
    Start({.Width = 80, .Height = 24});
    const std::string Screen = S().Capture();
    for (std::string_view Text : FocusOrder)
        EXPECT_NE(Find(Screen, Text).second, -1) << Text << "\n" << Screen;
}

TEST_F(TerminalFit, PastedTextIsTextNeverKeys) {
    Start();
    // Into a line: line breaks, Tab and Esc dropped; the focus stays; "S" is a letter.
    Paste("Ab\r\nc\td\x1bS");
    ASSERT_TRUE(S().WaitForText("AbcdS")) << S().Capture();
    std::string Screen = Settled();
    EXPECT_NE(Screen.find("The name of your BBS"), std::string::npos) << Screen;
    EXPECT_EQ(CursorCell(), (std::pair{37, 4})); // after the "S", in the line
    // A paste whose end never comes: its text goes in, and after a quiet second keys work.
    S().SendBytes("\x1b[200~Zed");
    ASSERT_TRUE(S().WaitForText("AbcdSZed")) << S().Capture();
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    S().SendKeys({"Tab"});
    ASSERT_TRUE(S().WaitForText("Type the sysop's first name.")) << S().Capture();
    // Onto a Yes/No choice: nothing is chosen, pressed or saved, and the focus stays.
    S().SendKeys({"Tab", "Tab", "Tab", "Tab"});
    ASSERT_TRUE(S().WaitForText("Echos door sounds")) << S().Capture();
    const std::string Choice = Settled();
    Paste("S\r\t y\x1bs");
    Screen = Settled();
    EXPECT_EQ(Screen, Choice);
    // Into a number line of three characters (1 to 255): the validator and the length hold.
    S().SendKeys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});
    ASSERT_TRUE(S().WaitForText("The number of guesses allowed")) << S().Capture();
    Paste("1x2\r5 6");
    S().SendKeys({"M-s"});
    ASSERT_TRUE(S().WaitForText("exit=0")) << S().Capture();
    const std::string Saved = ReadFileBytes(Dir.Path() + "/DOOR.CFG");
    EXPECT_EQ(Saved.substr(0, 8), "AbcdSZed");
    EXPECT_NE(Saved.find("\r\n125 "), std::string::npos) << Saved;
}

// Bracketed paste is off again after the editor, whether it ends normally or by a signal: a
// paste into the shell's next program arrives without the brackets.
TEST_F(TerminalFit, BracketedPasteIsOffAgainOnEveryWayOut) {
    for (bool BySignal : {false, true}) {
        SCOPED_TRACE(BySignal ? "SIGTERM" : "Save & Exit");
        Start({}, "exec cat -v");
        if (BySignal)
            kill(S().ChildPid(), SIGTERM);
        else
            S().SendKeys({"M-s"});
        ASSERT_TRUE(S().WaitForText(BySignal ? "exit=143" : "exit=0")) << S().Capture();
        Paste("pasted");
        ASSERT_TRUE(S().WaitForText("pasted")) << S().Capture();
        EXPECT_EQ(S().Capture().find("200~"), std::string::npos) << S().Capture();
        Session.reset();
    }
}

TEST_F(TerminalFit, TheCursorIsOnTheFocusedControl) {
    Start();
    S().SendText("Night Owl");
    std::string Screen = Settled();
    EXPECT_EQ(CursorCell(), (std::pair{41, 4}));       // after the text of "BBS Name"
    S().SendKeys({"Tab", "Tab", "Tab", "Tab", "Tab"}); // "Quiet locally?": No is chosen
    ASSERT_TRUE(S().WaitForText("Echos door sounds")) << S().Capture();
    Screen = Settled();
    EXPECT_EQ(UnderCursor(Screen), "\u2022") << Screen;
    EXPECT_EQ(CursorCell().first, Find(Screen, "(\u2022) No").first + 1);
    S().SendKeys({"BTab", "Down"}); // the drop-file list, its second entry highlighted
    ASSERT_TRUE(S().WaitForText("CALLINFO.BBS")) << S().Capture();
    Screen = Settled();
    EXPECT_EQ(CursorCell(), Find(Screen, "AUNTIE.SYS")) << Screen;
    S().SendKeys({"Escape"});
    ASSERT_TRUE(S().WaitForTextGone("CALLINFO.BBS")) << S().Capture();
    for (int i = 0; i < 11; ++i) // from "Dropfile Type" to "Save & Exit"
        S().SendKeys({"Tab"});
    for (std::string_view Button : {"Save & Exit", "Cancel & Exit"}) {
        ASSERT_TRUE(S().WaitForTextGone("Should correct guesses")) << S().Capture();
        Screen = Settled();
        EXPECT_EQ(CursorCell(), Find(Screen, Button)) << Button << "\n" << Screen;
        EXPECT_EQ(S().Format("#{cursor_flag}"), "0"); // hidden on a button, as before
        S().SendKeys({"Tab"});
    }
    // The error box of a value out of range: at its button.
    S().SendKeys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});
    ASSERT_TRUE(S().WaitForText("The max # of minutes")) << S().Capture();
    S().SendText("1");
    S().SendKeys({"Tab"});
    ASSERT_TRUE(S().WaitForText("Error")) << S().Capture();
    Screen = Settled();
    EXPECT_EQ(CursorCell(), Find(Screen, "OK")) << Screen;
}

TEST_F(TerminalFit, TheScrollBarsThumbStandsOutInTheCLocale) {
    Start({.Env = {{"LANG", "C"}}});
    S().SendKeys({"Tab", "Tab", "Tab", "Tab", "Down"});
    ASSERT_TRUE(S().WaitForText("CALLINFO.BBS")) << S().Capture();
    const auto Rows = Cells(Settled());
    // The bar: an up arrow "^" with the track down to a "v".
    int Found = 0;
    for (size_t y = 0; y + 2 < Rows.size(); ++y)
        for (size_t x = 0; x < Rows[y].size(); ++x) {
            if (Rows[y][x] != "^" || x >= Rows[y + 1].size() || Rows[y + 1][x] == " ")
                continue;
            std::string Track;
            for (size_t t = y + 1; t < Rows.size() && x < Rows[t].size() && Rows[t][x] != "v"; ++t)
                Track += Rows[t][x];
            if (Track.size() < 3)
                continue;
            ++Found;
            EXPECT_EQ(Track.find('#'), Track.rfind('#')) << Track; // one thumb
            EXPECT_NE(Track.find('#'), std::string::npos) << Track;
            EXPECT_EQ(Track.find_first_not_of(":#"), std::string::npos) << Track;
        }
    EXPECT_EQ(Found, 1);
}

} // namespace
