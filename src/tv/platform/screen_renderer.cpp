#include "tv/platform/screen_renderer.h"

#include <array>

#include "charset/cp437.h"

namespace {

constexpr char Esc = '\x1b';

bool IsBlank(uint8_t Char) {
    return Char == ' ' || Char == 0 || Char == 0xFF;
}

// PC colours count blue as 1 and red as 4; ANSI the other way round.
int AnsiColor(int Pc) {
    return (Pc & 0x0A) | ((Pc & 1) << 2) | ((Pc & 4) >> 2);
}

// The PC's sixteen colours as the classic colour screen shows them.
constexpr std::array<uint32_t, 16> PcRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Entries 16 to 255 of the 256-colour palette, which terminals agree on: a 6 x 6 x 6 cube, then
// 24 greys.
constexpr uint32_t PaletteRgb(int Index) {
    constexpr std::array<uint32_t, 6> Levels = {0, 95, 135, 175, 215, 255};
    if (Index >= 232) {
        const uint32_t Grey = 8 + 10 * static_cast<uint32_t>(Index - 232);
        return Grey << 16 | Grey << 8 | Grey;
    }
    const int Cube = Index - 16;
    return Levels[static_cast<size_t>(Cube / 36)] << 16 |
           Levels[static_cast<size_t>(Cube / 6 % 6)] << 8 | Levels[static_cast<size_t>(Cube % 6)];
}

constexpr uint32_t Distance(uint32_t A, uint32_t B) {
    uint32_t Sum = 0;
    for (int Shift : {16, 8, 0}) {
        const int D = static_cast<int>(A >> Shift & 0xFF) - static_cast<int>(B >> Shift & 0xFF);
        Sum += static_cast<uint32_t>(D * D);
    }
    return Sum;
}

// The palette entry from 16 on nearest to each PC colour.
constexpr std::array<int, 16> PcPaletteIndex = [] {
    std::array<int, 16> Index{};
    for (size_t Pc = 0; Pc < PcRgb.size(); ++Pc) {
        int Best = 16;
        for (int i = 17; i < 256; ++i)
            if (Distance(PaletteRgb(i), PcRgb[Pc]) < Distance(PaletteRgb(Best), PcRgb[Pc]))
                Best = i;
        Index[Pc] = Best;
    }
    return Index;
}();

void AppendNumber(std::string &Out, int N) {
    std::array<char, 12> digits{};
    int n = 0;
    do {
        digits[static_cast<size_t>(n++)] = static_cast<char>('0' + N % 10);
        N /= 10;
    } while (N > 0);
    while (n > 0)
        Out += digits[static_cast<size_t>(--n)];
}

// CSI n Final, leaving out a parameter of 1 (the default of every sequence used here), after
// the control characters Before.
std::string Csi(int N, char Final, std::string_view Before = {}) {
    std::string s(Before);
    s += Esc;
    s += '[';
    if (N != 1)
        AppendNumber(s, N);
    s += Final;
    return s;
}

std::string CursorPosition(int X, int Y) {
    std::string s{Esc, '['};
    if (X != 0 || Y != 0)
        AppendNumber(s, Y + 1);
    if (X != 0) {
        s += ';';
        AppendNumber(s, X + 1);
    }
    s += 'H';
    return s;
}

} // namespace

TScreenRenderer::TScreenRenderer(TTerminalCaps Caps) : Caps(std::move(Caps)) {}

void TScreenRenderer::Invalidate() {
    Size = {-1, -1};
    CurX = CurY = -1;
    CurrentKnown = false;
    CursorState = -1;
}

std::string_view TScreenRenderer::Glyph(uint8_t Char) const {
    static constexpr std::string_view blank = " ";
    if (IsBlank(Char))
        return blank;
    if (Caps.Utf8)
        return Cp437Utf8(Char);
    static const std::array<char, 256> ascii = [] {
        std::array<char, 256> a{};
        for (int b = 0; b < 256; ++b)
            a[static_cast<size_t>(b)] = Cp437Ascii(static_cast<uint8_t>(b));
        return a;
    }();
    return {&ascii[Char], 1};
}

TScreenRenderer::TSgr TScreenRenderer::SgrOf(uint8_t Attr) const {
    const int fg = Attr & 0x0F;
    const int bg = Attr >> 4;
    TSgr s;
    if (Caps.Monochrome) {
        s.Reverse = bg != 0;
        s.Bold = fg > 8 && !s.Reverse;
    } else if (Caps.Colors >= 16 || Caps.DirectColor) {
        s.Fg = fg;
        s.Bg = bg;
    } else {
        s.Fg = fg & 7;
        s.Bold = (fg & 8) != 0;
        s.Bg = bg & 7;
    }
    return s;
}

// What a cell looks like: a blank shows only its background.
uint32_t TScreenRenderer::KeyOf(TCell Cell) const {
    if (IsBlank(Cell.Char))
        return ' ' | static_cast<uint32_t>(Cell.Attr & 0xF0) << 8;
    return Cell.Char | static_cast<uint32_t>(Cell.Attr) << 8;
}

