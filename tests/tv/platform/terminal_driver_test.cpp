// What the terminal driver sends for a screen: the renderer's bytes played into a small ANSI
// terminal model must give every cell its glyph and colours, for terminals with and without
// background-colour erase, repeat, bright colours, 256 colours, RGB, colour at all and UTF-8; only
// changed cells go out; and no byte of a cell ever reaches the terminal as a control code.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "charset/cp437.h"
#include "tv/platform/screen_renderer.h"
#include "tv/platform/terminal_driver.h"

namespace {

// A colour given as RGB, in the model's colours beside the palette's entries 0 to 255.
constexpr int Rgb = 1 << 24;

// The part of an ANSI terminal (xterm, tmux) that the renderer uses.
class TTerminalModel {
public:
    struct TSgr {
        int Fg = -1, Bg = -1; // a palette entry, Rgb | the colour, or -1 for the default
        bool Bold = false, Reverse = false;
    };
    struct TCellShown {
        char32_t Glyph = U' ';
        TSgr Sgr;
    };

    TTerminalModel(int Width, int Height)
        : Width(Width), Height(Height), Cells(static_cast<size_t>(Width * Height)) {}

    void Play(std::string_view Bytes) {
        for (size_t i = 0; i < Bytes.size();) {
            const unsigned char b = static_cast<unsigned char>(Bytes[i]);
            if (b == 0x1B) {
                ASSERT_LT(i + 1, Bytes.size());
                ASSERT_EQ(Bytes[i + 1], '[') << "only CSI sequences are sent";
                size_t j = i + 2;
                std::string params;
                while (j < Bytes.size() && static_cast<unsigned char>(Bytes[j]) < 0x40)
                    params += Bytes[j++];
                ASSERT_LT(j, Bytes.size());
                Csi(params, Bytes[j]);
                i = j + 1;
            } else if (b == '\r') {
                X = 0, ++i;
            } else if (b == '\n') {
                ASSERT_LT(Y, Height - 1) << "a line feed must not scroll";
                X = std::min(X, Width - 1), ++Y, ++i;
            } else if (b == '\b') {
                X = std::max(0, std::min(X, Width - 1) - 1), ++i;
            } else {
                ASSERT_GE(b, 0x20) << "a control byte reached the terminal";
                const size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
                char32_t c = length == 1 ? b : b & (0x7F >> length);
                for (size_t k = 1; k < length; ++k)
                    c = (c << 6) | (static_cast<unsigned char>(Bytes[i + k]) & 0x3F);
                ASSERT_FALSE(c >= 0x80 && c < 0xA0) << "a C1 control code reached the terminal";
                Put(c);
                i += length;
            }
        }
    }

    const TCellShown &At(int X, int Y) const { return Cells[static_cast<size_t>(Y * Width + X)]; }
    TPoint Cursor() const { return {X, Y}; }

private:
    void Put(char32_t C) {
        ASSERT_LT(X, Width) << "text written past the right edge";
        Cells[static_cast<size_t>(Y * Width + X)] = {C, Sgr};
        Last = C;
        ++X;
    }

