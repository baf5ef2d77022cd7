// The bytes a pop-up costs on the wire: the renderer reaches the next row with a line feed and
// other rows by relative moves, sets a blank's colours together with those of the glyph after it,
// changes only the colour that differs, and draws the cells of the colours already set first
// where that is shorter.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tv/platform/screen_renderer.h"
#include "tv/screen.h"

namespace {

TTerminalCaps Xterm(int Colors = 16) {
    TTerminalCaps Caps;
    Caps.BackColorErase = Caps.EraseChars = Caps.Repeat = true;
    Caps.Colors = Colors;
    return Caps;
}

// Renders the screen once (the full first frame), then changes it with Paint and returns the
// bytes of the second render.
template <class F> std::string BytesOfChange(F Paint, TTerminalCaps Caps = Xterm()) {
    TScreen Screen;
    Screen.Resize({80, 25});
    for (int Y = 0; Y < 25; ++Y)
        for (int X = 0; X < 80; ++X)
            Screen.At(X, Y) = {' ', 0x70};
    TScreenRenderer Renderer(Caps);
    std::string Out;
    Renderer.Render(Screen, Out);
    Out.clear();
    Paint(Screen);
    Renderer.Render(Screen, Out);
    return Out;
}

TEST(ScreenRendererBytes, TheNextRowOfABoxIsReachedWithALineFeedAndAStepBack) {
    const std::string Out = BytesOfChange([](TScreen &S) {
        for (int Y = 10; Y < 12; ++Y)
            for (int X = 30; X < 34; ++X)
                S.At(X, Y) = {'x', 0x70};
    });
    EXPECT_EQ(Out, "\x1b[11;31H\x1b[30mxxxx\n\x1b[4Dxxxx");
}

TEST(ScreenRendererBytes, ABlankBeforeAGlyphTakesBothColoursInOneChange) {
    const std::string Out = BytesOfChange([](TScreen &S) {
        S.At(30, 10) = {' ', 0x2F};
        S.At(31, 10) = {'A', 0x2F};
    });
    EXPECT_EQ(Out, "\x1b[11;31H\x1b[97;42m A");
}

// A box's side, a scroll bar, or the cursor put back into a field: a cell a few rows up or down
// is reached by a line feed or CUU / CUD and a short move along the row, not a position.
TEST(ScreenRendererBytes, ACellAFewRowsAwayIsReachedByARelativeMove) {
    struct TCase {
        const char *What;
        std::function<void(TScreen &)> Paint;
        std::string Bytes;
    };
    const TCase Cases[] = {
        {"a column of glyphs: a line feed and a backspace",
         [](TScreen &S) {
             for (int Y = 10; Y < 13; ++Y)
                 S.At(40, Y) = {'|', 0x70};
         },
         "\x1b[11;41H\x1b[30m|\n\b|\n\b|"},
        {"two rows up, one column back",
         [](TScreen &S) {
             S.At(30, 10) = {'x', 0x70};
             S.CursorPos = {30, 8}; // hidden, still moved there
         },
         "\x1b[11;31H\x1b[30mx\x1b[2A\b"},
        {"ten rows down, one column back",
         [](TScreen &S) {
             S.At(30, 10) = {'x', 0x70};
             S.CursorPos = {30, 20};
         },
         "\x1b[11;31H\x1b[30mx\x1b[10B\b"},
    };
    for (const TCase &Case : Cases)
        EXPECT_EQ(BytesOfChange(Case.Paint), Case.Bytes) << Case.What;
}

// A list row: text, blanks, then a changed cell (a scroll bar); repeating the blank leaves the
// cursor at that cell, where erasing would need a move over the blanks.
TEST(ScreenRendererBytes, BlanksBeforeAChangedCellAreRepeatedNotErased) {
    const std::string Out = BytesOfChange([](TScreen &S) {
        for (int X = 30; X < 50; ++X)
            S.At(X, 10) = {' ', 0x1F};
        S.At(30, 10).Char = 'A';
        S.At(50, 10) = {'#', 0x31};
    });
    EXPECT_EQ(Out, "\x1b[11;31H\x1b[97;44mA \x1b[18b\x1b[34;46m#");
}

// A Yes/No switch: the chosen item turns bright white on cyan, the other black, and the hint
// below is black on grey, the colours set already: the hint goes before the items, and the second
// item changes only its foreground. In rows the hint would take its background back (48;5;248).
TEST(ScreenRendererBytes, TheCellsOfTheColoursSetGoFirstWhereThatIsShorter) {
    const std::string Out = BytesOfChange(
        [](TScreen &S) {
            S.At(0, 0) = {'x', 0x70}; // black on grey is set
            for (int X = 30; X < 36; ++X)
                S.At(X, 10) = {static_cast<uint8_t>("(*) No"[X - 30]), 0x3F};
            for (int X = 36; X < 42; ++X)
                S.At(X, 10) = {static_cast<uint8_t>("( ) Ja"[X - 36]), 0x30};
            for (int X = 2; X < 8; ++X)
                S.At(X, 24) = {'h', 0x70};
            S.CursorPos = {31, 10};
            S.Cursor = TCursorShape::Underline;
        },
        Xterm(256));
    EXPECT_EQ(Out, "\x1b[30mx\x1b[25;3Hh\x1b[5b\x1b[11;31H\x1b[97;48;5;37m(*) No\x1b[30m( ) Ja"
                   "\x1b[11D\x1b[?25h");
}

} // namespace