bool TScreenRenderer::Matches(TCell Cell) const {
    if (!CurrentKnown)
        return false;
    const TSgr want = SgrOf(Cell.Attr);
    if (IsBlank(Cell.Char))
        return want.Bg == Current.Bg && want.Reverse == Current.Reverse;
    return want == Current;
}

void TScreenRenderer::SetColors(TCell Cell, std::string &Out) {
    if (Matches(Cell))
        return;
    TSgr want = SgrOf(Cell.Attr);
    if (CurrentKnown && IsBlank(Cell.Char)) {
        want.Fg = Current.Fg; // a blank needs only its background
        want.Bold = Current.Bold;
    }
    std::string params;
    auto add = [&params](int Code) {
        if (!params.empty())
            params += ';';
        AppendNumber(params, Code);
    };
    const bool reset = !CurrentKnown || (Current.Bold && !want.Bold) ||
                       (Current.Reverse && !want.Reverse) || (Current.Fg >= 0 && want.Fg < 0) ||
                       (Current.Bg >= 0 && want.Bg < 0);
    const TSgr from = reset ? TSgr{} : Current;
    if (reset && (want.Bold || want.Reverse || want.Fg >= 0 || want.Bg >= 0))
        add(0);
    if (want.Bold && !from.Bold)
        add(1);
    if (want.Reverse && !from.Reverse)
        add(7);
    if (want.Fg != from.Fg)
        AddColor(params, want.Fg, false);
    if (want.Bg != from.Bg)
        AddColor(params, want.Bg, true);
    if (!params.empty() || reset) {
        Out += Esc;
        Out += '[';
        Out += params;
        Out += 'm';
    }
    Current = want;
    CurrentKnown = true;
}

void TScreenRenderer::AddColor(std::string &Params, int Pc, bool Background) const {
    if (!Params.empty())
        Params += ';';
    if (Caps.DirectColor || Caps.Colors >= 256) {
        Params += Background ? "48;" : "38;";
        if (Caps.DirectColor) {
            const uint32_t Rgb = PcRgb[static_cast<size_t>(Pc)];
            Params += "2;";
            AppendNumber(Params, static_cast<int>(Rgb >> 16));
            Params += ';';
            AppendNumber(Params, static_cast<int>(Rgb >> 8 & 0xFF));
            Params += ';';
            AppendNumber(Params, static_cast<int>(Rgb & 0xFF));
        } else {
            Params += "5;";
            AppendNumber(Params, PcPaletteIndex[static_cast<size_t>(Pc)]);
        }
        return;
    }
    const int Ansi = AnsiColor(Pc);
    AppendNumber(Params, (Background ? 40 : 30) + (Ansi < 8 ? Ansi : 60 + Ansi - 8));
}

void TScreenRenderer::MoveTo(int X, int Y, const TScreen &Screen, std::string &Out) {
    if (X == CurX && Y == CurY)
        return;
    std::string best = CursorPosition(X, Y);
    auto consider = [&best](std::string s) {
        if (s.size() < best.size())
            best = std::move(s);
    };
    if (Y == CurY) {
        if (CurX >= 0 && X > CurX) {
            consider(Csi(X - CurX, 'C'));
            // Rewriting the unchanged cells in between may be shorter than a move.
            std::string again;
            for (int x = CurX; x < X && again.size() < best.size(); ++x) {
                const TCell cell = Screen.At(x, Y);
                if (!Matches(cell)) {
                    again.assign(best.size(), ' ');
                    break;
                }
                again += Glyph(cell.Char);
            }
            consider(std::move(again));
        } else if (CurX > X) {
            consider(Csi(CurX - X, 'D'));
            if (CurX - X <= 2)
                consider(std::string(static_cast<size_t>(CurX - X), '\b'));
        }
        consider(X == 0 ? std::string("\r") : Csi(X, 'C', "\r"));
        consider(Csi(X + 1, 'G'));
    } else if (CurY >= 0 && Y == CurY + 1) {
        // The next row: a line feed moves straight down (output is not post-processed), then
        // along the row; often shorter than a position.
        if (X == CurX)
            consider("\n");
        else if (CurX >= 0)
            consider(X > CurX ? Csi(X - CurX, 'C', "\n") : Csi(CurX - X, 'D', "\n"));
        consider(Csi(X + 1, 'G', "\n"));
        consider(X == 0 ? std::string("\r\n") : Csi(X, 'C', "\r\n"));
    }
    if (X == CurX && CurY >= 0)
        consider(Csi(Y + 1, 'd'));
    Out += best;
    CurX = X;
    CurY = Y;
}