    void Csi(const std::string &Params, char Final) {
        std::vector<int> p;
        if (!Params.empty() && Params[0] != '?' && Params.back() != ' ') {
            int v = 0;
            bool any = false;
            for (char c : Params + ";") {
                if (c == ';') {
                    p.push_back(any ? v : 0);
                    v = 0, any = false;
                } else {
                    v = v * 10 + (c - '0'), any = true;
                }
            }
        }
        const int n = p.empty() || p[0] == 0 ? 1 : p[0];
        switch (Final) {
        case 'H':
            Y = (p.size() > 0 && p[0] > 0 ? p[0] : 1) - 1;
            X = (p.size() > 1 && p[1] > 0 ? p[1] : 1) - 1;
            break;
        case 'C':
            X = std::min(Width - 1, X + n);
            break;
        case 'D':
            X = std::max(0, std::min(X, Width - 1) - n);
            break;
        case 'G':
            X = n - 1;
            break;
        case 'd':
            Y = n - 1;
            break;
        case 'K':
            for (int x = X; x < Width; ++x)
                Cells[static_cast<size_t>(Y * Width + x)] = {U' ', Sgr};
            break;
        case 'X':
            for (int x = X; x < std::min(Width, X + n); ++x)
                Cells[static_cast<size_t>(Y * Width + x)] = {U' ', Sgr};
            break;
        case 'b':
            for (int k = 0; k < n; ++k)
                Put(Last);
            break;
        case 'J':
            for (TCellShown &c : Cells)
                c = {U' ', Sgr};
            break;
        case 'm':
            if (p.empty())
                p.push_back(0);
            for (size_t i = 0; i < p.size(); ++i) {
                const int v = p[i];
                if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
                    (v == 38 ? Sgr.Fg : Sgr.Bg) = p[i + 2]; // a palette entry
                    i += 2;
                } else if ((v == 38 || v == 48) && i + 4 < p.size() && p[i + 1] == 2) {
                    (v == 38 ? Sgr.Fg : Sgr.Bg) = Rgb | p[i + 2] << 16 | p[i + 3] << 8 | p[i + 4];
                    i += 4;
                } else if (v == 0)
                    Sgr = {};
                else if (v == 1)
                    Sgr.Bold = true;
                else if (v == 7)
                    Sgr.Reverse = true;
                else if (v >= 30 && v <= 37)
                    Sgr.Fg = v - 30;
                else if (v >= 90 && v <= 97)
                    Sgr.Fg = v - 90 + 8;
                else if (v >= 40 && v <= 47)
                    Sgr.Bg = v - 40;
                else if (v >= 100 && v <= 107)
                    Sgr.Bg = v - 100 + 8;
                else
                    ADD_FAILURE() << "unexpected SGR " << v;
            }
            break;
        case 'h':
        case 'l':
        case 'q':
            break;
        default:
            ADD_FAILURE() << "unexpected sequence ending in " << Final;
        }
        ASSERT_TRUE(X >= 0 && X <= Width && Y >= 0 && Y < Height) << "cursor off the screen";
    }

    int Width, Height;
    std::vector<TCellShown> Cells;
    int X = 0, Y = 0;
    TSgr Sgr;
    char32_t Last = U' ';
};

int Ansi(int Pc) {
    return (Pc & 0x0A) | ((Pc & 1) << 2) | ((Pc & 4) >> 2);
}

// The PC's colours as the classic screen shows them, and the 256-colour palette's entries
// nearest to them (the cube's #0000af for #0000AA, the grey #a8a8a8 for #AAAAAA).
constexpr std::array<int, 16> PcRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
constexpr std::array<int, 16> PcPalette = {16,  19, 34, 37, 124, 127, 130, 248,
                                           240, 63, 83, 87, 203, 207, 227, 231};

// The colour a terminal with Caps shows for PC colour Pc.
int Shown(const TTerminalCaps &Caps, int Pc) {
    if (Caps.DirectColor)
        return Rgb | PcRgb[static_cast<size_t>(Pc)];
    if (Caps.Colors >= 256)
        return PcPalette[static_cast<size_t>(Pc)];
    return Ansi(Pc);
}

bool Blank(uint8_t C) {
    return C == ' ' || C == 0 || C == 0xFF;
}

// Every cell of the model shows what the screen holds, in the colours the terminal can show.
void ExpectShows(const TTerminalModel &Model, const TScreen &Screen, const TTerminalCaps &Caps) {
    for (int y = 0; y < Screen.Size().Y; ++y)
        for (int x = 0; x < Screen.Size().X; ++x) {
            const TCell cell = Screen.At(x, y);
            const TTerminalModel::TCellShown &shown = Model.At(x, y);
            SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
            const char32_t glyph = Blank(cell.Char) ? U' '
                                   : Caps.Utf8      ? Cp437ToUnicode(cell.Char)
                                                    : static_cast<char32_t>(Cp437Ascii(cell.Char));
            ASSERT_EQ(static_cast<uint32_t>(shown.Glyph), static_cast<uint32_t>(glyph));
            const int fg = cell.Attr & 0x0F, bg = cell.Attr >> 4;
            if (Caps.Monochrome) {
                ASSERT_EQ(shown.Sgr.Reverse, bg != 0);
                if (!Blank(cell.Char)) {
                    ASSERT_EQ(shown.Sgr.Bold, fg > 8 && bg == 0);
                }
            } else if (Caps.Colors >= 16) {
                ASSERT_EQ(shown.Sgr.Bg, Shown(Caps, bg));
                if (!Blank(cell.Char)) {
                    ASSERT_EQ(shown.Sgr.Fg, Shown(Caps, fg));
                }
            } else {
                ASSERT_EQ(shown.Sgr.Bg, Ansi(bg & 7));
                if (!Blank(cell.Char)) {
                    ASSERT_EQ(shown.Sgr.Fg, Ansi(fg & 7));
                    ASSERT_EQ(shown.Sgr.Bold, (fg & 8) != 0);
                }
            }
        }
}

