/*
 * Paints a window's border, title and close icon, and turns a press on that icon into a close
 * command. The frame keeps no copy of the title or flags but reads them from its owner on each
 * use, so with an owner that is no TWindow it is a plain border. Drawing and mouse handling both
 * ask HasCloseIcon, so the icon reacts only while it is shown.
 */
#include "tv/frame.h"

#include <algorithm>

#include "tv/window.h"

namespace {
struct TLines {
    uint8_t TopLeft, Top, TopRight, Side, BottomLeft, BottomRight;
};
constexpr TLines Double = {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};
constexpr TLines Single = {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};
constexpr uint8_t CloseGlyph = 0xFE;
constexpr int CloseIconX = 2; // "[■]" in columns 2 to 4
constexpr int CloseIconWidth = 3;

const TWindow *WindowOf(const TView &Frame) {
    // Null when the frame has no owner or the owner is not a TWindow; callers must test for it.
    return dynamic_cast<const TWindow *>(Frame.Owner);
}

bool HasCloseIcon(const TView &Frame) {
    const TWindow *W = WindowOf(Frame);
    // The width test asks for at least 2 + 3 + 1 = 6 columns, so the icon never overwrites the
    // right corner.
    return W != nullptr && (W->Flags & wfClose) && Frame.GetState(sfActive) &&
           Frame.Size.X >= CloseIconX + CloseIconWidth + 1;
}
} // namespace

TFrame::TFrame(const TRect &Bounds) : TView(Bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    EventMask |= evBroadcast;
}

void TFrame::Draw() {
    const bool Active = GetState(sfActive);
    const TLines &L = Active ? Double : Single;
    const auto Interior = static_cast<uint8_t>(GetColor(1));
    const auto Border = static_cast<uint8_t>(GetColor(Active ? 3 : 1));
    const auto TitleColor = static_cast<uint8_t>(GetColor(Active ? 4 : 2));
    const int W = Size.X;
    const int H = Size.Y;
    if (W <= 0 || H <= 0)
        return;

    TDrawBuffer B;
    B.MoveChar(0, L.Top, Border, W);
    B.PutChar(0, L.TopLeft);
    B.PutChar(W - 1, L.TopRight);
    const bool Icon = HasCloseIcon(*this);
    if (const TWindow *Win = WindowOf(*this); Win != nullptr && !Win->Title.empty()) {
        // Keep the corners, and the icon's columns on both sides when there is one.
        const int Reserve = Icon ? CloseIconX + CloseIconWidth : 1;
        // The last 2 are the blanks around the title. With W = 20 and an icon, Reserve is 5 and
        // Room 8; a title cut to 8 gives Len 10 and X 5, just right of the icon's columns 2 to 4.
        const int Room = W - 2 * Reserve - 2;
        if (Room > 0) {
            std::string_view Title = Win->Title;
            Title = Title.substr(0, static_cast<size_t>(Room));
            const int Len = static_cast<int>(Title.size()) + 2;
            const int X = (W - Len) / 2;
            B.MoveChar(X, ' ', TitleColor, 1);
            B.MoveStr(X + 1, Title, TitleColor);
            B.MoveChar(X + Len - 1, ' ', TitleColor, 1);
        }
    }
    if (Icon) {
        B.MoveChar(CloseIconX, '[', Border, 1);
        B.MoveChar(CloseIconX + 1, CloseGlyph, static_cast<uint8_t>(GetColor(5)), 1);
        B.MoveChar(CloseIconX + 2, ']', Border, 1);
    }
    WriteLine(0, 0, W, 1, B);
    if (H == 1)
        return;

    B.MoveChar(0, ' ', Interior, W);
    B.MoveChar(0, L.Side, Border, 1);
    B.MoveChar(W - 1, L.Side, Border, 1);
    WriteLine(0, 1, W, H - 2, B);

    B.MoveChar(0, L.Top, Border, W);
    B.PutChar(0, L.BottomLeft);
    B.PutChar(W - 1, L.BottomRight);
    WriteLine(0, H - 1, W, 1, B);
}

void TFrame::HandleEvent(TEvent &Event) {
    TView::HandleEvent(Event);
    if (Event.What != evMouseDown || (Event.Mouse.Buttons & mbWheel) || !HasCloseIcon(*this))
        return;
    TPoint P = MakeLocal(Event.Mouse.Where);
    if (P.Y == 0 && P.X >= CloseIconX && P.X < CloseIconX + CloseIconWidth) {
        // The command carries the owner, so its receiver can tell which window is meant. Clearing
        // the press afterwards marks it as handled.
        PutEvent(TEvent::Command(evCommand, cmClose, Owner));
        ClearEvent(Event);
    }
}

void TFrame::SetState(uint16_t AState, bool Enable) {
    uint16_t Old = State;
    TView::SetState(AState, Enable);
    // The exclusive or keeps only flags that really changed, so setting a state again does not
    // redraw.
    if ((Old ^ State) & (sfActive | sfDragging))
        DrawView();
}

TPalette TFrame::GetPalette() const {
    static constexpr char P[] = {1, 1, 2, 2, 3};
    return {P, sizeof P};
}
