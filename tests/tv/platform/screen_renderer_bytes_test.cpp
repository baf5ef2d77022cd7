// The bytes a pop-up costs on the wire: the renderer reaches the next row with a line feed and
// sets a blank's colours together with those of the glyph after it.

#include <gtest/gtest.h>

#include <string>

#include "tv/platform/screen_renderer.h"
#include "tv/screen.h"

namespace {

TTerminalCaps Xterm() {
    TTerminalCaps Caps;
    Caps.BackColorErase = Caps.EraseChars = Caps.Repeat = true;
    return Caps;
}

// Renders the screen once (the full first frame), then changes it with Paint and returns the
// bytes of the second render.
template <class F> std::string BytesOfChange(F Paint) {
    TScreen Screen;
    Screen.Resize({80, 25});
    for (int Y = 0; Y < 25; ++Y)
        for (int X = 0; X < 80; ++X)
            Screen.At(X, Y) = {' ', 0x70};
    TScreenRenderer Renderer(Xterm());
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

} // namespace
