// A view's place on the screen and its drawing: geometry, colours through the owners' palettes,
// and its rows written to the application's screen where no view in front covers them.
#include "tv/view.h"

#include <algorithm>
#include <vector>

#include "tv/group.h"
#include "tv/program.h"

namespace {
constexpr uint8_t ErrorAttr = 0xCF;
constexpr uint8_t ShadowAttr = 0x08;

TRect Offset(TRect R, TPoint By) {
    R.Move(By.X, By.Y);
    return R;
}

// The column span [From, To) of R on row Y, or an empty span.
bool RowSpan(const TRect &R, int Y, int &From, int &To) {
    if (Y < R.A.Y || Y >= R.B.Y || R.A.X >= R.B.X)
        return false;
    From = R.A.X;
    To = R.B.X;
    return true;
}

} // namespace

TView::TView(const TRect &Bounds) {
    SetBounds(Bounds);
}

TView::~TView() = default;

// Geometry.

TRect TView::GetBounds() const {
    return {Origin, Origin + Size};
}

TRect TView::GetExtent() const {
    return {{0, 0}, Size};
}

// Each owner's extent is moved into this view's coordinates and cut out of the clip; Offs grows by
// one owner's origin per level. A 10 x 4 view at (5, 3) in a 12 x 10 owner sees that owner as (-5,
// -3) to (7, 7), which leaves (0, 0) to (7, 4).
TRect TView::GetClipRect() const {
    TRect Clip = GetExtent();
    TPoint Offs = Origin;
    for (const TGroup *G = Owner; G != nullptr; G = G->Owner) {
        TRect OwnerExtent = G->GetExtent();
        OwnerExtent.Move(-Offs.X, -Offs.Y);
        Clip.Intersect(OwnerExtent);
        Offs = Offs + G->Origin;
    }
    return Clip;
}

void TView::SetBounds(const TRect &Bounds) {
    Layout = Bounds;
    Origin = Bounds.A;
    Size = {std::max(Bounds.B.X - Bounds.A.X, 0), std::max(Bounds.B.Y - Bounds.A.Y, 0)};
}

void TView::ChangeBounds(const TRect &Bounds) {
    if (Owner == nullptr || !Exposed()) {
        SetBounds(Bounds);
        return;
    }
    // The old place and shadow must be taken before SetBounds overwrites them. The owner then
    // redraws one rectangle around both places, so the cells the view has left are painted over as
    // well.
    TRect Old = GetBounds();
    Old.Union(ShadowRect());
    SetBounds(Bounds);
    TRect New = GetBounds();
    New.Union(ShadowRect());
    Old.Union(New);
    Owner->DrawUnderRect(Old, nullptr);
}

void TView::CalcBounds(TRect &Bounds, TPoint Delta) {
    // Starts from Layout and not from the clamped Size: a view 10 wide whose right edge moves by
    // -15 is laid out at -5 and shown at 0, and +15 later gives 10 again instead of 15.
    Bounds = Layout;
    if (GrowMode & gfGrowLoX)
        Bounds.A.X += Delta.X;
    if (GrowMode & gfGrowHiX)
        Bounds.B.X += Delta.X;
    if (GrowMode & gfGrowLoY)
        Bounds.A.Y += Delta.Y;
    if (GrowMode & gfGrowHiY)
        Bounds.B.Y += Delta.Y;
}

void TView::MoveTo(int X, int Y) {
    TRect R = Layout;
    R.Move(X - R.A.X, Y - R.A.Y);
    ChangeBounds(R);
}

TPoint TView::MakeGlobal(TPoint Local) const {
    for (const TView *V = this; V != nullptr; V = V->Owner)
        Local = Local + V->Origin;
    return Local;
}

TPoint TView::MakeLocal(TPoint Global) const {
    return Global - MakeGlobal({0, 0});
}

bool TView::MouseInView(TPoint Global) const {
    return GetExtent().Contains(MakeLocal(Global));
}

bool TView::ContainsMouse(const TEvent &Event) const {
    return (State & sfVisible) && MouseInView(Event.Mouse.Where);
}

// Drawing.

void TView::Draw() {
    TDrawBuffer B;
    B.MoveChar(0, ' ', static_cast<uint8_t>(GetColor(1)), Size.X);
    WriteLine(0, 0, Size.X, Size.Y, B);
}

void TView::DrawView() {
    if (Exposed())
        Draw();
}

bool TView::Exposed() const {
    if (TProgram::Application == nullptr)
        return false;
    const TView *V = this;
    // The loop ends at the root without testing its sfVisible; the root has to be the application
    // itself, so a view in a group not yet inserted is never exposed.
    for (; V->Owner != nullptr; V = V->Owner)
        if (!(V->State & sfVisible))
            return false;
    return V == TProgram::Application && !GetClipRect().Empty();
}

TRect TView::ShadowBounds() const {
    return Offset(GetBounds(), {2, 1});
}

TRect TView::ShadowRect() const {
    if (!(State & sfShadow))
        return {};
    return ShadowBounds();
}

TPalette TView::GetPalette() const {
    return {};
}

