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
        for (int I = 17; I < 256; ++I)
            if (Distance(PaletteRgb(I), PcRgb[Pc]) < Distance(PaletteRgb(Best), PcRgb[Pc]))
                Best = I;
        Index[Pc] = Best;
    }
    return Index;
}();

void AppendNumber(std::string &Out, int N) {
    std::array<char, 12> Digits{};
    int Count = 0;
    do {
        Digits[static_cast<size_t>(Count++)] = static_cast<char>('0' + N % 10);
        N /= 10;
    } while (N > 0);
    while (Count > 0)
        Out += Digits[static_cast<size_t>(--Count)];
}

// CSI n Final, leaving out a parameter of 1 (the default of every sequence used here), after
// the control characters Before.
std::string Csi(int N, char Final, std::string_view Before = {}) {
    std::string S(Before);
    S += Esc;
    S += '[';
    if (N != 1)
        AppendNumber(S, N);
    S += Final;
    return S;
}

std::string CursorPosition(int X, int Y) {
    std::string S{Esc, '['};
    if (X != 0 || Y != 0)
        AppendNumber(S, Y + 1);
    if (X != 0) {
        S += ';';
        AppendNumber(S, X + 1);
    }
    S += 'H';
    return S;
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
    static constexpr std::string_view Blank = " ";
    if (IsBlank(Char))
        return Blank;
    if (Caps.Utf8)
        return Cp437Utf8(Char);
    static const std::array<char, 256> Ascii = [] {
        std::array<char, 256> A{};
        for (int B = 0; B < 256; ++B)
            A[static_cast<size_t>(B)] = Cp437Ascii(static_cast<uint8_t>(B));
        return A;
    }();
    return {&Ascii[Char], 1};
}

TScreenRenderer::TSgr TScreenRenderer::SgrOf(uint8_t Attr) const {
    const int Fg = Attr & 0x0F;
    const int Bg = Attr >> 4;
    TSgr S;
    if (Caps.Monochrome) {
        S.Reverse = Bg != 0;
        S.Bold = Fg > 8 && !S.Reverse;
    } else if (Caps.Colors >= 16 || Caps.DirectColor) {
        S.Fg = Fg;
        S.Bg = Bg;
    } else {
        S.Fg = Fg & 7;
        S.Bold = (Fg & 8) != 0;
        S.Bg = Bg & 7;
    }
    return S;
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
    const TSgr Want = SgrOf(Cell.Attr);
    if (IsBlank(Cell.Char))
        return Want.Bg == Current.Bg && Want.Reverse == Current.Reverse;
    return Want == Current;
}

