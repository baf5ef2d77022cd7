/*
 * Draws a push button with a half-block shadow and turns a click, the hot key, Space, or the
 * dialog's cmDefault into one call of Press. The default role travels between buttons by
 * broadcast: a plain button grabs it on gaining the focus and releases it on losing it, and the
 * bfDefault button gives way and takes it back. AmDefault holds the outcome, which both the
 * colours and the reaction to cmDefault depend on.
 */
#include "tv/button.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/program.h"

namespace {
constexpr uint8_t LowerHalf = 0xDC, FullBlock = 0xDB, UpperHalf = 0xDF;
constexpr uint8_t LeftMarker = 0xAF, RightMarker = 0xAE; // » « on monochrome screens
} // namespace

TButton::TButton(const TRect &Bounds, std::string_view ATitle, uint16_t ACommand, uint16_t AFlags)
    : TView(Bounds), Title(ATitle), Command(ACommand), Flags(AFlags),
      AmDefault((AFlags & bfDefault) != 0) {
    // Pre- and post-processing let the hot key reach the button while another control has the
    // focus.
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
}

void TButton::Draw() {
    // The low byte picks the palette entry of the face, the high byte that of the shortcut letter.
    // Disabled is tested first and uses entry 4 for both, so its shortcut does not stand out.
    uint16_t Colors = GetColor(0x0501);
    if (State & sfDisabled)
        Colors = GetColor(0x0404);
    else if (State & sfFocused)
        Colors = GetColor(0x0703);
    else if (AmDefault)
        Colors = GetColor(0x0602);
    const auto Face = static_cast<uint8_t>(Colors & 0xFF);
    const auto Shadow = static_cast<uint8_t>(GetColor(8));
    const int FaceWidth = Size.X - 1; // the last column is the shadow's
    const int TitleLen = CStrLen(Title);
    // Centres the title by its visible length: "O~K~" takes 2 cells, so on a view 10 wide it
    // starts at (9 - 2) / 2 = 3. A title wider than the face starts at column 0.
    int X = (Flags & bfLeftJust) ? 1 : std::max(0, (FaceWidth - TitleLen) / 2);

    TDrawBuffer B;
    const int FaceRows = Size.Y > 1 ? Size.Y - 1 : Size.Y;
    for (int Y = 0; Y < FaceRows; ++Y) {
        B.MoveChar(0, ' ', Face, FaceWidth);
        B.MoveChar(FaceWidth, Y == 0 ? LowerHalf : FullBlock, Shadow, 1);
        if (Y == 0) {
            B.MoveCStr(X, Title, Colors);
            // The cursor stays hidden, but where a screen reader follows it: on the title.
            SetCursor(X, 0);
            if ((State & sfFocused) && TProgram::AppPalette == TAppPalette::Monochrome) {
                if (X > 0)
                    B.MoveChar(X - 1, LeftMarker, Face, 1);
                if (X + TitleLen < FaceWidth)
                    B.MoveChar(X + TitleLen, RightMarker, Face, 1);
            }
            B.MoveChar(FaceWidth, LowerHalf, Shadow, 1);
        }
        WriteLine(0, Y, Size.X, 1, B);
    }
    if (Size.Y > 1) {
        B.MoveChar(0, ' ', Shadow, 1);
        B.MoveChar(1, UpperHalf, Shadow, Size.X - 1);
        WriteLine(0, Size.Y - 1, Size.X, 1, B);
    }
}

void TButton::HandleEvent(TEvent &Event) {
    if (Event.What == evMouseDown) {
        // The wheel has no release to wait for: it presses nothing.
        if (Event.Mouse.Buttons & mbWheel)
            return;
        // A click presses the button without taking the focus, unless bfGrabFocus.
        if (Flags & bfGrabFocus) {
            // The base class may use up the click while handling the focus; then the button is not
            // pressed.
            TView::HandleEvent(Event);
            if (Event.What == evNothing)
                return;
        }
        TrackClick(Event);
        return;
    }
    TView::HandleEvent(Event);
    if (Event.What == evKeyDown) {
        // Space counts only with the focus, since otherwise it belongs to the control being typed
        // in.
        if (IsHotKey(Event, Title) || ((State & sfFocused) && Event.KeyDown.CharCode() == ' ')) {
            Press();
            ClearEvent(Event);
        }
    } else if (Event.What == evBroadcast) {
        switch (Event.Message.Command) {
        case cmDefault:
            if (AmDefault && !(State & sfDisabled)) {
                Press();
                ClearEvent(Event);
            }
            break;
        case cmGrabDefault:
        case cmReleaseDefault:
            // The event stays uncleared, so the broadcast can go on to the other views.
            if (Flags & bfDefault) {
                AmDefault = Event.Message.Command == cmReleaseDefault;
                DrawView();
            }
            break;
        default:
            break;
        }
    }
}

// The release decides: letting go outside the button cancels the click.
void TButton::TrackClick(TEvent &Event) {
    ClearEvent(Event);
    TEvent Up;
    if (MouseEvent(Up, evMouseUp) && MouseInView(Up.Mouse.Where))
        Press();
}

// A bfDefault button sends nothing, because its role changes only through the broadcasts of the
// plain buttons, which ignore them in turn.
void TButton::MakeDefault(bool Enable) {
    if (Flags & bfDefault)
        return;
    Message(Owner, evBroadcast, Enable ? cmGrabDefault : cmReleaseDefault, this);
    AmDefault = Enable;
}

void TButton::SetState(uint16_t AState, bool Enable) {
    uint16_t Old = State;
    TView::SetState(AState, Enable);
    // Only bits that really flipped count, so setting the focus state twice sends no second grab
    // or release.
    const uint16_t Changed = Old ^ State;
    if (Changed & sfFocused)
        MakeDefault(Enable);
    // The look depends on the focus and on being disabled; selection alone changes nothing.
    if (Changed & (sfFocused | sfDisabled))
        DrawView();
}

// The history broadcast goes first, so it is delivered before the command is sent.
void TButton::Press() {
    Message(Owner, evBroadcast, cmRecordHistory, nullptr);
    if (Flags & bfBroadcast)
        Message(Owner, evBroadcast, Command, this);
    else
        PutEvent(TEvent::Command(evCommand, Command, this));
}

TPalette TButton::GetPalette() const {
    static constexpr char P[] = {10, 11, 12, 13, 14, 14, 14, 15};
    return {P, sizeof P};
}
