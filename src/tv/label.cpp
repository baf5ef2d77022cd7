/*
 * Draws a caption and acts for the control in Link: a click or the hot key focuses that control,
 * and its focus broadcasts switch the highlight. Link may be null; the caption then still draws
 * and uses up clicks, but focuses nothing.
 */
#include "tv/label.h"

TLabel::TLabel(const TRect &Bounds, std::string_view AText, TView *ALink)
    : TStaticText(Bounds, AText), Link(ALink) {
    Options |= ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
}

void TLabel::Draw() {
    // The low byte colours the text and the high byte the shortcut: entries 1 and 3 normally, 2
    // and 4 when highlighted.
    const uint16_t Colors = Light ? GetColor(0x0402) : GetColor(0x0301);
    TDrawBuffer B;
    B.MoveChar(0, ' ', static_cast<uint8_t>(Colors & 0xFF), Size.X);
    B.MoveCStr(1, Text, Colors);
    WriteLine(0, 0, Size.X, 1, B);
}

void TLabel::FocusLink(TEvent &Event) {
    if (Link != nullptr && (Link->Options & ofSelectable) && !Link->GetState(sfDisabled))
        Link->Focus();
    // Cleared even when the control cannot take the focus.
    ClearEvent(Event);
}

void TLabel::HandleEvent(TEvent &Event) {
    TStaticText::HandleEvent(Event);
    if (Event.What == evMouseDown) {
        // The wheel scrolls; it never moves the focus.
        if (!(Event.Mouse.Buttons & mbWheel))
            FocusLink(Event);
    } else if (Event.What == evKeyDown && IsHotKey(Event, Text)) {
        FocusLink(Event);
    } else if (Event.What == evBroadcast && Link != nullptr && Event.Message.InfoPtr == Link &&
               (Event.Message.Command == cmReceivedFocus ||
                Event.Message.Command == cmReleasedFocus)) {
        Light = Link->GetState(sfFocused);
        DrawView();
    }
}

TPalette TLabel::GetPalette() const {
    static constexpr char P[] = {7, 8, 9, 9};
    return {P, sizeof P};
}

TRect TLabel::KeptInSightWith(const TView &Focused) const {
    return &Focused == Link ? GetBounds() : TRect{};
}