void TScreenRenderer::SetColors(TCell Cell, std::string &Out) {
    if (Matches(Cell))
        return;
    TSgr Want = SgrOf(Cell.Attr);
    if (CurrentKnown && IsBlank(Cell.Char)) {
        Want.Fg = Current.Fg; // a blank needs only its background
        Want.Bold = Current.Bold;
    }
    std::string Params;
    auto Add = [&Params](int Code) {
        if (!Params.empty())
            Params += ';';
        AppendNumber(Params, Code);
    };
    const bool Reset = !CurrentKnown || (Current.Bold && !Want.Bold) ||
                       (Current.Reverse && !Want.Reverse) || (Current.Fg >= 0 && Want.Fg < 0) ||
                       (Current.Bg >= 0 && Want.Bg < 0);
    const TSgr From = Reset ? TSgr{} : Current;
    if (Reset && (Want.Bold || Want.Reverse || Want.Fg >= 0 || Want.Bg >= 0))
        Add(0);
    if (Want.Bold && !From.Bold)
        Add(1);
    if (Want.Reverse && !From.Reverse)
        Add(7);
    if (Want.Fg != From.Fg)
        AddColor(Params, Want.Fg, false);
    if (Want.Bg != From.Bg)
        AddColor(Params, Want.Bg, true);
    if (!Params.empty() || Reset) {
        Out += Esc;
        Out += '[';
        Out += Params;
        Out += 'm';
    }
    Current = Want;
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
    std::string Best = CursorPosition(X, Y);
    auto Consider = [&Best](std::string S) {
        if (S.size() < Best.size())
            Best = std::move(S);
    };
    if (Y == CurY) {
        if (CurX >= 0 && X > CurX) {
            Consider(Csi(X - CurX, 'C'));
            // Rewriting the unchanged cells in between may be shorter than a move.
            std::string Again;
            for (int Col = CurX; Col < X && Again.size() < Best.size(); ++Col) {
                const TCell Cell = Screen.At(Col, Y);
                if (!Matches(Cell)) {
                    Again.assign(Best.size(), ' ');
                    break;
                }
                Again += Glyph(Cell.Char);
            }
            Consider(std::move(Again));
        } else if (CurX > X) {
            Consider(Csi(CurX - X, 'D'));
            if (CurX - X <= 2)
                Consider(std::string(static_cast<size_t>(CurX - X), '\b'));
        }
        Consider(X == 0 ? std::string("\r") : Csi(X, 'C', "\r"));
        Consider(Csi(X + 1, 'G'));
    } else if (CurY >= 0 && Y == CurY + 1) {
        // The next row: a line feed moves straight down (output is not post-processed), then
        // along the row; often shorter than a position.
        if (X == CurX)
            Consider("\n");
        else if (CurX >= 0)
            Consider(X > CurX ? Csi(X - CurX, 'C', "\n") : Csi(CurX - X, 'D', "\n"));
        Consider(Csi(X + 1, 'G', "\n"));
        Consider(X == 0 ? std::string("\r\n") : Csi(X, 'C', "\r\n"));
    }
    if (X == CurX && CurY >= 0)
        Consider(Csi(Y + 1, 'd'));
    Out += Best;
    CurX = X;
    CurY = Y;
}

void TScreenRenderer::Clear(const TScreen &Screen, std::string &Out) {
    Size = Screen.Size();
    const size_t Count = static_cast<size_t>(Size.X) * static_cast<size_t>(Size.Y);
    Shown.assign(Count, Unknown);
    CurrentKnown = false;
    if (Caps.BackColorErase || Caps.Monochrome) {
        // Clear in the background most blanks have, so they need not be sent.
        std::array<int, 16> Blanks{};
        for (int Y = 0; Y < Size.Y; ++Y)
            for (int X = 0; X < Size.X; ++X)
                if (const TCell C = Screen.At(X, Y); IsBlank(C.Char))
                    ++Blanks[C.Attr >> 4];
        int Bg = 0;
        for (int I = 1; I < 16; ++I)
            if (Blanks[static_cast<size_t>(I)] > Blanks[static_cast<size_t>(Bg)])
                Bg = I;
        if (Caps.Monochrome)
            Bg = 0; // reverse video does not fill an erased screen
        const TCell Fill{' ', static_cast<uint8_t>(Bg << 4 | 0x07)};
        SetColors(Fill, Out);
        Shown.assign(Count, KeyOf(Fill));
    } else {
        Out += "\x1b[m";
        Current = TSgr{};
        CurrentKnown = true;
    }
    Out += "\x1b[H\x1b[2J";
    CurX = CurY = 0;
}

