// What the terminal driver sends for a screen: the renderer's bytes played into a terminal
// (libvterm) must give every cell its glyph and colours, for terminals with and without
// background-colour erase, repeat, bright colours, 256 colours, RGB, colour at all and UTF-8;
// only changed cells go out; and no byte of a cell ever reaches the terminal as a control code.

#include <gtest/gtest.h>

#include <vterm.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "charset/cp437.h"
#include "charset/utf8.h"
#include "tv/platform/screen_renderer.h"
#include "tv/platform/terminal_driver.h"

namespace {

// A colour given as RGB, in the model's colours beside the palette's entries 0 to 255.
constexpr int Rgb = 1 << 24;

// A terminal (libvterm) that plays the renderer's bytes and holds the renderer to the part of
// ANSI that xterm and tmux share: only CSI sequences of the kinds below, only CR, LF and BS
// among the control codes, well-formed UTF-8 with no C1 control, no line feed that scrolls, no
// text past the right edge, no move off the screen. A second libvterm parser sees each byte
// first and checks it; the first broken rule stops the play.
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
        : Width(Width), Height(Height), Checker(vterm_new(Height, Width)),
          Shown(vterm_new(Height, Width)) {
        vterm_set_utf8(Checker.get(), 1);
        vterm_parser_set_callbacks(Checker.get(), &CheckerCallbacks, this);
        vterm_set_utf8(Shown.get(), 1);
        Screen = vterm_obtain_screen(Shown.get());
        vterm_screen_set_callbacks(Screen, &ScreenCallbacks, this);
        vterm_screen_reset(Screen, 1);
    }
    TTerminalModel(const TTerminalModel &) = delete;
    TTerminalModel &operator=(const TTerminalModel &) = delete;

    void Play(std::string_view Bytes) {
        for (size_t I = 0; I < Bytes.size(); ++I) {
            Event = TEvent::None;
            vterm_input_write(Checker.get(), &Bytes[I], 1);
            const TPoint Before = Cursor();
            vterm_input_write(Shown.get(), &Bytes[I], 1);
            if (Event == TEvent::Chars) {
                if (AtPhantom || Before.X + Chars > Width)
                    Fail("text written past the right edge");
                // A character in the last column leaves the cursor there, waiting to wrap.
                AtPhantom = Before.X + Chars == Width;
            } else if (Event == TEvent::Move) {
                AtPhantom = false;
            }
            ASSERT_EQ(Problem, "") << "at byte " << I << " of " << testing::PrintToString(Bytes);
        }
    }

    TCellShown At(int X, int Y) const {
        VTermScreenCell Cell{};
        vterm_screen_get_cell(Screen, {Y, X}, &Cell);
        TCellShown Out;
        Out.Glyph = Cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(Cell.chars[0]);
        Out.Sgr.Fg = ColorOf(Cell.fg);
        Out.Sgr.Bg = ColorOf(Cell.bg);
        Out.Sgr.Bold = Cell.attrs.bold != 0;
        Out.Sgr.Reverse = Cell.attrs.reverse != 0;
        return Out;
    }
    TPoint Cursor() const {
        VTermPos Pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(Shown.get()), &Pos);
        return {Pos.col, Pos.row};
    }

