/*
 * Shows a value within a range as an indicator between two arrows and turns mouse presses into
 * steps. SetParams stores the state, redraws when value or range changed, and tells the owner by
 * broadcast when the value moved. IndicatorPos serves both drawing and hit testing, so a click is
 * judged against the indicator as drawn.
 */
#include "tv/scroll_bar.h"

#include <algorithm>

#include "tv/group.h"

namespace {

// Page area, arrows, indicator.
constexpr char ScrollBarPalette[] = "\x04\x05\x05";

constexpr uint8_t UpArrow = 0x1E, DownArrow = 0x1F, LeftArrow = 0x11, RightArrow = 0x10;
constexpr uint8_t PageArea = 0xB1, Indicator = 0xFE;

} // namespace

TScrollBar::TScrollBar(const TRect &Bounds) : TView(Bounds) {
    EventMask |= evBroadcast;
    // A vertical bar keeps to the owner's right edge and stretches in height; a horizontal one
    // keeps to the bottom edge and stretches in width.
    GrowMode =
        Vertical() ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

TPalette TScrollBar::GetPalette() const {
    return {ScrollBarPalette, sizeof(ScrollBarPalette) - 1};
}

void TScrollBar::SetParams(int AValue, int AMin, int AMax, int APgStep, int AArStep) {
    // An inverted range shrinks to AMin alone; std::clamp needs its lower bound not above the
    // upper.
    AMax = std::max(AMax, AMin);
    AValue = std::clamp(AValue, AMin, AMax);
    const bool Moved = AValue != Value;
    const bool Changed = Moved || AMin != MinVal || AMax != MaxVal;
    Value = AValue;
    MinVal = AMin;
    MaxVal = AMax;
    PgStep = APgStep;
    ArStep = AArStep;
    if (Changed)
        DrawView();
    // Sent last, so that a receiver reads the new value and range. A change of range or steps
    // alone sends nothing.
    if (Moved && Owner != nullptr)
        Message(Owner, evBroadcast, cmScrollBarChanged, this);
}

// With length 10 and range 0 to 100, Span is 7: value 50 gives 350 / 100 + 1 = 4, and value 100
// gives 8, the cell before the end arrow. An empty range, or a bar with no room to move, gives 1.
// The product is taken in long long because it can exceed an int.
int TScrollBar::IndicatorPos() const {
    const int Span = Length() - 3; // cells between the arrows, less one
    if (Span <= 0 || MaxVal == MinVal)
        return 1;
    return static_cast<int>(static_cast<long long>(Value - MinVal) * Span / (MaxVal - MinVal)) + 1;
}

void TScrollBar::Draw() {
    const uint8_t Page = static_cast<uint8_t>(GetColor(1));
    const uint8_t Arrows = static_cast<uint8_t>(GetColor(2));
    const uint8_t Mark = static_cast<uint8_t>(GetColor(3));
    const int N = Length();
    TDrawBuffer B;
    B.MoveChar(0, PageArea, Page, N);
    B.MoveChar(0, Vertical() ? UpArrow : LeftArrow, Arrows, 1);
    if (N > 1)
        B.MoveChar(N - 1, Vertical() ? DownArrow : RightArrow, Arrows, 1);
    if (N > 2)
        B.MoveChar(IndicatorPos(), Indicator, Mark, 1);
    // The buffer holds the bar as a row, so a vertical bar is written one cell at a time, each on
    // its own line.
    if (Vertical()) {
        for (int Y = 0; Y < N; ++Y)
            WriteBuf(0, Y, 1, 1, &B[Y]);
    } else {
        WriteLine(0, 0, N, 1, B);
    }
}

void TScrollBar::HandleEvent(TEvent &Event) {
    TView::HandleEvent(Event);
    if (Event.What != evMouseDown)
        return;
    // Announces the click before the value changes, even when the click then moves nothing.
    Message(Owner, evBroadcast, cmScrollBarClicked, this);
    int Step = 0;
    if (Event.Mouse.Buttons & mbWheelUp) {
        Step = -ArStep;
    } else if (Event.Mouse.Buttons & mbWheelDown) {
        Step = ArStep;
    } else {
        const TPoint P = MakeLocal(Event.Mouse.Where);
        const int At = Vertical() ? P.Y : P.X;
        // The arrows step by ArStep and the areas between them and the indicator by PgStep. A
        // press on the indicator itself leaves Step at 0.
        if (At <= 0)
            Step = -ArStep;
        else if (At >= Length() - 1)
            Step = ArStep;
        else if (At < IndicatorPos())
            Step = -PgStep;
        else if (At > IndicatorPos())
            Step = PgStep;
    }
    SetValue(Value + Step);
    ClearEvent(Event);
}
