#include "tv/platform/screen_renderer.h"

#include <array>
#include <cstdint>

#include "charset/cp437.h"
#include "tv/platform/colour_codes.h"
#include "tv/platform/control_sequence.h"

namespace {

constexpr char Esc = '\x1b';

} // namespace

bool TScreenRenderer::IsBlank(uint8_t Char) {
    return Char == ' ' || Char == 0 || Char == 0xFF;
}

int TScreenRenderer::RowEnd(int Y) const {
    return Caps.SkipLastCell && Y == Size.Y - 1 ? Size.X - 1 : Size.X;
}

TScreenRenderer::TScreenRenderer(TTerminalCaps ACaps) : Caps(std::move(ACaps)) {
    if (Caps.DirectColor)
        Depth = TColourDepth::Direct;
    else if (Caps.Colors >= 256)
        Depth = TColourDepth::Palette256;
}

void TScreenRenderer::Invalidate() {
    Size = {-1, -1};
    Wire = {};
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

bool TScreenRenderer::Matches(const TWire &W, TCell Cell) const {
    if (!W.SgrKnown)
        return false;
    const TSgr Want = SgrOf(Cell.Attr);
    if (IsBlank(Cell.Char))
        return Want.Bg == W.Sgr.Bg && Want.Reverse == W.Sgr.Reverse;
    return Want == W.Sgr;
}

void TScreenRenderer::SetColors(TWire &W, TCell Cell, std::string &Out) const {
    if (Matches(W, Cell))
        return;
    TSgr Want = SgrOf(Cell.Attr);
    if (W.SgrKnown && IsBlank(Cell.Char)) {
        Want.Fg = W.Sgr.Fg; // a blank needs only its background
        Want.Bold = W.Sgr.Bold;
    }
    std::string Params;
    auto Add = [&Params](int Code) {
        if (!Params.empty())
            Params += ';';
        AppendNumber(Params, Code);
    };
    auto AddColour = [&Params, this](int Pc, bool Background) {
        if (!Params.empty())
            Params += ';';
        AppendColourParams(Params, Pc, Background, Depth);
    };
    const TSgr &Now = W.Sgr;
    const bool Reset = !W.SgrKnown || (Now.Bold && !Want.Bold) || (Now.Reverse && !Want.Reverse) ||
                       (Now.Fg >= 0 && Want.Fg < 0) || (Now.Bg >= 0 && Want.Bg < 0);
    const TSgr From = Reset ? TSgr{} : Now;
    if (Reset && (Want.Bold || Want.Reverse || Want.Fg >= 0 || Want.Bg >= 0))
        Add(0);
    if (Want.Bold && !From.Bold)
        Add(1);
    if (Want.Reverse && !From.Reverse)
        Add(7);
    // Only what differs: the foreground, the background, or both.
    if (Want.Fg != From.Fg)
        AddColour(Want.Fg, false);
    if (Want.Bg != From.Bg)
        AddColour(Want.Bg, true);
    if (!Params.empty() || Reset) {
        Out += Esc;
        Out += '[';
        Out += Params;
        Out += 'm';
    }
    W.Sgr = Want;
    W.SgrKnown = true;
}

void TScreenRenderer::Clear(const TScreen &Screen, std::string &Out) {
    Size = Screen.Size();
    const size_t Count = static_cast<size_t>(Size.X) * static_cast<size_t>(Size.Y);
    Shown.assign(Count, Unknown);
    BlankFg.assign(Count, UnknownFg);
    Wire.SgrKnown = false;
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
        if (Caps.Monochrome) {
            SetColors(Wire, Fill, Out);
        } else {
            // The background alone: each glyph sets its foreground anyway.
            Wire.Sgr = TSgr{};
            Wire.Sgr.Bg = SgrOf(Fill.Attr).Bg;
            Wire.SgrKnown = true;
            Out += "\x1b[0;";
            AppendColourParams(Out, Wire.Sgr.Bg, true, Depth);
            Out += 'm';
        }
        Shown.assign(Count, KeyOf(Fill));
        BlankFg.assign(Count, Wire.Sgr.Fg);
    } else {
        Out += "\x1b[m";
        Wire.Sgr = TSgr{};
        Wire.SgrKnown = true;
    }
    Out += "\x1b[H\x1b[2J";
    Wire.X = Wire.Y = 0;
}