std::vector<TTerminalCaps> AllKindsOfTerminal() {
    TTerminalCaps xterm; // xterm with 16 colours: bce, ech, rep
    xterm.BackColorErase = xterm.EraseChars = xterm.Repeat = true;
    TTerminalCaps xterm256 = xterm; // xterm-256color
    xterm256.Colors = 256;
    TTerminalCaps direct = xterm; // xterm-direct
    direct.Colors = 1 << 24;
    direct.DirectColor = true;
    TTerminalCaps tmux; // tmux-256color: none of them
    tmux.Colors = 256;
    TTerminalCaps eight = xterm;
    eight.Colors = 8;
    eight.Repeat = false;
    TTerminalCaps mono = xterm;
    mono.Monochrome = true;
    mono.Colors = -1;
    TTerminalCaps ascii = tmux;
    ascii.Utf8 = false;
    return {xterm, xterm256, direct, tmux, eight, mono, ascii};
}

// Screens like the editor's: a patterned background, a framed box, text, blank runs; then
// random changes of a few cells or of whole rectangles.
void Paint(TScreen &Screen, std::mt19937 &Rng, bool Full) {
    std::uniform_int_distribution<int> any(0, 255);
    const TPoint size = Screen.Size();
    if (Full)
        for (int y = 0; y < size.Y; ++y)
            for (int x = 0; x < size.X; ++x)
                Screen.At(x, y) = y == 0 || y == size.Y - 1 ? TCell{' ', 0x70} : TCell{0xB0, 0x71};
    const int rects = Full ? 6 : 1 + any(Rng) % 3;
    for (int r = 0; r < rects; ++r) {
        const int x0 = any(Rng) % size.X, y0 = any(Rng) % size.Y;
        const int x1 = std::min(size.X, x0 + 1 + any(Rng) % 40);
        const int y1 = std::min(size.Y, y0 + 1 + any(Rng) % 8);
        const uint8_t attr = static_cast<uint8_t>(any(Rng));
        const int kind = any(Rng) % 4;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                Screen.At(x, y) = {kind == 0   ? uint8_t(' ')
                                   : kind == 1 ? uint8_t(0xCD)
                                   : kind == 2 ? static_cast<uint8_t>(any(Rng))
                                               : static_cast<uint8_t>('a' + x % 26),
                                   attr};
    }
    Screen.CursorPos = {any(Rng) % size.X, any(Rng) % size.Y};
    Screen.Cursor = any(Rng) % 3 == 0 ? TCursorShape::Hidden : TCursorShape::Underline;
}

TEST(TerminalDriver, RenderedBytesShowEveryCellOnEveryKindOfTerminal) {
    for (const TTerminalCaps &caps : AllKindsOfTerminal()) {
        SCOPED_TRACE(testing::Message()
                     << "utf8 " << caps.Utf8 << " colors " << caps.Colors << " mono "
                     << caps.Monochrome << " bce " << caps.BackColorErase);
        std::mt19937 rng(7);
        TScreen screen;
        screen.Resize({80, 25});
        TScreenRenderer renderer(caps);
        TTerminalModel model(80, 25);
        for (int frame = 0; frame < 60; ++frame) {
            // Resizes: everything again, on a new size, down to a single cell.
            const bool resize = frame == 30 || frame == 45 || frame == 50;
            if (resize) {
                const TPoint size = frame == 30   ? TPoint{61, 17}
                                    : frame == 45 ? TPoint{1, 1}
                                                  : TPoint{3, 2};
                screen.Resize(size);
                model = TTerminalModel(size.X, size.Y);
                renderer.Invalidate();
            }
            Paint(screen, rng, frame == 0 || resize);
            std::string out;
            renderer.Render(screen, out);
            ASSERT_NO_FATAL_FAILURE(model.Play(out));
            ASSERT_NO_FATAL_FAILURE(ExpectShows(model, screen, caps)) << "frame " << frame;
            if (screen.Cursor != TCursorShape::Hidden) {
                ASSERT_EQ(model.Cursor(), screen.CursorPos);
            }
        }
    }
}