void TScreenRenderer::RenderRow(const TScreen &Screen, int Y, std::string &Out) {
    const int Width = Size.X;
    const int End = Caps.SkipLastCell && Y == Size.Y - 1 ? Width - 1 : Width;
    uint32_t *ShownRow = &Shown[static_cast<size_t>(Y) * static_cast<size_t>(Width)];
    const TCell *Row = Screen.Row(Y);
    for (int X = 0; X < End;) {
        const TCell Cell = Row[X];
        const uint32_t Key = KeyOf(Cell);
        if (ShownRow[X] == Key) {
            ++X;
            continue;
        }
        int Run = 1; // cells from x on that look the same
        while (X + Run < End && KeyOf(Row[X + Run]) == Key)
            ++Run;
        int Changed = 0;
        for (int I = X; I < X + Run; ++I)
            Changed += ShownRow[I] != Key;
        const bool Blank = IsBlank(Cell.Char);
        // Where a changed cell follows the run, a repeated blank is shorter than erasing, which
        // leaves the cursor behind, to be moved over the run again.
        const bool RepeatInstead =
            Caps.Repeat && X + Run < End && ShownRow[X + Run] != KeyOf(Row[X + Run]);
        if (Blank && Caps.BackColorErase && X + Run == Width && Changed > 3) {
            MoveTo(X, Y, Screen, Out);
            SetColors(Cell, Out);
            Out += "\x1b[K";
        } else if (Blank && Caps.BackColorErase && Caps.EraseChars && Changed >= 12 &&
                   !RepeatInstead) {
            MoveTo(X, Y, Screen, Out);
            SetColors(Cell, Out);
            Out += Csi(Run, 'X');
        } else {
            MoveTo(X, Y, Screen, Out);
            // A blank shows only its background: when a changed glyph on the same background
            // follows, its colours are taken now, in one change instead of two.
            const bool GlyphNext = Blank && X + Run < End && !IsBlank(Row[X + Run].Char) &&
                                   (Row[X + Run].Attr >> 4) == (Cell.Attr >> 4) &&
                                   ShownRow[X + Run] != KeyOf(Row[X + Run]);
            SetColors(GlyphNext && !Matches(Cell) ? Row[X + Run] : Cell, Out);
            const std::string_view Text = Glyph(Cell.Char);
            Out += Text;
            // Repeat the glyph over the rest of the run where that is shorter than sending it.
            // Only an ASCII one: tmux, for one, repeats nothing after a UTF-8 character.
            std::string Repeat = Csi(Run - 1, 'b');
            const bool Ascii = Text.size() == 1 && static_cast<unsigned char>(Text[0]) < 0x80;
            if (Caps.Repeat && Ascii && Run > 1 && Repeat.size() < Text.size() * (Run - 1)) {
                Out += Repeat;
            } else {
                Run = 1;
            }
            CurX = X + Run < Width ? X + Run : -1; // at the right edge the terminals differ
        }
        for (int I = X; I < X + Run; ++I)
            ShownRow[I] = Key;
        X += Run;
    }
}

void TScreenRenderer::RenderCursor(const TScreen &Screen, std::string &Out) {
    const TPoint P = Screen.CursorPos;
    const bool OnScreen = P.X >= 0 && P.Y >= 0 && P.X < Size.X && P.Y < Size.Y;
    if (!OnScreen || Screen.Cursor == TCursorShape::Hidden) {
        if (CursorState != 0)
            Out += Caps.HideCursor;
        CursorState = 0;
        // A hidden cursor still goes to its cell: screen readers follow it.
        if (OnScreen)
            MoveTo(P.X, P.Y, Screen, Out);
        return;
    }
    MoveTo(P.X, P.Y, Screen, Out);
    const bool Block = Screen.Cursor == TCursorShape::Block;
    if (Block != BlockShape && !Caps.BlockCursor.empty()) {
        Out += Block ? Caps.BlockCursor : Caps.NormalCursor;
        BlockShape = Block;
        ShapeChanged = true;
    }
    if (CursorState != 1)
        Out += Caps.ShowCursor;
    CursorState = 1;
}

void TScreenRenderer::Render(const TScreen &Screen, std::string &Out) {
    if (!(Screen.Size() == Size))
        Clear(Screen, Out);
    for (int Y = 0; Y < Size.Y; ++Y)
        RenderRow(Screen, Y, Out);
    RenderCursor(Screen, Out);
}