private:
    struct TFree {
        void operator()(VTerm *Vt) const { vterm_free(Vt); }
    };
    // What the byte just checked ended: Chars characters, a sequence or control that moves the
    // cursor, or one that leaves it (an SGR, a mode).
    enum class TEvent { None, Chars, Move, Stay };

    static TTerminalModel &Of(void *User) { return *static_cast<TTerminalModel *>(User); }

    static int ColorOf(const VTermColor &Color) {
        if (VTERM_COLOR_IS_DEFAULT_FG(&Color) || VTERM_COLOR_IS_DEFAULT_BG(&Color))
            return -1;
        if (VTERM_COLOR_IS_INDEXED(&Color))
            return Color.indexed.idx;
        return Rgb | Color.rgb.red << 16 | Color.rgb.green << 8 | Color.rgb.blue;
    }

    void Fail(std::string What) {
        if (Problem.empty())
            Problem = std::move(What);
    }

    static int Text(const char *Bytes, size_t Length, void *User) {
        TTerminalModel &Self = Of(User);
        for (size_t I = 0; I < Length; ++I) {
            switch (Self.Utf8.Feed(static_cast<uint8_t>(Bytes[I]))) {
            case TUtf8Decoder::TStep::Char:
                if (Self.Utf8.Code() >= 0x80 && Self.Utf8.Code() < 0xA0)
                    Self.Fail("a C1 control code reached the terminal");
                Self.Event = TEvent::Chars;
                Self.Chars = 1;
                break;
            case TUtf8Decoder::TStep::Pending:
                break;
            case TUtf8Decoder::TStep::Invalid:
                Self.Fail("ill-formed UTF-8");
                break;
            }
        }
        return static_cast<int>(Length);
    }

    static int Control(unsigned char Code, void *User) {
        TTerminalModel &Self = Of(User);
        if (Code != '\r' && Code != '\n' && Code != '\b')
            Self.Fail("a control byte reached the terminal");
        if (Code == '\n' && Self.Cursor().Y == Self.Height - 1)
            Self.Fail("a line feed must not scroll");
        Self.Event = TEvent::Move;
        return 1;
    }

    static int Escape(const char *, size_t, void *User) {
        Of(User).Fail("only CSI sequences are sent");
        return 1;
    }

    static int String(const char *, size_t, void *User) {
        Of(User).Fail("only CSI sequences are sent");
        return 1;
    }

    static int Csi(const char *Leader, const long Args[], int Count, const char *Intermed,
                   char Final, void *User) {
        TTerminalModel &Self = Of(User);
        const bool Plain = Leader == nullptr && Intermed == nullptr;
        auto Arg = [&](int I, long Default) {
            return I < Count ? CSI_ARG_OR(Args[I], Default) : Default;
        };
        Self.Event = TEvent::Move;
        switch (Final) {
        case 'H':
            if (Arg(0, 1) > Self.Height || Arg(1, 1) > Self.Width)
                Self.Fail("cursor off the screen");
            break;
        case 'G':
            if (Arg(0, 1) > Self.Width)
                Self.Fail("cursor off the screen");
            break;
        case 'd':
            if (Arg(0, 1) > Self.Height)
                Self.Fail("cursor off the screen");
            break;
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'K':
        case 'X':
        case 'J':
        case '@':
        case 'P':
            break;
        case 'b':
            Self.Event = TEvent::Chars;
            Self.Chars = static_cast<int>(CSI_ARG_COUNT(Count > 0 ? Args[0] : CSI_ARG_MISSING));
            break;
        case 'm':
            Self.Event = TEvent::Stay;
            for (int I = 0; I < std::max(Count, 1); ++I) {
                const long V = Arg(I, 0);
                // A palette entry (38;5;N) or RGB (38;2;R;G;B), for the text or the background.
                if ((V == 38 || V == 48) && (Arg(I + 1, 0) == 5 || Arg(I + 1, 0) == 2)) {
                    I += Arg(I + 1, 0) == 5 ? 2 : 4;
                    if (I >= Count)
                        Self.Fail("a colour without its values");
                    continue;
                }
                const bool Known = V == 0 || V == 1 || V == 7 || (V >= 30 && V <= 37) ||
                                   (V >= 90 && V <= 97) || (V >= 40 && V <= 47) ||
                                   (V >= 100 && V <= 107);
                if (!Known)
                    Self.Fail("unexpected SGR " + std::to_string(V));
            }
            return 1;
        case 'h':
        case 'l':
        case 'q':
            Self.Event = TEvent::Stay;
            return 1;
        default:
            Self.Fail(std::string("unexpected sequence ending in ") + Final);
            return 1;
        }
        if (!Plain)
            Self.Fail(std::string("unexpected sequence ending in ") + Final);
        return 1;
    }

    static int PushLine(int, const VTermScreenCell *, void *User) {
        Of(User).Fail("a line feed must not scroll");
        return 1;
    }

    static constexpr VTermParserCallbacks CheckerCallbacks = {
        .text = Text,
        .control = Control,
        .escape = Escape,
        .csi = Csi,
        .osc = String,
        .dcs = String,
        .resize = nullptr,
    };
    static constexpr VTermScreenCallbacks ScreenCallbacks = {
        .damage = nullptr,
        .moverect = nullptr,
        .movecursor = nullptr,
        .settermprop = nullptr,
        .bell = nullptr,
        .resize = nullptr,
        .sb_pushline = PushLine,
        .sb_popline = nullptr,
    };

    int Width, Height;
    std::unique_ptr<VTerm, TFree> Checker, Shown;
    VTermScreen *Screen; // owned by Shown
    TUtf8Decoder Utf8;
    TEvent Event = TEvent::None;
    int Chars = 0;
    bool AtPhantom = false;
    std::string Problem;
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