// Whether Step, whose first cell is Cell, follows Piece in its row without a colour change and
// after a few cells at most, which the cursor passes over or writes again.
bool TScreenRenderer::Joins(const TPiece &Piece, const TStep &Step, TCell Cell, int Gap) const {
    const TStep &Last = Steps[Piece.FirstStep + Piece.Steps - 1];
    if (Last.Kind != TStep::TKind::Glyphs || Step.X - (Last.X + Last.Run) > Gap)
        return false; // an erase leaves the cursor where it began
    const TSgr Want = SgrOf(Cell.Attr), Have = SgrOf(Piece.Look.Attr);
    if (Want.Bg != Have.Bg || Want.Reverse != Have.Reverse)
        return false;
    return IsBlank(Cell.Char) || IsBlank(Piece.Look.Char) || Want == Have;
}

void TScreenRenderer::CollectRow(const TScreen &Screen, int Y, bool SaveRows) {
    const int Width = Size.X;
    const int End = RowEnd(Y);
    uint32_t *ShownRow = &Shown[CellIndex(0, Y)];
    const TCell *Row = Screen.Row(Y);
    bool Saved = !SaveRows;
    for (int X = 0; X < End;) {
        const TCell Cell = Row[X];
        const uint32_t Key = KeyOf(Cell);
        if (ShownRow[X] == Key) {
            ++X;
            continue;
        }
        if (!Saved) {
            SaveRow(Y);
            Saved = true;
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
        TStep Step{X, Run};
        if (Blank && Caps.BackColorErase && X + Run == Width && Changed > 3) {
            Step.Kind = TStep::TKind::EraseLine;
        } else if (Blank && Caps.BackColorErase && Caps.EraseChars && Changed >= 12 &&
                   !RepeatInstead) {
            Step.Kind = TStep::TKind::EraseChars;
        } else {
            // Repeat the glyph over the rest of the run where that is shorter than sending it.
            // Only an ASCII one: tmux, for one, repeats nothing after a UTF-8 character.
            const std::string_view Text = Glyph(Cell.Char);
            const bool Ascii = Text.size() == 1 && static_cast<unsigned char>(Text[0]) < 0x80;
            Step.Repeat = Caps.Repeat && Ascii && Run > 1 &&
                          Csi(Run - 1, 'b').size() < Text.size() * static_cast<size_t>(Run - 1);
            if (!Step.Repeat)
                Step.Run = 1;
        }
        if (SaveRows) // the cells this step draws that change: its first, or all the run's
            SavedRows.back().Changed += Step.Run == Run ? Changed : 1;
        Steps.push_back(Step);
        AddStep(Pieces, Y, Cell, 0);
        AddStep(Coarse, Y, Cell, MaxGap);
        for (int I = X; I < X + Step.Run; ++I)
            ShownRow[I] = Key;
        X += Step.Run;
    }
}

// Adds the last step, of row Y, whose first cell is Cell, to the last of Into where it joins it
// across at most Gap cells, else as a piece of its own.
void TScreenRenderer::AddStep(std::vector<TPiece> &Into, int Y, TCell Cell, int Gap) const {
    const size_t Index = Steps.size() - 1;
    if (!Into.empty() && Into.back().Y == Y && Joins(Into.back(), Steps[Index], Cell, Gap)) {
        TPiece &Piece = Into.back();
        ++Piece.Steps;
        if (IsBlank(Piece.Look.Char))
            Piece.Look = Cell; // the first glyph's colours, taken by the blanks before it
    } else {
        Into.push_back({Y, Steps[Index].X, Cell, Index, 1});
    }
}

void TScreenRenderer::DrawPiece(TWire &W, const TPiece &Piece, const TScreen &Screen,
                                std::string &Out, TBlankColours *Blanks) const {
    if (!ShiftRowOf.empty())
        if (const int Row = ShiftRowOf[static_cast<size_t>(Piece.Y)];
            Row >= 0 && (W.ShiftsSent >> Row & 1) == 0)
            SendRowShifts(W, static_cast<size_t>(Row), Screen, Out);
    MoveTo(W, Piece.X, Piece.Y, Screen, Out, Blanks);
    SetColors(W, Piece.Look, Out);
    const TCell *Row = Screen.Row(Piece.Y);
    for (size_t I = Piece.FirstStep; I < Piece.FirstStep + Piece.Steps; ++I) {
        const TStep &Step = Steps[I];
        MoveTo(W, Step.X, Piece.Y, Screen, Out, Blanks); // over the cells that stay as they are
        if (Blanks != nullptr && IsBlank(Row[Step.X].Char)) {
            // Erasing, too, gives the cells the colours set.
            const int Last = Step.Kind == TStep::TKind::EraseLine ? Size.X : Step.X + Step.Run;
            for (int X = Step.X; X < Last; ++X)
                Blanks->push_back({CellIndex(X, Piece.Y), W.Sgr.Fg});
        }
        switch (Step.Kind) {
        case TStep::TKind::EraseLine:
            Out += "\x1b[K";
            break;
        case TStep::TKind::EraseChars:
            Out += Csi(Step.Run, 'X');
            break;
        case TStep::TKind::Glyphs:
            Out += Glyph(Row[Step.X].Char);
            if (Step.Repeat)
                Out += Csi(Step.Run - 1, 'b');
            // At the right edge the terminals differ.
            W.X = Step.X + Step.Run < Size.X ? Step.X + Step.Run : -1;
            break;
        }
    }
}

// Some terminals (mlterm) draw the cursor in the colour of the text of its cell, and a blank's
// text colour is whatever was set when it was drawn: the blank under a shown cursor is drawn
// again where that was another colour than its own.
void TScreenRenderer::ColourUnderCursor(const TScreen &Screen, std::string &Out) {
    const TPoint P = Screen.CursorPos;
    if (P.X < 0 || P.Y < 0 || P.X >= Size.X || P.Y >= Size.Y ||
        Screen.Cursor == TCursorShape::Hidden)
        return;
    const TCell Cell = Screen.At(P.X, P.Y);
    const int Fg = SgrOf(Cell.Attr).Fg;
    if (!IsBlank(Cell.Char) || BlankFg[CellIndex(P.X, P.Y)] == Fg)
        return;
    MoveTo(Wire, P.X, P.Y, Screen, Out);
    SetColors(Wire, {'X', Cell.Attr}, Out); // as a glyph's: the text colour too
    if (Caps.BackColorErase && Caps.EraseChars) {
        // The blanks after it too (the rest of an input line, where typing goes next), erased
        // with the cursor left on the first.
        int Run = 1;
        while (P.X + Run < Size.X && Screen.At(P.X + Run, P.Y).Attr == Cell.Attr &&
               IsBlank(Screen.At(P.X + Run, P.Y).Char))
            ++Run;
        Out += Csi(Run, 'X');
        for (int X = P.X; X < P.X + Run; ++X)
            BlankFg[CellIndex(X, P.Y)] = Fg;
        return;
    }
    Out += ' ';
    Wire.X = P.X + 1 < Size.X ? P.X + 1 : -1;
    BlankFg[CellIndex(P.X, P.Y)] = Fg;
}

size_t TScreenRenderer::CellIndex(int X, int Y) const {
    return static_cast<size_t>(Y) * static_cast<size_t>(Size.X) + static_cast<size_t>(X);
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
            MoveTo(Wire, P.X, P.Y, Screen, Out);
        return;
    }
    MoveTo(Wire, P.X, P.Y, Screen, Out);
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

void TScreenRenderer::DrawChanges(const TScreen &Screen, std::string &Out, bool SaveRows) {
    Wire.ShiftsSent = 0;
    if (SaveRows) {
        SavedRows.clear();
        SavedShown.clear();
        SavedBlankFg.clear();
    }
    Steps.clear();
    Pieces.clear();
    Coarse.clear();
    for (int Y = 0; Y < Size.Y; ++Y)
        CollectRow(Screen, Y, SaveRows);
    DrawPieces(Screen, Out);
}

void TScreenRenderer::Render(const TScreen &Screen, std::string &Out) {
    if (!(Screen.Size() == Size))
        Clear(Screen, Out);
    const TWire Before = Wire;
    const size_t Start = Out.size();
    DrawChanges(Screen, Out, Caps.InsertChars || Caps.DeleteChars);
    PlanShifts(Screen);
    if (!ShiftRows.empty()) {
        // The shifts were chosen by a rough count of bytes: drawn with them too, the shorter
        // is sent.
        const size_t PlainBytes = Out.size() - Start + CursorMoveBytes(Wire, Screen);
        const TWire Plain = Wire;
        SwapSavedRows(); // the rows as they were before; those drawn plainly kept
        Wire = Before;
        ApplyShifts();
        std::string Shifted;
        DrawChanges(Screen, Shifted, false);
        if (Shifted.size() + CursorMoveBytes(Wire, Screen) < PlainBytes) {
            Out.resize(Start);
            Out += Shifted;
        } else {
            SwapSavedRows();
            Wire = Plain;
        }
        ForgetShifts();
    }
    ColourUnderCursor(Screen, Out);
    RenderCursor(Screen, Out);
}