// A hint that another replaces, much of it the same words moved along the row: the rest of the
// row is shifted (ICH, DCH) and only the words that differ are drawn. The blanks a shift brings
// in take the background set where the terminal fills with it (bce); elsewhere they are drawn.
TEST(ScreenRendererBytes, TextMovedAlongARowIsShiftedNotDrawnAgain) {
    struct TCase {
        const char *What;
        std::string_view Before, After;
        bool Bce;
        std::string Bytes;
    };
    const TCase Cases[] = {
        {"a word more at the start, two characters fewer at the end",
         "Echos door sounds on the sysop's computer",
         "Prevent any door sounds on the sysop computer", true,
         "\x1b[3G\x1b[6@\x1b[36C\x1b[2P\x1b[3GPrevent any"},
        {"a word fewer at the start", "Prevent any door sounds on the sysop computer",
         "Echos door sounds on the sysop computer", true, "\x1b[3G\x1b[6PEchos"},
        {"without bce the blanks that came in are drawn",
         "Prevent any door sounds on the sysop computer", "Echos door sounds on the sysop computer",
         false, "\x1b[3G\x1b[6PEchos\x1b[67C \x1b[5b"},
        {"a character fewer at the start", "Yes, the door", "No, the door", true,
         "\x1b[3G\x1b[PNo"},
        {"text that did not move is drawn", "The name of your BBS", "Type the sysop's first name.",
         true, "\x1b[4Gype the sysop's first name."},
    };
    for (const TCase &Case : Cases) {
        TTerminalCaps Caps = Xterm();
        Caps.InsertChars = Caps.DeleteChars = true;
        Caps.BackColorErase = Case.Bce;
        TScreen Screen;
        Screen.Resize({80, 25});
        auto Write = [&Screen](std::string_view Text) {
            for (int X = 0; X < 80; ++X) {
                const size_t I = static_cast<size_t>(X - 2);
                Screen.At(X, 24) = {
                    X >= 2 && I < Text.size() ? static_cast<uint8_t>(Text[I]) : uint8_t(' '), 0x70};
            }
        };
        TScreenRenderer Renderer(Caps);
        std::string Out;
        Write(Case.Before);
        Renderer.Render(Screen, Out);
        Out.clear();
        Write(Case.After);
        Renderer.Render(Screen, Out);
        EXPECT_EQ(Out, Case.Bytes) << Case.What;
    }
}