// With 256 colours or RGB, the colour the terminal shows, as RGB: an RGB colour, a palette entry
// from 16 on (the cube and the greys, which terminals agree on), or entry 0 or 15, black and
// bright white in the standard palette; -1 for the entries each terminal picks for itself.
int RgbOf(int Colour) {
    if ((Colour & Rgb) != 0)
        return Colour & 0xFFFFFF;
    if (Colour == 0 || Colour == 15)
        return Colour == 0 ? 0x000000 : 0xFFFFFF;
    if (Colour >= 232)
        return (8 + 10 * (Colour - 232)) * 0x010101;
    if (Colour < 16)
        return -1;
    constexpr std::array<int, 6> Levels = {0, 95, 135, 175, 215, 255};
    const int Cube = Colour - 16;
    return Levels[static_cast<size_t>(Cube / 36)] << 16 |
           Levels[static_cast<size_t>(Cube / 6 % 6)] << 8 | Levels[static_cast<size_t>(Cube % 6)];
}

bool ShowsRgb(const TTerminalCaps &Caps) {
    return Caps.DirectColor || Caps.Colors >= 256;
}

// The colour a terminal with Caps shows for PC colour Pc: with 16 colours its own entry, else
// the RGB of the PC's colour (or of the palette's entry nearest to it).
int Shown(const TTerminalCaps &Caps, int Pc) {
    if (Caps.DirectColor)
        return PcRgb[static_cast<size_t>(Pc)];
    if (Caps.Colors >= 256)
        return RgbOf(PcPalette[static_cast<size_t>(Pc)]);
    return Ansi(Pc);
}

// The colour of the model's cell as Shown gives it.
int ShownOf(const TTerminalCaps &Caps, int Colour) {
    return ShowsRgb(Caps) ? RgbOf(Colour) : Colour;
}

bool Blank(uint8_t C) {
    return C == ' ' || C == 0 || C == 0xFF;
}