TEST(TerminalDriver, SendsOnlyWhatChangedAndATypedCharacterAlone) {
    TTerminalCaps caps = AllKindsOfTerminal()[0];
    TScreenRenderer renderer(caps);
    TScreen screen;
    screen.Resize({80, 25});
    for (int x = 10; x < 40; ++x)
        screen.At(x, 5) = {' ', 0x1F}; // an input line
    screen.CursorPos = {10, 5};
    screen.Cursor = TCursorShape::Underline;
    std::string out;
    renderer.Render(screen, out);
    out.clear();
    renderer.Render(screen, out);
    EXPECT_EQ(out, "") << "nothing changed, nothing sent";

    // Typing: the character appears at the cursor, which moves on by itself.
    screen.At(10, 5) = {'a', 0x1F};
    screen.CursorPos = {11, 5};
    renderer.Render(screen, out);
    EXPECT_EQ(out, "\x1b[97ma"); // the background is already blue
    out.clear();
    screen.At(11, 5) = {'b', 0x1F};
    screen.CursorPos = {12, 5};
    renderer.Render(screen, out);
    EXPECT_EQ(out, "b");
}

TEST(TerminalDriver, ColoursOfThePcAttributes) {
    TScreen screen;
    screen.Resize({2, 1});
    screen.At(0, 0) = {'A', 0x1F}; // white on blue
    screen.At(1, 0) = {'B', 0x4E}; // yellow on red
    auto render = [&screen](TTerminalCaps Caps) {
        TScreenRenderer renderer(std::move(Caps));
        std::string out;
        renderer.Render(screen, out);
        return out.substr(out.find("\x1b[2J") + 4);
    };
    TTerminalCaps caps;
    EXPECT_EQ(render(caps), "\x1b[97;44mA\x1b[93;41mB\x1b[?25l");
    caps.Colors = 8; // bright foreground as bold
    EXPECT_EQ(render(caps), "\x1b[1;37;44mA\x1b[33;41mB\x1b[?25l");
    // The PC's own colours: bright white #FFFFFF, blue #0000AA, yellow #FFFF55, red #AA0000.
    caps.Colors = 256;
    EXPECT_EQ(render(caps), "\x1b[38;5;231;48;5;19mA\x1b[38;5;227;48;5;124mB\x1b[?25l");
    caps.DirectColor = true;
    EXPECT_EQ(render(caps), "\x1b[38;2;255;255;255;48;2;0;0;170mA"
                            "\x1b[38;2;255;255;85;48;2;170;0;0mB\x1b[?25l");
    caps.DirectColor = false;
    caps.Monochrome = true;
    screen.At(0, 0) = {'A', 0x70}; // reverse
    screen.At(1, 0) = {'B', 0x0F}; // bold
    EXPECT_EQ(render(caps), "\x1b[7mA\x1b[0;1mB\x1b[?25l");
}

TEST(TerminalDriver, ControlBytesOfTheFileShowAsGlyphs) {
    TScreen screen;
    screen.Resize({64, 4});
    for (int i = 0; i < 256; ++i)
        screen.At(i % 64, i / 64) = {static_cast<uint8_t>(i), 0x07};
    for (bool utf8 : {true, false}) {
        TTerminalCaps caps;
        caps.Utf8 = utf8;
        TScreenRenderer renderer(caps);
        std::string out;
        renderer.Render(screen, out);
        TTerminalModel model(64, 4);
        ASSERT_NO_FATAL_FAILURE(model.Play(out));
        EXPECT_EQ(static_cast<uint32_t>(model.At(27, 0).Glyph), utf8 ? 0x2190u : '<'); // ESC
        EXPECT_EQ(static_cast<uint32_t>(model.At(27, 2).Glyph), utf8 ? 0xA2u : 'c');   // CSI
        EXPECT_EQ(static_cast<uint32_t>(model.At(7, 0).Glyph), utf8 ? 0x2022u : '*');  // BEL
    }
}

TEST(TerminalDriver, LocaleNamesUtf8) {
    EXPECT_TRUE(LocaleIsUtf8(nullptr, nullptr, "C.UTF-8"));
    EXPECT_TRUE(LocaleIsUtf8(nullptr, "en_US.utf8", "C"));
    EXPECT_FALSE(LocaleIsUtf8("C", nullptr, "en_US.UTF-8")); // LC_ALL wins
    EXPECT_FALSE(LocaleIsUtf8(nullptr, nullptr, nullptr));
    EXPECT_TRUE(LocaleIsUtf8("", "", "de_DE.UTF-8")); // empty values count as unset
}

} // namespace
