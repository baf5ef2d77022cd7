/*
 * Edits one line of text held in Data; the cursor, the selection and the scroll offset are all
 * indexes into it. For a key or pasted character, HandleEvent takes a snapshot, lets the movement
 * or editing code change the fields, then asks the validator where the key calls for it. A refusal
 * restores the snapshot; otherwise MakeCursorVisible adjusts the scroll offset, and the line is
 * redrawn. TypeChar, MoveCursor and DeleteSelection neither draw nor validate, so they rely on
 * HandleEvent for both.
 */
#include "tv/input_line.h"

#include <algorithm>

namespace {

constexpr uint8_t LeftArrow = 0x11;  // ◄
constexpr uint8_t RightArrow = 0x10; // ►

// Passive text, active text, selected text, scroll arrows.
constexpr char InputLinePalette[] = "\x13\x13\x14\x15";

bool IsPrintable(const TKeyDownEvent &Key) {
    return Key.CharCode() >= 0x20;
}

// Backspace and Ctrl-Y are known by their character byte, whatever scan code came with it;
// Alt-Backspace by its PC code or, as a terminal sends it, by Backspace with Alt held.
uint16_t NormalKey(const TKeyDownEvent &Key) {
    if (Key.CharCode() == (kbBack & 0xFF))
        return Key.ShiftState & kbAltShift ? kbAltBack : kbBack;
    if (Key.CharCode() == kbCtrlY)
        return kbCtrlY;
    return Key.KeyCode;
}

} // namespace

// A negative limit becomes 0, because MaxLen is later cast to std::size_t, where -1 would turn
// into a huge length.
TInputLine::TInputLine(const TRect &Bounds, int AMaxLen)
    : TView(Bounds), MaxLen(std::max(0, AMaxLen)) {
    State |= sfCursorVis;
    Options |= ofSelectable | ofFirstClick;
    EventMask |= evPaste;
}

TInputLine::~TInputLine() = default;

void TInputLine::SetValidator(std::unique_ptr<TValidator> AValid) {
    OwnedValidator = std::move(AValid);
}

TPalette TInputLine::GetPalette() const {
    return {InputLinePalette, sizeof(InputLinePalette) - 1};
}

bool TInputLine::CanScroll(int Delta) const {
    if (Delta < 0)
        return FirstPos > 0;
    return Length() - FirstPos > Size.X - 2;
}

void TInputLine::Draw() {
    const bool Focused = GetState(sfFocused);
    const uint8_t Color = static_cast<uint8_t>(GetColor(Focused ? 2 : 1));
    const int Columns = std::max(0, Size.X - 2);
    TDrawBuffer B;
    B.MoveChar(0, ' ', Color, Size.X);
    // substr throws for a start past the end of the text.
    if (FirstPos < Length())
        B.MoveStr(1,
                  std::string_view(Data).substr(static_cast<std::size_t>(FirstPos),
                                                static_cast<std::size_t>(Columns)),
                  Color);
    const uint8_t Arrows = static_cast<uint8_t>(GetColor(4));
    if (CanScroll(1))
        B.MoveChar(Size.X - 1, RightArrow, Arrows, 1);
    if (CanScroll(-1))
        B.MoveChar(0, LeftArrow, Arrows, 1);
    if (Focused && HasSelection()) {
        const uint8_t Selected = static_cast<uint8_t>(GetColor(3));
        // The selection is cut to the visible part: with FirstPos 5, a selection from 3 to 8 gives
        // L = 0 and R = 3, painted in cells 1 to 3.
        const int L = std::max(0, SelStart - FirstPos);
        const int R = std::min(Columns, SelEnd - FirstPos);
        for (int I = L; I < R; ++I)
            B.PutAttribute(1 + I, Selected);
    }
    WriteLine(0, 0, Size.X, Size.Y, B);
    SetCursor(CurPos - FirstPos + 1, 0);
}

void TInputLine::MakeCursorVisible() {
    const int Columns = std::max(1, Size.X - 2);
    // No blank room on the right while text is hidden on the left.
    FirstPos = std::min(FirstPos, std::max(0, Length() - Columns));
    FirstPos = std::min(FirstPos, CurPos);
    // With 10 columns and the cursor at 25, FirstPos becomes at least 15. The cursor may then
    // stand in the right arrow's cell, just past the last text column.
    FirstPos = std::max(FirstPos, CurPos - Columns);
}