void TScreenRenderer::Clear(const TScreen &Screen, std::string &Out) {
    Size = Screen.Size();
    const size_t count = static_cast<size_t>(Size.X) * static_cast<size_t>(Size.Y);
    Shown.assign(count, Unknown);
    CurrentKnown = false;
    if (Caps.BackColorErase || Caps.Monochrome) {
        // Clear in the background most blanks have, so they need not be sent.
        std::array<int, 16> blanks{};
        for (int y = 0; y < Size.Y; ++y)
            for (int x = 0; x < Size.X; ++x)
                if (const TCell c = Screen.At(x, y); IsBlank(c.Char))
                    ++blanks[c.Attr >> 4];
        int bg = 0;
        for (int i = 1; i < 16; ++i)
            if (blanks[static_cast<size_t>(i)] > blanks[static_cast<size_t>(bg)])
                bg = i;
        if (Caps.Monochrome)
            bg = 0; // reverse video does not fill an erased screen
        const TCell fill{' ', static_cast<uint8_t>(bg << 4 | 0x07)};
        SetColors(fill, Out);
        Shown.assign(count, KeyOf(fill));
    } else {
        Out += "\x1b[m";
        Current = TSgr{};
        CurrentKnown = true;
    }
    Out += "\x1b[H\x1b[2J";
    CurX = CurY = 0;
}

void TScreenRenderer::RenderRow(const TScreen &Screen, int Y, std::string &Out) {
    const int width = Size.X;
    const int end = Caps.SkipLastCell && Y == Size.Y - 1 ? width - 1 : width;
    uint32_t *shown = &Shown[static_cast<size_t>(Y) * static_cast<size_t>(width)];
    const TCell *row = Screen.Row(Y);
    for (int x = 0; x < end;) {
        const TCell cell = row[x];
        const uint32_t key = KeyOf(cell);
        if (shown[x] == key) {
            ++x;
            continue;
        }
        int run = 1; // cells from x on that look the same
        while (x + run < end && KeyOf(row[x + run]) == key)
            ++run;
        int changed = 0;
        for (int i = x; i < x + run; ++i)
            changed += shown[i] != key;
        const bool blank = IsBlank(cell.Char);
        // Where a changed cell follows the run, a repeated blank is shorter than erasing, which
        // leaves the cursor behind, to be moved over the run again.
        const bool repeatInstead =
            Caps.Repeat && x + run < end && shown[x + run] != KeyOf(row[x + run]);
        if (blank && Caps.BackColorErase && x + run == width && changed > 3) {
            MoveTo(x, Y, Screen, Out);
            SetColors(cell, Out);
            Out += "\x1b[K";
        } else if (blank && Caps.BackColorErase && Caps.EraseChars && changed >= 12 &&
                   !repeatInstead) {
            MoveTo(x, Y, Screen, Out);
            SetColors(cell, Out);
            Out += Csi(run, 'X');
        } else {
            MoveTo(x, Y, Screen, Out);
            // A blank shows only its background: when a changed glyph on the same background
            // follows, its colours are taken now, in one change instead of two.
            const bool glyphNext = blank && x + run < end && !IsBlank(row[x + run].Char) &&
                                   (row[x + run].Attr >> 4) == (cell.Attr >> 4) &&
                                   shown[x + run] != KeyOf(row[x + run]);
            SetColors(glyphNext && !Matches(cell) ? row[x + run] : cell, Out);
            const std::string_view glyph = Glyph(cell.Char);
            Out += glyph;
            // Repeat the glyph over the rest of the run where that is shorter than sending it.
            // Only an ASCII one: tmux, for one, repeats nothing after a UTF-8 character.
            std::string repeat = Csi(run - 1, 'b');
            const bool ascii = glyph.size() == 1 && static_cast<unsigned char>(glyph[0]) < 0x80;
            if (Caps.Repeat && ascii && run > 1 && repeat.size() < glyph.size() * (run - 1)) {
                Out += repeat;
            } else {
                run = 1;
            }
            CurX = x + run < width ? x + run : -1; // at the right edge the terminals differ
        }
        for (int i = x; i < x + run; ++i)
            shown[i] = key;
        x += run;
    }
}

void TScreenRenderer::RenderCursor(const TScreen &Screen, std::string &Out) {
    const TPoint p = Screen.CursorPos;
    const bool onScreen = p.X >= 0 && p.Y >= 0 && p.X < Size.X && p.Y < Size.Y;
    if (!onScreen || Screen.Cursor == TCursorShape::Hidden) {
        if (CursorState != 0)
            Out += Caps.HideCursor;
        CursorState = 0;
        // A hidden cursor still goes to its cell: screen readers follow it.
        if (onScreen)
            MoveTo(p.X, p.Y, Screen, Out);
        return;
    }
    MoveTo(p.X, p.Y, Screen, Out);
    const bool block = Screen.Cursor == TCursorShape::Block;
    if (block != BlockShape && !Caps.BlockCursor.empty()) {
        Out += block ? Caps.BlockCursor : Caps.NormalCursor;
        BlockShape = block;
        ShapeChanged = true;
    }
    if (CursorState != 1)
        Out += Caps.ShowCursor;
    CursorState = 1;
}

void TScreenRenderer::Render(const TScreen &Screen, std::string &Out) {
    if (!(Screen.Size() == Size))
        Clear(Screen, Out);
    for (int y = 0; y < Size.Y; ++y)
        RenderRow(Screen, y, Out);
    RenderCursor(Screen, Out);
}
