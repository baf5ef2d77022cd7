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

// Before its first changed cell is drawn: the row as it was (CollectRow counts its changed cells).
void TScreenRenderer::SaveRow(int Y) {
    const auto Begin = static_cast<std::ptrdiff_t>(CellIndex(0, Y));
    SavedRows.push_back({Y, 0});
    SavedShown.insert(SavedShown.end(), Shown.begin() + Begin, Shown.begin() + Begin + Size.X);
    SavedBlankFg.insert(SavedBlankFg.end(), BlankFg.begin() + Begin,
                        BlankFg.begin() + Begin + Size.X);
}

// The saved rows and those shown change places.
void TScreenRenderer::SwapSavedRows() {
    for (size_t I = 0; I < SavedRows.size(); ++I) {
        const auto Begin = static_cast<std::ptrdiff_t>(CellIndex(0, SavedRows[I].Y));
        const auto Saved = static_cast<std::ptrdiff_t>(I * static_cast<size_t>(Size.X));
        std::swap_ranges(Shown.begin() + Begin, Shown.begin() + Begin + Size.X,
                         SavedShown.begin() + Saved);
        std::swap_ranges(BlankFg.begin() + Begin, BlankFg.begin() + Begin + Size.X,
                         SavedBlankFg.begin() + Saved);
    }
}

void TScreenRenderer::PlanShifts(const TScreen &Screen) {
    ForgetShifts();
    if (!Caps.InsertChars && !Caps.DeleteChars)
        return;
    size_t Work = 0;
    for (size_t I = 0;
         I < SavedRows.size() && Work < MaxShiftWork && ShiftRows.size() < MaxShiftRows; ++I)
        if (SavedRows[I].Changed >= MinChanged) {
            if (ShiftRowOf.empty())
                ShiftRowOf.assign(static_cast<size_t>(Size.Y), -1);
            PlanRowShifts(Screen, I, Work);
        }
    if (ShiftRows.empty())
        ShiftRowOf.clear();
}

void TScreenRenderer::ForgetShifts() {
    Shifts.clear();
    ShiftRows.clear();
    ShiftRowOf.clear();
}

void TScreenRenderer::PlanRowShifts(const TScreen &Screen, size_t Saved, size_t &Work) {
    const int Y = SavedRows[Saved].Y;
    const int Width = Size.X;
    const auto W = static_cast<size_t>(Width);
    const int End = RowEnd(Y);
    const TCell *Row = Screen.Row(Y);
    const auto ShownRow = SavedShown.begin() + static_cast<std::ptrdiff_t>(Saved * W);
    std::vector<uint32_t> Has(ShownRow, ShownRow + static_cast<std::ptrdiff_t>(W)), Want(W), Try(W);
    std::vector<uint8_t> Bytes(W);
    for (size_t X = 0; X < W; ++X) {
        Want[X] = KeyOf(Row[X]);
        Bytes[X] = static_cast<uint8_t>(Glyph(Row[X].Char).size());
    }
    // What comes in: the background of the blank at the row's right edge, set before the
    // shifts are sent, where the terminal fills with the background; else to be drawn.
    TShiftRow Planned{Shifts.size(), 0, Row[Width - 1], false};
    Planned.FillKnown = Caps.BackColorErase && !Caps.Monochrome && IsBlank(Planned.Fill.Char);
    const uint32_t Fill = Planned.FillKnown ? KeyOf(Planned.Fill) : Unknown;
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
            break;
        Shifts.push_back(Best);
        Sent += (Best.X == From ? 0 : MoveBytes) + ShiftSequence(Best.By).size();
        Shift(Has.data(), Width, Best.X, Best.By, Fill);
        From = Best.X;
        Cost = Least;
    }
    Planned.Count = Shifts.size() - Planned.First;
    if (Planned.Count == 0)
        return;
    ShiftRowOf[static_cast<size_t>(Y)] = static_cast<int>(ShiftRows.size());
    ShiftRows.push_back(Planned);
}

// What the terminal will show once the shifts are sent, before any cell is drawn: the cells are
// collected against it. The blanks that come in have a text colour not known.
void TScreenRenderer::ApplyShifts() {
    for (const TShiftRow &Row : ShiftRows) {
        const uint32_t Fill = Row.FillKnown ? KeyOf(Row.Fill) : Unknown;
        for (size_t I = Row.First; I < Row.First + Row.Count; ++I) {
            const TShift &S = Shifts[I];
            Shift(&Shown[CellIndex(0, S.Y)], Size.X, S.X, S.By, Fill);
            Shift(&BlankFg[CellIndex(0, S.Y)], Size.X, S.X, S.By, UnknownFg);
        }
    }
}

void TScreenRenderer::SendRowShifts(TWire &W, size_t Row, const TScreen &Screen,
                                    std::string &Out) const {
    const TShiftRow &R = ShiftRows[Row];
    for (size_t I = R.First; I < R.First + R.Count; ++I) {
        const TShift &S = Shifts[I];
        // Not over the cells in between: they do not show yet what the screen has.
        MoveTo(W, S.X, S.Y, Screen, Out, nullptr, false);
        if (R.FillKnown)
            SetColors(W, R.Fill, Out);
        Out += ShiftSequence(S.By);
    }
    W.ShiftsSent |= uint64_t{1} << Row;
}

// The shifts of rows none of whose cells is drawn after them, at the end.
void TScreenRenderer::SendUnsentShifts(TWire &W, const TScreen &Screen, std::string &Out) const {
    for (size_t Row = 0; Row < ShiftRows.size(); ++Row)
        if ((W.ShiftsSent >> Row & 1) == 0)
            SendRowShifts(W, Row, Screen, Out);
}
