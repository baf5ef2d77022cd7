// What the editor sends to take a terminal and to give it back, per terminal type, from the
// terminfo database: the keypad's transmit mode (smkx/rmkx) where the entry has both, xterm's
// Alt-sends-Esc mode 1036 saved, set and restored, and the colours the screen may use. A terminal
// that cannot address its cursor the ANSI way is refused; an unknown TERM is taken for ANSI.

#include "tv/platform/terminal_setup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "support/private_terminfo.h"

namespace {

TTerminalSetup SetupOf(const char *Term, TTerminalEnvironment Env = {}) {
    Env.Term = Term;
    return ReadTerminalSetup(TTerminfo(Term, STDOUT_FILENO), Env);
}

struct TModeCase {
    const char *Term;
    std::string Enter;
    std::string Leave;
};

// The whole of both strings: second screen, margins, paste, mouse, keypad, Alt; then back.
const std::vector<TModeCase> ModeCases = {
    {"xterm",
     "\x1b[?1049h\x1b[22;0;0t\x1b[?7l\x1b[?2004h\x1b[?1002h\x1b[?1006h\x1b[?1h\x1b="
     "\x1b[?1036s\x1b[?1036h",
     "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1036r\x1b[?1l\x1b>\x1b[m\x1b[?12l\x1b[?25h"
     "\x1b[?7h\x1b[H\x1b[2J\x1b[?1049l\x1b[23;0;0t"},
    {"xterm-256color",
     "\x1b[?1049h\x1b[22;0;0t\x1b[?7l\x1b[?2004h\x1b[?1002h\x1b[?1006h\x1b[?1h\x1b="
     "\x1b[?1036s\x1b[?1036h",
     "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1036r\x1b[?1l\x1b>\x1b[m\x1b[?12l\x1b[?25h"
     "\x1b[?7h\x1b[H\x1b[2J\x1b[?1049l\x1b[23;0;0t"},
    {"st-256color",
     "\x1b[?1049h\x1b[?2004h\x1b[?1002h\x1b[?1006h\x1b[?1h\x1b=\x1b[?1036s\x1b[?1036h",
     "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1036r\x1b[?1l\x1b>\x1b[m\x1b[?25h\x1b[H\x1b[2J"
     "\x1b[?1049l"},
    // rxvt's keypad mode leaves its cursor keys alone.
    {"rxvt-unicode-256color",
     "\x1b[?1049h\x1b[?7l\x1b[?2004h\x1b[?1002h\x1b[?1006h\x1b=\x1b[?1036s\x1b[?1036h",
     "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1036r\x1b>\x1b[m\x1b[?12l\x1b[?25h\x1b[?7h\x1b[H"
     "\x1b[2J\x1b[r\x1b[?1049l"},
    {"screen", "\x1b[?1049h\x1b[?2004h\x1b[?1002h\x1b[?1006h\x1b[?1h\x1b=\x1b[?1036s\x1b[?1036h",
     "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1036r\x1b[?1l\x1b>\x1b[m\x1b[34h\x1b[?25h\x1b[H"
     "\x1b[2J\x1b[?1049l"},
    {"tmux-256color",
     "\x1b[?1049h\x1b[?2004h\x1b[?1002h\x1b[?1006h\x1b[?1h\x1b=\x1b[?1036s\x1b[?1036h",
     "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1036r\x1b[?1l\x1b>\x1b[m\x1b[34h\x1b[?25h\x1b[H"
     "\x1b[2J\x1b[?1049l"},
    // The console has no keypad modes in its entry, and no second screen.
    {"linux", "\x1b[?7l\x1b[?2004h\x1b[?1002h\x1b[?1006h\x1b[?1036s\x1b[?1036h",
     "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1036r\x1b[m\x1b[?25h\x1b[?0c\x1b[?7h\x1b[H"
     "\x1b[2J"},
    {"vt100", "\x1b[?7l\x1b[?2004h\x1b[?1h\x1b=\x1b[?1036s\x1b[?1036h",
     "\x1b[?2004l\x1b[?1036r\x1b[?1l\x1b>\x1b[m\x1b[?7h\x1b[H\x1b[2J"},
    // rmkx without smkx: no keypad mode is ended that was never begun.
    {"bq300-pc", "\x1b[?7l\x1b[?1l\x1b(B\x1b[?7l\x1b[?2004h\x1b[?1036s\x1b[?1036h",
     "\x1b[?2004l\x1b[?1036r\x1b[m\x1b[?25h\x1b[?7h\x1b[H\x1b[2J\x1b[?7h"},
};

TEST(TerminalSetup, KeypadAndAltModesAreTakenAndGivenBackPerTerminal) {
    for (const TModeCase &Case : ModeCases) {
        SCOPED_TRACE(Case.Term);
        const TTerminalSetup Setup = SetupOf(Case.Term);
        EXPECT_EQ(testing::PrintToString(Setup.Enter), testing::PrintToString(Case.Enter));
        EXPECT_EQ(testing::PrintToString(Setup.Leave), testing::PrintToString(Case.Leave));
    }
}

// Entries no system ships, compiled for the test: strings longer than usual, delays written for
// old terminals, one of a pair of modes without the other, direct colour without the RGB flag.
constexpr std::string_view TestEntries =
    "teshcfg-test-base|the ANSI terminal the entries below change,\n"
    "\tam, xenl, colors#8, pairs#64, cup=\\E[%i%p1%d;%p2%dH, cnorm=\\E[?25h, civis=\\E[?25l,\n"
    "\tsmcup=\\E[?1049h, rmcup=\\E[?1049l, smkx=\\E[?1h\\E=, rmkx=\\E[?1l\\E>,\n"
    "\tSs=\\E[%p1%d q, Se=\\E[0 q,\n"
    "teshcfg-test-padding|delays in every string the editor sends,\n"
    "\tsmcup=\\E[?1049h$<156>, rmcup=\\E[?1049l$<10/>, smkx=\\E[?1h$<5*>\\E=,\n"
    "\trmkx=\\E[?1l\\E>$<2.5*/>, cnorm=\\E[?25h$<1>, Se=\\E[0 q$<3>, use=teshcfg-test-base,\n"
    "teshcfg-test-smcup-only|a second screen that cannot be left, rmcup@, use=teshcfg-test-base,\n"
    "teshcfg-test-rmcup-only|a second screen that is never entered, smcup@, "
    "use=teshcfg-test-base,\n"
    "teshcfg-test-direct|direct colour without the RGB flag, colors#0x1000000, "
    "use=teshcfg-test-base,\n";

class TestEntriesSetup : public testing::Test {
protected:
    static void SetUpTestSuite() { Entries.emplace(TestEntries); }
    static void TearDownTestSuite() { Entries.reset(); }
    void SetUp() override {
        if (!Entries->Ready())
            GTEST_SKIP() << Entries->Error();
    }
    static inline std::optional<TPrivateTerminfo> Entries;
};

TEST_F(TestEntriesSetup, DelaysAreLeftOutAndAModeIsTakenOnlyWhereItCanBeGivenBack) {
    const TTerminfoScope Scope(Entries->Folder());
    const std::string Tail = "\x1b[?2004h\x1b[?1h\x1b=\x1b[?1036s\x1b[?1036h";
    const std::string Back = "\x1b[?2004l\x1b[?1036r\x1b[?1l\x1b>\x1b[m\x1b[?25h\x1b[H\x1b[2J";
    for (const TModeCase &Case : std::vector<TModeCase>{
             {"teshcfg-test-base", "\x1b[?1049h" + Tail, Back + "\x1b[?1049l"},
             {"teshcfg-test-padding", "\x1b[?1049h" + Tail, Back + "\x1b[?1049l"},
             {"teshcfg-test-smcup-only", Tail, Back},
             {"teshcfg-test-rmcup-only", Tail, Back},
         }) {
        SCOPED_TRACE(Case.Term);
        const TTerminalSetup Setup = SetupOf(Case.Term);
        EXPECT_EQ(testing::PrintToString(Setup.Enter), testing::PrintToString(Case.Enter));
        EXPECT_EQ(testing::PrintToString(Setup.Leave), testing::PrintToString(Case.Leave));
        EXPECT_EQ(Setup.Caps.NormalCursor, "\x1b[0 q");
        EXPECT_EQ(Setup.Caps.ShowCursor, "\x1b[?25h");
    }
}

TEST_F(TestEntriesSetup, AnEntryOfSixteenMillionColoursIsOneOfDirectColour) {
    const TTerminfoScope Scope(Entries->Folder());
    const TTerminalSetup Setup = SetupOf("teshcfg-test-direct");
    EXPECT_EQ(Setup.Caps.Colors, 1 << 24);
    EXPECT_TRUE(Setup.Caps.DirectColor);
}

// Overwrite mode's block cursor is a steady block (Ss 2); the terminal's own shape comes back
// with Se.
TEST(TerminalSetup, TheBlockCursorIsASteadyBlock) {
    for (const char *Term : {"alacritty", "xterm-256color", "tmux-256color"}) {
        SCOPED_TRACE(Term);
        EXPECT_EQ(SetupOf(Term).Caps.BlockCursor, "\x1b[2 q");
    }
    EXPECT_EQ(SetupOf("alacritty").Caps.NormalCursor, "\x1b[0 q");
    EXPECT_EQ(SetupOf("vt100").Caps.BlockCursor, ""); // no shapes at all
}

TEST(TerminalSetup, WithoutAnEntryTheTerminalIsTakenForAnsiOfEightColours) {
    const TTerminalSetup Setup = SetupOf("teshcfg-no-such-terminal");
    EXPECT_EQ(Setup.Enter, "\x1b[?1049h\x1b[?2004h\x1b[?1036s\x1b[?1036h");
    EXPECT_EQ(Setup.Leave, "\x1b[?2004l\x1b[?1036r\x1b[m\x1b[?25h\x1b[H\x1b[2J\x1b[?1049l");
    EXPECT_EQ(Setup.Caps.Colors, 8);
    EXPECT_EQ(Setup.Mode, TColorMode::Color);
}

struct TColorCase {
    const char *Term;
    int Colors;
    bool Direct;
    TColorMode Mode;
};

TEST(TerminalSetup, ColoursFollowTheEntry) {
    for (const TColorCase &Case : std::vector<TColorCase>{
             {"xterm", 8, false, TColorMode::Color},
             {"xterm-256color", 256, false, TColorMode::Color},
             {"xterm-direct", 1 << 24, true, TColorMode::Color},
             {"xterm-kitty", 256, true, TColorMode::Color}, // its entry says Tc
             {"vt100", -1, false, TColorMode::Monochrome},
         }) {
        SCOPED_TRACE(Case.Term);
        const TTerminalSetup Setup = SetupOf(Case.Term);
        EXPECT_EQ(Setup.Caps.Colors, Case.Colors);
        EXPECT_EQ(Setup.Caps.DirectColor, Case.Direct);
        EXPECT_EQ(Setup.Mode, Case.Mode);
        EXPECT_EQ(Setup.Caps.Monochrome, Case.Mode == TColorMode::Monochrome);
    }
    TTerminalEnvironment NoColor;
    NoColor.NoColor = true;
    EXPECT_EQ(SetupOf("xterm-256color", NoColor).Mode, TColorMode::Monochrome);
}

// What the renderer may send besides text and moves follows the entry: erasing in the
// background (bce), ECH, REP, ICH and DCH.
TEST(TerminalSetup, TheOutputsShortcutsFollowTheEntry) {
    struct TCase {
        const char *Term;
        bool Bce, Erase, Repeat, Insert, Delete;
    };
    for (const TCase &Case : std::vector<TCase>{
             {"xterm-256color", true, true, true, true, true},
             {"tmux-256color", false, false, false, true, true},
             {"linux", true, true, false, true, true},
             {"vt100", false, false, false, false, false},
         }) {
        SCOPED_TRACE(Case.Term);
        const TTerminalCaps Caps = SetupOf(Case.Term).Caps;
        EXPECT_EQ(Caps.BackColorErase, Case.Bce);
        EXPECT_EQ(Caps.EraseChars, Case.Erase);
        EXPECT_EQ(Caps.Repeat, Case.Repeat);
        EXPECT_EQ(Caps.InsertChars, Case.Insert);
        EXPECT_EQ(Caps.DeleteChars, Case.Delete);
    }
}

TEST(TerminalSetup, ATerminalThatCannotAddressItsCursorTheAnsiWayIsRefused) {
    struct TRefusal {
        const char *Term;
        const char *Lack;
    };
    for (const TRefusal &Case : std::vector<TRefusal>{
             {"dumb", "its terminfo entry has no cursor addressing (cup)"},
             {"vt52", "its cursor addressing (terminfo cup) is not the ANSI one"},
         }) {
        SCOPED_TRACE(Case.Term);
        try {
            SetupOf(Case.Term);
            ADD_FAILURE() << "not refused";
        } catch (const TUnfitTerminal &Unfit) {
            EXPECT_EQ(Unfit.Term(), Case.Term);
            EXPECT_EQ(Unfit.Lack(), Case.Lack);
        }
    }
    // Padding after the ANSI form (vt100's $<5>) is no other form.
    EXPECT_NO_THROW(SetupOf("vt100"));
}

} // namespace
