// Where a row's text moved along it (a hint that gained a word at its start, a letter typed into
// the middle of a line), shifting the rest of the row right (ICH) or left (DCH) and then drawing
// what still differs is often shorter than drawing every moved cell again. Each row is looked at
// alone: up to a few shifts, each the one that takes the most off a rough count of the bytes the
// row then costs (its changed glyphs and a move to each run of them); Render weighs the result
// against drawing without them, colours and moves counted.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tv/platform/control_sequence.h"
#include "tv/platform/screen_renderer.h"

namespace {

constexpr size_t MoveBytes = 4; // a typical move along a row: \e[12C, \e[5G
// A row with fewer changed cells gains nothing: a shift and its move cost about seven bytes.
constexpr int MinChanged = 6;
// A shift is tried only where it makes at least this many changed cells show as they should.
constexpr int MinGained = 4;
// The most runs of changed cells of a row at whose start a shift is tried.
constexpr size_t MaxStarts = 8;

// Row shifted: cells X on moved By right (Fill coming in at X) or, By negative, left (Fill
// coming in at the right edge), as the terminal does it.
template <class T> void Shift(T *Row, int Width, int X, int By, T Fill) {
    if (By > 0) {
        std::copy_backward(Row + X, Row + Width - By, Row + Width);
        std::fill(Row + X, Row + X + By, Fill);
    } else {
        std::copy(Row + X - By, Row + Width, Row + X);
        std::fill(Row + Width + By, Row + Width, Fill);
    }
}

// A rough count of what drawing the cells of Has that differ from Want costs from the cursor at
// column From (-1: elsewhere): their glyphs' bytes, and a move to each run of them (or the cells
// in between written again, where those are fewer).
size_t DrawBytes(const std::vector<uint32_t> &Has, const std::vector<uint32_t> &Want,
                 const std::vector<uint8_t> &Bytes, int End, int From) {
    size_t Total = 0;
    int Cursor = From;
    for (int X = 0; X < End; ++X) {
        const auto I = static_cast<size_t>(X);
        if (Has[I] == Want[I])
            continue;
        if (X != Cursor)
            Total += Cursor >= 0 && X > Cursor
                         ? std::min(MoveBytes, static_cast<size_t>(X - Cursor))
                         : MoveBytes;
        Total += Bytes[I];
        Cursor = X + 1;
    }
    return Total;
}

std::string ShiftSequence(int By) {
    return Csi(std::abs(By), By > 0 ? '@' : 'P');
}

} // namespace

// What the blanks a shift brings in show: the background set, where the terminal fills with it.
uint32_t TScreenRenderer::ShiftFill() const {
    if (!Caps.BackColorErase || Caps.Monochrome || !Wire.SgrKnown || Wire.Sgr.Bg < 0 ||
        Wire.Sgr.Reverse)
        return Unknown;
    return ' ' | static_cast<uint32_t>(Wire.Sgr.Bg) << 12;
}

void TScreenRenderer::PlanShifts(const TScreen &Screen) {
    Shifts.clear();
    if (!Caps.InsertChars && !Caps.DeleteChars)
        return;
    size_t Work = 0;
    for (int Y = 0; Y < Size.Y && Work < MaxShiftWork; ++Y)
        PlanRowShifts(Screen, Y, Work);
}

void TScreenRenderer::PlanRowShifts(const TScreen &Screen, int Y, size_t &Work) {
    const int Width = Size.X;
    const auto W = static_cast<size_t>(Width);
    const int End = Caps.SkipLastCell && Y == Size.Y - 1 ? Width - 1 : Width;
    const TCell *Row = Screen.Row(Y);
    const auto ShownRow = Shown.begin() + static_cast<std::ptrdiff_t>(CellIndex(0, Y));
    int Changed = 0;
    for (int X = 0; X < End; ++X)
        Changed += ShownRow[X] != KeyOf(Row[X]);
    Work += W;
    if (Changed < MinChanged)
        return;
    std::vector<uint32_t> Has(ShownRow, ShownRow + static_cast<std::ptrdiff_t>(W)), Want(W), Try(W);
    std::vector<uint8_t> Bytes(W);
    for (size_t X = 0; X < W; ++X) {
        Want[X] = KeyOf(Row[X]);
        Bytes[X] = static_cast<uint8_t>(Glyph(Row[X].Char).size());
    }
    const uint32_t Fill = ShiftFill();
    size_t Sent = 0; // the bytes of the shifts chosen so far, their moves included
    int From = -1;   // where the last of them left the cursor
    size_t Cost = DrawBytes(Has, Want, Bytes, End, From);
    for (int Round = 0; Round < MaxRowShifts; ++Round) {
        std::vector<int> Starts;
        for (int X = 0; X < End && Starts.size() < MaxStarts; ++X) {
            const auto I = static_cast<size_t>(X);
            if (Has[I] != Want[I] && (X == 0 || Has[I - 1] == Want[I - 1]))
                Starts.push_back(X);
        }
        size_t Least = Cost;
        TShift Best;
        for (int By = -MaxShift; By <= MaxShift && Work < MaxShiftWork; ++By) {
            if (By == 0 || std::abs(By) >= Width || (By > 0 && !Caps.InsertChars) ||
                (By < 0 && !Caps.DeleteChars))
                continue;
            int Gained = 0;
            for (int X = 0; X < End; ++X) {
                const int Old = X - By;
                const auto I = static_cast<size_t>(X);
                Gained += Has[I] != Want[I] && Old >= 0 && Old < Width &&
                          Has[static_cast<size_t>(Old)] == Want[I];
            }
            Work += W;
            if (Gained < MinGained)
                continue;
            for (const int At : Starts) {
                if (At + std::abs(By) > Width)
                    continue;
                Try = Has;
                Shift(Try.data(), Width, At, By, Fill);
                Work += W;
                const size_t Total = Sent + (At == From ? 0 : MoveBytes) +
                                     ShiftSequence(By).size() +
                                     DrawBytes(Try, Want, Bytes, End, At);
                if (Total < Least) {
                    Least = Total;
                    Best = {Y, At, By};
                }
            }
        }
        if (Best.By == 0)
            return;
        Shifts.push_back(Best);
        Sent += (Best.X == From ? 0 : MoveBytes) + ShiftSequence(Best.By).size();
        Shift(Has.data(), Width, Best.X, Best.By, Fill);
        From = Best.X;
        Cost = Least;
    }
}

void TScreenRenderer::SendShifts(const TScreen &Screen, std::string &Out) {
    // The colours stay as they are meanwhile: what came in is what ShiftFill said at planning.
    const uint32_t Fill = ShiftFill();
    const int FillFg = Fill == Unknown ? UnknownFg : Wire.Sgr.Fg;
    for (const TShift &S : Shifts) {
        // Not over the cells in between: they may not show yet what the screen has.
        MoveTo(Wire, S.X, S.Y, Screen, Out, nullptr, false);
        Out += ShiftSequence(S.By);
        Shift(&Shown[CellIndex(0, S.Y)], Size.X, S.X, S.By, Fill);
        Shift(&BlankFg[CellIndex(0, S.Y)], Size.X, S.X, S.By, FillFg);
    }
}