void TInputLine::SelectAll(bool Enable) {
    SelStart = 0;
    CurPos = SelEnd = Enable ? Length() : 0;
    // Starting from 0, the call below scrolls only as far as the cursor needs: 25 selected
    // characters in 10 columns end at FirstPos 15.
    FirstPos = 0;
    MakeCursorVisible();
    DrawView();
}

void TInputLine::Restore(const TEditState &S) {
    Data = S.Data;
    CurPos = S.CurPos;
    FirstPos = S.FirstPos;
    SelStart = S.SelStart;
    SelEnd = S.SelEnd;
}

void TInputLine::MoveCursor(int NewPos, bool Extend) {
    // Callers may pass a position just outside the text, such as CurPos - 1 at the start.
    NewPos = std::clamp(NewPos, 0, Length());
    if (Extend) {
        // The end of the selection away from the cursor stays put.
        int Anchor = CurPos;
        // With 2 to 5 selected and the cursor at 5, extending one to the left keeps 2 as the
        // anchor and leaves 2 to 4. Without a selection the old cursor position is the anchor.
        if (HasSelection())
            Anchor = CurPos == SelStart ? SelEnd : SelStart;
        CurPos = NewPos;
        SelStart = std::min(Anchor, CurPos);
        SelEnd = std::max(Anchor, CurPos);
    } else {
        CurPos = NewPos;
        SelStart = SelEnd = 0;
    }
}

void TInputLine::DeleteSelection() {
    if (!HasSelection())
        return;
    Data.erase(static_cast<std::size_t>(SelStart), static_cast<std::size_t>(SelEnd - SelStart));
    CurPos = SelStart;
    SelStart = SelEnd = 0;
}

void TInputLine::TypeChar(char C) {
    const bool Overwrite = GetState(sfCursorIns);
    // Overwriting keeps the length, so it works in a full line too. At the end of the text, or
    // with a selection, the character is inserted instead.
    if (Overwrite && !HasSelection() && CurPos < Length()) {
        Data[static_cast<std::size_t>(CurPos++)] = C;
        return;
    }
    // The selection counts as already gone: a full line of 10 with 3 selected has room. Testing
    // before DeleteSelection means that a character without room removes nothing.
    if (Length() - (SelEnd - SelStart) >= MaxLen)
        return;
    DeleteSelection();
    Data.insert(static_cast<std::size_t>(CurPos++), 1, C);
}

bool TInputLine::HandleMovement(uint16_t KeyCode, bool Extend) {
    switch (KeyCode) {
    case kbLeft:
        MoveCursor(CurPos - 1, Extend);
        return true;
    case kbRight:
        MoveCursor(CurPos + 1, Extend);
        return true;
    case kbHome:
        MoveCursor(0, Extend);
        return true;
    case kbEnd:
        MoveCursor(Length(), Extend);
        return true;
    default:
        return false;
    }
}

bool TInputLine::HandleEditing(const TKeyDownEvent &Key) {
    switch (NormalKey(Key)) {
    case kbBack:
        // Without a selection, the character before the cursor is selected first, so that
        // DeleteSelection serves both cases. At position 0 nothing changes.
        if (!HasSelection() && CurPos > 0)
            MoveCursor(CurPos - 1, true);
        DeleteSelection();
        return true;
    case kbDel:
        if (!HasSelection() && CurPos < Length())
            MoveCursor(CurPos + 1, true);
        DeleteSelection();
        return true;
    case kbIns:
        SetState(sfCursorIns, !GetState(sfCursorIns));
        return true;
    case kbCtrlY:
        Data.clear();
        CurPos = SelStart = SelEnd = 0;
        return true;
    case kbAltBack:
        // Selected, as on receiving the focus, so that typing replaces it again.
        Data = Loaded;
        SelectAll(true);
        return true;
    default:
        // A key that is not handled here makes HandleEvent return without clearing the event.
        if (!IsPrintable(Key))
            return false;
        TypeChar(static_cast<char>(Key.CharCode()));
        return true;
    }
}