// Carries the index up the owners, each palette turning it into an index for the next, until the
// root's palette yields the attribute. A view with an empty palette passes the index on unchanged.
// A zero or an index past a palette's end gives ErrorAttr at once, which is not mapped further.
uint8_t TView::MapColor(uint8_t Index) const {
    if (Index == 0)
        return ErrorAttr;
    for (const TView *V = this; V != nullptr; V = V->Owner) {
        TPalette P = V->GetPalette();
        if (P.empty())
            continue;
        if (Index > P.size())
            return ErrorAttr;
        Index = static_cast<uint8_t>(P[Index - 1]);
        if (Index == 0)
            return ErrorAttr;
    }
    return Index;
}

uint16_t TView::GetColor(uint16_t Color) const {
    uint16_t Result = MapColor(static_cast<uint8_t>(Color & 0xFF));
    // A zero high byte means that no second colour was asked for and stays zero, where MapColor
    // would give ErrorAttr.
    if (Color >> 8)
        Result |= static_cast<uint16_t>(MapColor(static_cast<uint8_t>(Color >> 8)) << 8);
    return Result;
}

void TView::WriteRow(int X, int Y, int W, const TCell *Cells) {
    if (W <= 0 || !Exposed())
        return;
    TProgram &App = *TProgram::Application;
    TScreen &Screen = App.Screen();
    TPoint G = MakeGlobal({X, Y});
    TRect Clip = GetClipRect();
    // From here on everything is in screen coordinates, as DrawLimit and the other views' spans
    // are.
    Clip = Offset(Clip, MakeGlobal({0, 0}));
    Clip.Intersect({{0, 0}, Screen.Size()});
    Clip.Intersect(App.DrawLimit);
    if (G.Y < Clip.A.Y || G.Y >= Clip.B.Y)
        return;
    int From = std::max(G.X, Clip.A.X);
    int To = std::min(G.X + W, Clip.B.X);
    if (From >= To)
        return;

    // The spans of this row covered by visible views in front, and those under their shadows.
    std::vector<std::pair<int, int>> Covered;
    std::vector<std::pair<int, int>> Shaded;
    // Later subviews lie in front, so at each level only those after V count. Climbing to the
    // owner and repeating this also finds what covers the owner, such as a window in front of the
    // one that holds this view.
    for (const TView *V = this; V->Owner != nullptr; V = V->Owner) {
        const TGroup *Own = V->Owner;
        TPoint OwnOrigin = Own->MakeGlobal({0, 0});
        const auto &Subs = Own->Subviews();
        for (size_t I = static_cast<size_t>(Own->IndexOf(V)) + 1; I < Subs.size(); ++I) {
            const TView &S = *Subs[I];
            if (!(S.State & sfVisible))
                continue;
            int A = 0, B = 0;
            if (RowSpan(Offset(S.GetBounds(), OwnOrigin), G.Y, A, B))
                Covered.emplace_back(A, B);
            if (S.State & sfShadow) {
                TRect Sh = Offset(S.ShadowRect(), OwnOrigin);
                TRect OwnExtent = Offset(Own->GetExtent(), OwnOrigin);
                // A shadow falls only inside the group that holds its view.
                Sh.Intersect(OwnExtent);
                if (RowSpan(Sh, G.Y, A, B))
                    Shaded.emplace_back(A, B);
            }
        }
    }
    auto InAny = [](const std::vector<std::pair<int, int>> &Spans, int C) {
        return std::any_of(Spans.begin(), Spans.end(),
                           [C](auto S) { return C >= S.first && C < S.second; });
    };
    for (int C = From; C < To; ++C) {
        // Cover is tested before shadow, so a cell behind a front view is left alone even where
        // another view's shadow crosses it.
        if (InAny(Covered, C))
            continue;
        // Cells[0] belongs to column G.X even when that is clipped away: with G.X at -3 the first
        // cell written, in column 0, is Cells[3].
        TCell Cell = Cells[C - G.X];
        if (InAny(Shaded, C))
            Cell.Attr = ShadowAttr;
        Screen.At(C, G.Y) = Cell;
    }
}

void TView::WriteBuf(int X, int Y, int W, int H, const TCell *Buf) {
    for (int Row = 0; Row < H; ++Row)
        WriteRow(X, Y + Row, W, Buf + static_cast<ptrdiff_t>(Row) * W);
}

void TView::WriteLine(int X, int Y, int W, int H, const TDrawBuffer &Buf) {
    // One row buffer holds no more than MaxViewWidth cells, and a wider W would read past its end.
    W = std::min(W, MaxViewWidth);
    for (int Row = 0; Row < H; ++Row)
        WriteRow(X, Y + Row, W, Buf.Cells());
}

void TView::FillRows(int X, int Y, int H, uint8_t Char, uint8_t Attr) {
    TDrawBuffer B;
    B.MoveChar(0, Char, Attr, MaxViewWidth);
    // Goes right in steps of one buffer, the last piece narrowed to what is left; where X already
    // lies at or past the right edge nothing is written.
    for (; X < Size.X; X += MaxViewWidth)
        WriteLine(X, Y, std::min(MaxViewWidth, Size.X - X), H, B);
}
