// A terminal that reports a huge size (a hostile pty may report up to 65535 x 65535): the editor
// draws as on a screen of 1000 x 1000, in its top left corner, and never writes a cell beyond it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "support/run_binary.h"

namespace {

// Where the cursor moves and the glyphs land, for the sequences the editor sends: absolute and
// relative moves, CR, LF and backspace; every other sequence leaves the cursor where it is.
struct TCursorTrace {
    int X = 0, Y = 0;
    int MaxX = 0, MaxY = 0;       // of every glyph written, from 0
    int TitleX = -1, TitleY = -1; // where Title was written
    std::string_view Title;

    void Play(std::string_view Bytes) {
        for (size_t I = 0; I < Bytes.size();) {
            const unsigned char B = static_cast<unsigned char>(Bytes[I]);
            if (B == 0x1B && I + 1 < Bytes.size() && Bytes[I + 1] == '[') {
                size_t J = I + 2;
                std::string Params;
                while (J < Bytes.size() && static_cast<unsigned char>(Bytes[J]) < 0x40)
                    Params += Bytes[J++];
                if (J < Bytes.size())
                    Csi(Params, Bytes[J]);
                I = J + 1;
            } else if (B == 0x1B) {
                I += 2; // an ESC sequence of two bytes (the keypad's, the charset's)
            } else if (B == '\r') {
                X = 0, ++I;
            } else if (B == '\n') {
                ++Y, ++I;
            } else if (B == '\b') {
                X = std::max(0, X - 1), ++I;
            } else if (B < 0x20) {
                ++I;
            } else {
                if (TitleX < 0 && Bytes.substr(I).starts_with(Title))
                    TitleX = X, TitleY = Y;
                MaxX = std::max(MaxX, X);
                MaxY = std::max(MaxY, Y);
                ++X;
                ++I;
                while (I < Bytes.size() && (static_cast<unsigned char>(Bytes[I]) & 0xC0) == 0x80)
                    ++I;
            }
        }
    }

    void Csi(const std::string &Params, char Final) {
        if (!Params.empty() && (Params[0] == '?' || Params[0] == '>'))
            return;
        const size_t Semicolon = Params.find(';');
        const int First = Params.empty() || Semicolon == 0 ? 1 : std::stoi(Params);
        const int Second =
            Semicolon == std::string::npos ? 1 : std::stoi(Params.substr(Semicolon + 1));
        switch (Final) {
        case 'H':
            Y = First - 1, X = Second - 1;
            break;
        case 'd':
            Y = First - 1;
            break;
        case 'G':
            X = First - 1;
            break;
        case 'C':
            X += First;
            break;
        case 'D':
            X = std::max(0, X - First);
            break;
        case 'b':
            MaxX = std::max(MaxX, X + First - 1), X += First;
            break; // repeat
        default:
            break;
        }
    }
};

TEST(LargeScreen, ATerminalBeyondTheBoundIsDrawnAsOneOf1000By1000) {
    TTempDir Dir;
    // Shift-Tab from the first field reaches "Cancel & Exit", Enter presses it.
    const auto Run = RunTeshcfgInTerminal({"DOOR.CFG"}, Dir.Path(), false, "Tesh Door Config",
                                          "\x1b[Z\r", 5000, 3000);
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    TCursorTrace Trace;
    Trace.Title = "Tesh Door Config";
    Trace.Play(Run.Out);
    EXPECT_EQ(Trace.MaxX, 999);
    EXPECT_EQ(Trace.MaxY, 999);
    // The dialog is centred on the screen of 1000 x 1000.
    EXPECT_NEAR(Trace.TitleX, 500 - 8, 2);
    EXPECT_NEAR(Trace.TitleY, 500 - 13, 3);
}

} // namespace