bool TInputLine::CheckInput(bool SuppressFill) {
    if (!OwnedValidator)
        return true;
    // The validator gets a copy that it may alter, so a refusal leaves Data untouched.
    std::string Text = Data;
    if (!OwnedValidator->IsValidInput(Text, SuppressFill))
        return false;
    if (Text != Data) {
        // The validator completed the text: take it, within the maximum length.
        const bool AtEnd = CurPos == Length();
        Data = Text.substr(0, static_cast<std::size_t>(MaxLen));
        // AtEnd was read before Data changed, since Length() follows Data. A cursor after "ab"
        // moves to 4 when the text becomes "abcd"; a cursor further left stays, unless the text is
        // now shorter than its position.
        if (AtEnd || CurPos > Length())
            CurPos = Length();
        SelStart = SelEnd = 0;
    }
    return true;
}

void TInputLine::HandleMouse(const TEvent &Event) {
    const TPoint P = MakeLocal(Event.Mouse.Where);
    if (Event.Mouse.Double) {
        SelectAll(true);
        return;
    }
    // Text starts in column 1, so with FirstPos 5 a click in column 3 gives position 7.
    int Pos = FirstPos + P.X - 1;
    // A click on the left arrow goes one character before the shown text, and MakeCursorVisible
    // then scrolls there.
    if (P.X <= 0 && CanScroll(-1))
        Pos = FirstPos - 1;
    MoveCursor(Pos, false);
}

void TInputLine::HandleEvent(TEvent &Event) {
    TView::HandleEvent(Event);
    if (!GetState(sfSelected))
        return;
    if (Event.What == evMouseDown) {
        if (Event.Mouse.Buttons & mbWheel)
            return; // the wheel does not edit
        HandleMouse(Event);
        MakeCursorVisible();
    } else if (Event.What & (evKeyDown | evPaste)) {
        const TEditState Before = Save();
        const TKeyDownEvent Key = Event.KeyDown;
        bool Checked = false;
        if (Event.What == evPaste) { // text as typed, whatever key its byte resembles
            TypeChar(static_cast<char>(Key.CharCode()));
            Checked = true;
        } else if (HandleMovement(Key.KeyCode, (Key.ShiftState & kbShift) != 0)) {
            // Of the movement keys only Right and End ask the validator; a refusal puts the cursor
            // back where it was.
            Checked = Key.KeyCode == kbRight || Key.KeyCode == kbEnd;
        } else if (HandleEditing(Key)) {
            // The empty text and the loaded one stand unchecked, as a text SetData gives does.
            Checked =
                NormalKey(Key) != kbCtrlY && NormalKey(Key) != kbAltBack && Key.KeyCode != kbIns;
        } else {
            return;
        }
        // A refused key is undone as a whole, silently; a refused character is still used up.
        const bool AtEnd = IsPrintable(Key) && CurPos == Length();
        // The argument is SuppressFill: completion is asked for only after a printable character
        // with the cursor at the end, not after a Backspace or a change in the middle.
        if (Checked && !CheckInput(!AtEnd))
            Restore(Before); // scroll position included
        else
            MakeCursorVisible();
    } else {
        return;
    }
    DrawView();
    ClearEvent(Event);
}

void TInputLine::SetState(uint16_t AState, bool Enable) {
    // The base class goes first, so that the new focus state is in place when SelectAll redraws.
    TView::SetState(AState, Enable);
    // Focus selects the whole text, so that typing replaces it; losing it shows the start.
    if (AState & sfFocused)
        SelectAll(Enable);
}

bool TInputLine::Valid(uint16_t Command) {
    // cmCancel and cmValid skip the validator, so a bad text does not hold up cancelling. For
    // other commands a refused text is highlighted whole, ready to be replaced.
    if (OwnedValidator && Command != cmCancel && Command != cmValid &&
        !OwnedValidator->Valid(Data)) {
        Select();
        SelectAll(true);
        return false;
    }
    return TView::Valid(Command);
}

void TInputLine::SetData(const TViewData &D) {
    // Data of another type leaves the line as it is. Loaded takes the shortened text, so bringing
    // it back cannot exceed MaxLen.
    if (const std::string *Text = std::get_if<std::string>(&D)) {
        Data = Text->substr(0, static_cast<std::size_t>(MaxLen));
        Loaded = Data;
        SelectAll(GetState(sfFocused));
    }
}

TViewData TInputLine::GetData() const {
    return Data;
}

// Depends on the limit and not on the present text: a MaxLen of 20 gives 21.
std::size_t TInputLine::DataSize() const {
    return static_cast<std::size_t>(MaxLen) + 1;
}