// Every cell of the model shows what the screen holds, in the colours the terminal can show.
void ExpectShows(const TTerminalModel &Model, const TScreen &Screen, const TTerminalCaps &Caps) {
    for (int y = 0; y < Screen.Size().Y; ++y)
        for (int x = 0; x < Screen.Size().X; ++x) {
            const TCell cell = Screen.At(x, y);
            const TTerminalModel::TCellShown shown = Model.At(x, y);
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
                ASSERT_EQ(ShownOf(Caps, shown.Sgr.Bg), Shown(Caps, bg));
                if (!Blank(cell.Char)) {
                    ASSERT_EQ(ShownOf(Caps, shown.Sgr.Fg), Shown(Caps, fg));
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
    TTerminalCaps xterm; // xterm with 16 colours: bce, ech, rep, ich, dch
    xterm.BackColorErase = xterm.EraseChars = xterm.Repeat = true;
    xterm.InsertChars = xterm.DeleteChars = true;
    TTerminalCaps xterm256 = xterm; // xterm-256color
    xterm256.Colors = 256;
    TTerminalCaps direct = xterm; // xterm-direct
    direct.Colors = 1 << 24;
    direct.DirectColor = true;
    TTerminalCaps tmux; // tmux-256color: ich and dch, none of the others
    tmux.Colors = 256;
    tmux.InsertChars = tmux.DeleteChars = true;
    TTerminalCaps insertOnly = xterm; // the blanks a shift brings in are drawn again
    insertOnly.DeleteChars = false;
    insertOnly.BackColorErase = false;
    TTerminalCaps eight = xterm;
    eight.Colors = 8;
    eight.Repeat = false;
    TTerminalCaps mono = xterm;
    mono.Monochrome = true;
    mono.Colors = -1;
    TTerminalCaps ascii = tmux;
    ascii.Utf8 = false;
    return {xterm, xterm256, direct, tmux, eight, mono, ascii, insertOnly};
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
    // Text moved along a row, as where a hint gains or loses a word: the rest of the row
    // shifted by a few cells, a few new cells where it moved from.
    if (!Full && size.X > 2)
        for (int r = any(Rng) % 3; r > 0; --r) {
            const int y = any(Rng) % size.Y, x0 = any(Rng) % size.X;
            const int by = any(Rng) % 17 - 8;
            const std::vector<TCell> old(Screen.Row(y), Screen.Row(y) + size.X);
            for (int x = x0; x < size.X; ++x) {
                const int from = x - by;
                Screen.At(x, y) = from >= x0 && from < size.X
                                      ? old[static_cast<size_t>(from)]
                                      : TCell{' ', old[static_cast<size_t>(x)].Attr};
            }
            for (int x = x0; x < std::min(size.X, x0 + any(Rng) % 4); ++x)
                Screen.At(x, y).Char = static_cast<uint8_t>('A' + x % 26);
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
        std::optional<TTerminalModel> model(std::in_place, 80, 25);
        for (int frame = 0; frame < 60; ++frame) {
            // Resizes: everything again, on a new size, down to a single cell.
            const bool resize = frame == 30 || frame == 45 || frame == 50;
            if (resize) {
                const TPoint size = frame == 30   ? TPoint{61, 17}
                                    : frame == 45 ? TPoint{1, 1}
                                                  : TPoint{3, 2};
                screen.Resize(size);
                model.emplace(size.X, size.Y);
                renderer.Invalidate();
            }
            Paint(screen, rng, frame == 0 || resize);
            std::string out;
            renderer.Render(screen, out);
            ASSERT_NO_FATAL_FAILURE(model->Play(out));
            ASSERT_NO_FATAL_FAILURE(ExpectShows(*model, screen, caps)) << "frame " << frame;
            if (screen.Cursor != TCursorShape::Hidden) {
                ASSERT_EQ(model->Cursor(), screen.CursorPos);
                // Some terminals (mlterm) draw the cursor in its cell's text colour, which a
                // blank shows nowhere else: it is the cell's own.
                const TCell under = screen.At(screen.CursorPos.X, screen.CursorPos.Y);
                const int fg = under.Attr & 0x0F;
                if (!caps.Monochrome && Blank(under.Char)) {
                    ASSERT_EQ(
                        ShownOf(caps, model->At(screen.CursorPos.X, screen.CursorPos.Y).Sgr.Fg),
                        caps.Colors >= 16 ? Shown(caps, fg) : Ansi(fg & 7))
                        << "frame " << frame;
                }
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
    // The colours are set already: the blanks from the cursor on took them, the text colour
    // too (some terminals draw the cursor in it).
    EXPECT_EQ(out, "a");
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
    // The PC's own colours: bright white #FFFFFF, blue #0000AA, yellow #FFFF55, red #AA0000;
    // white and black are entries 15 and 0 of the standard palette, in their short form.
    caps.Colors = 256;
    EXPECT_EQ(render(caps), "\x1b[97;48;5;19mA\x1b[38;5;227;48;5;124mB\x1b[?25l");
    caps.DirectColor = true;
    EXPECT_EQ(render(caps), "\x1b[97;48;2;0;0;170mA\x1b[38;2;255;255;85;48;2;170;0;0mB\x1b[?25l");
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
