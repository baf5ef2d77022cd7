// A configuration file whose values hold terminal control codes (ESC and CSI sequences, the
// 8-bit CSI byte 155, BEL, backspace, NUL, ENQ, shift-out, DEL, bytes 128 to 255), opened in a
// real terminal. The screen shows every byte as its code page 437 glyph, the terminal's state
// (title, window name, colours, cursor, modes) is exactly what it is for a harmless file of the
// same shape, and saving writes the bytes back unchanged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/reliability_support.h"
#include "support/case_name.h"

namespace {

// Each value tries another way to take the terminal over; none holds a ";" (it would end the
// value), except the drop-file line, which the loader reads without cutting comments.
const std::vector<std::string> HostileValues = {
    std::string("\x1b[31mRED\x1b[0m\x07\x08\x00Z\x80\x9d\xff\xe9", 21),
    "\x9b"
    "2J\x9b"
    "H\x1b"
    "c\x1b[6n\x05\x0e\x7f\x0f\x1b#8",
    "\x1bkEVIL\x1b\\\x1b[?1049l\x1b(0qq\x1b[?25l\x1b[?1000l",
    "C:\\DOOR.SYS;\x1b]2;EVIL\x07\x1b]0;EVIL\x07\\",
    "NO",
    "NO",
    "60",
    "3",
    "NO",
    "",
    "",
    "255",
    "5",
    "YES"};

// The same file with every control byte and every byte from 128 as "@": a harmless file that
// the editor lays out exactly alike.
std::vector<std::string> Harmless(std::vector<std::string> Values) {
    for (auto &Value : Values)
        for (char &C : Value)
            if (static_cast<unsigned char>(C) < 0x20 || static_cast<unsigned char>(C) >= 0x7F)
                C = '@';
    return Values;
}

// A capture without its trailing empty rows, the no-break space (byte 255) as tmux shows it.
std::string Normalised(std::string Screen) {
    for (auto At = Screen.find("\xC2\xA0"); At != std::string::npos; At = Screen.find("\xC2\xA0"))
        Screen.replace(At, 2, 1, ' ');
    while (!Screen.empty() && Screen.back() == '\n')
        Screen.pop_back();
    return Screen;
}

// The escape sequences of a capture with attributes, in order: the colours as drawn.
std::string Attributes(const std::string &Capture) {
    std::string Result;
    for (std::size_t At = Capture.find('\x1b'); At != std::string::npos;
         At = Capture.find('\x1b', At + 1)) {
        std::size_t End = At + 1;
        if (End < Capture.size() && Capture[End] == '[') {
            ++End;
            while (End < Capture.size() && (Capture[End] < '@' || Capture[End] > '~'))
                ++End;
        }
        Result += Capture.substr(At + 1, End - At) + " ";
    }
    return Result;
}

struct TRun {
    std::string State;   // terminal state while the dialog is open
    std::string Screen;  // the text
    std::string Colours; // the attribute sequences
    std::string After;   // the terminal's modes after the editor ended
    int Exit = -1;
    std::string Saved;
};

// Opens Values, reads the terminal, then saves with Alt-S.
TRun OpenAndSave(const std::vector<std::string> &Values, const TTmuxOptions &Options) {
    TEditorScene Scene;
    Scene.Write(DoorFileBytes(Values));
    Scene.Start("DOOR.CFG", Options);
    TRun Run;
    EXPECT_TRUE(Scene.WaitForDialog()) << Scene.Session().Capture();
    EXPECT_TRUE(Scene.Session().WaitForText("The name of your BBS"));
    Run.State = Scene.TerminalState();
    Run.Screen = Scene.Session().Capture();
    Run.Colours = Attributes(Scene.Session().Capture(true));
    Scene.Session().SendKeys({"M-s"});
    Run.Exit = Scene.WaitForExitCode();
    EXPECT_TRUE(Scene.TtyRestored());
    Run.After = Scene.Modes();
    Run.Saved = Scene.Read();
    return Run;
}

std::string FirstLines(const std::string &File, int Count) {
    std::size_t End = 0;
    for (int I = 0; I < Count && End != std::string::npos; ++I)
        End = File.find("\r\n", End) + 2;
    return File.substr(0, End);
}

class HostileValuesTest : public testing::TestWithParam<const char *> {};

TEST_P(HostileValuesTest, ShowAsGlyphsLeaveTheTerminalAloneAndSaveUnchanged) {
    TTmuxOptions Options;
    Options.Env = {{"LANG", GetParam()}};
    const bool Utf8 = std::string_view(GetParam()).find("UTF-8") != std::string_view::npos;
    const auto Clean = OpenAndSave(Harmless(HostileValues), Options);
    const auto Hostile = OpenAndSave(HostileValues, Options);

    // The terminal as the program set it: the same as for the harmless file, and the title and
    // window name untouched.
    EXPECT_EQ(Hostile.State, Clean.State);
    EXPECT_NE(Hostile.State.find("title=" + std::string(TEditorScene::PaneTitle) +
                                 " window=" + std::string(TEditorScene::WindowName)),
              std::string::npos)
        << Hostile.State;
    EXPECT_EQ(Hostile.Colours, Clean.Colours);

    // Every byte shows as its glyph where the harmless file shows "@".
    if (Utf8) {
        std::string Expected = Clean.Screen;
        const auto Shown = Harmless(HostileValues);
        for (int I = 0; I < 4; ++I) {
            const auto At = Expected.find(Shown[static_cast<std::size_t>(I)]);
            ASSERT_NE(At, std::string::npos) << Shown[static_cast<std::size_t>(I)];
            Expected.replace(At, Shown[static_cast<std::size_t>(I)].size(),
                             Glyphs(HostileValues[static_cast<std::size_t>(I)]));
        }
        EXPECT_EQ(Normalised(Hostile.Screen), Normalised(Expected));
    }

    // Saved: the three name lines byte for byte as they were; the terminal given back alike.
    EXPECT_EQ(Hostile.Exit, 0);
    EXPECT_EQ(FirstLines(Hostile.Saved, 3), FirstLines(DoorFileBytes(HostileValues), 3));
    EXPECT_EQ(Hostile.After, Clean.After);
    EXPECT_NE(Hostile.After.find("alternate=0"), std::string::npos) << Hostile.After;
}

INSTANTIATE_TEST_SUITE_P(Locales, HostileValuesTest, testing::Values("C.UTF-8", "C"), PrintedName);

} // namespace

namespace {

// The terminal description decides which shortcuts the driver takes (repeating a character,
// erasing a run, scroll regions); inside tmux every one of them must give the same screen.
TEST(TerminalTypes, EveryDescriptionGivesTheSameScreen) {
    std::string Reference;
    for (const char *Term : {"tmux-256color", "xterm-256color", "xterm", "screen-256color",
                             "screen", "vt100", "linux", "rxvt-unicode-256color"}) {
        SCOPED_TRACE(Term);
        TEditorScene Scene;
        Scene.Write(DoorFileBytes(Harmless(HostileValues)));
        TTmuxOptions Options;
        Options.Term = Term;
        Scene.Start("DOOR.CFG", Options);
        ASSERT_TRUE(Scene.WaitForDialog()) << Scene.Session().Capture();
        const std::string Screen = Normalised(Scene.Session().Capture());
        if (Reference.empty())
            Reference = Screen;
        EXPECT_EQ(Screen, Reference);
        Scene.Session().SendKeys({"BTab", "Enter"});
        EXPECT_EQ(Scene.WaitForExitCode(), 0);
        EXPECT_TRUE(Scene.TtyRestored());
    }
}

} // namespace
