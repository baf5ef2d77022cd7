// A view's events, state and focus, its data and its cursor.
#include "tv/view.h"

#include <cctype>
#include <stdexcept>

#include "tv/group.h"
#include "tv/program.h"

namespace {

// The letter after the first tilde, upper case, or 0.
char HotLetter(std::string_view Text) {
    size_t At = Text.find('~');
    // A tilde that ends the text marks no letter: "E~x~it" gives 'X', "Exit~" gives 0.
    if (At == std::string_view::npos || At + 1 >= Text.size())
        return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(Text[At + 1])));
}

} // namespace

// Events.

void TView::HandleEvent(TEvent &Event) {
    // The wheel scrolls what is under the pointer; it never moves the focus.
    if (Event.What != evMouseDown || (Event.Mouse.Buttons & mbWheel))
        return;
    // A click on a selectable view first moves the focus there; without ofFirstClick the
    // click is used up by that.
    if ((State & (sfSelected | sfDisabled)) == 0 && (Options & ofSelectable))
        if (!Focus() || !(Options & ofFirstClick))
            ClearEvent(Event);
}

// Reads Event.KeyDown without looking at Event.What, so the caller must pass a key event.
bool TView::IsHotKey(const TEvent &Event, std::string_view Text) const {
    const char C = HotLetter(Text);
    if (C == 0)
        return false;
    // The Alt key counts in any phase. The kbNoKey test keeps a letter without an Alt code from
    // matching an event whose KeyCode is kbNoKey.
    if (GetAltCode(C) != kbNoKey && Event.KeyDown.KeyCode == GetAltCode(C))
        return true;
    // The bare letter counts only in the owner's PostProcess phase; C is upper case already, so
    // 'x' and 'X' both match.
    return Owner != nullptr && Owner->Phase == TGroup::TPhase::PostProcess &&
           std::toupper(Event.KeyDown.CharCode()) == static_cast<unsigned char>(C);
}

void TView::ClearEvent(TEvent &Event) {
    Event.What = evNothing;
    Event.Message.InfoPtr = this;
}

void TView::GetEvent(TEvent &Event) {
    if (Owner == nullptr)
        throw std::logic_error("a view outside the application has no event source");
    Owner->GetEvent(Event);
}

void TView::PutEvent(const TEvent &Event) {
    if (Owner != nullptr)
        Owner->PutEvent(Event);
}

void TView::EndModal(uint16_t Command) {
    TView *Top = TopView();
    // Stops the call from recursing for ever when this view is itself the top one.
    if (Top != nullptr && Top != this)
        Top->EndModal(Command);
}

uint16_t TView::Execute() {
    return cmCancel;
}

// Climbs to the root, then follows Current downwards; the innermost sfModal view on that path
// wins, or the root if none is modal. With root, modal dialog and current button, the dialog is
// returned.
TView *TView::TopView() const {
    const TView *Root = this;
    while (Root->Owner != nullptr)
        Root = Root->Owner;
    const TView *Top = Root;
    for (const TView *V = Root; V != nullptr;) {
        if (V->State & sfModal)
            Top = V;
        const auto *G = dynamic_cast<const TGroup *>(V);
        V = G != nullptr ? G->Current : nullptr;
    }
    return const_cast<TView *>(Top);
}

bool TView::MouseEvent(TEvent &Event, uint16_t Mask) {
    for (;;) {
        GetEvent(Event);
        if (Event.What & Mask)
            return true;
        // Tested after Mask, so a key or command the caller asked for is returned, not put back.
        // Other events outside Mask are dropped and the wait goes on.
        if (Event.What & (evKeyDown | evCommand)) {
            PutEvent(Event);
            return false;
        }
    }
}

// State.

void TView::SetState(uint16_t AState, bool Enable) {
    uint16_t Old = State;
    State = Enable ? (State | AState) : (State & ~AState);
    uint16_t Changed = Old ^ State;
    // The new State is stored even without an owner; only redrawing and the broadcast are skipped.
    if (Changed == 0 || Owner == nullptr)
        return;
    if (Changed & sfVisible) {
        TRect R = GetBounds();
        R.Union(ShadowRect());
        // Tests Old because one call may clear sfVisible and sfShadow together, and the shadow's
        // cells still need repainting.
        if (!Enable && (Old & sfShadow))
            R.Union(ShadowBounds());
        Owner->DrawUnderRect(R, nullptr);
    }
    if ((Changed & sfShadow) && (State & sfVisible))
        Owner->DrawUnderRect(ShadowBounds(), nullptr);
    if (Changed & sfFocused)
        Message(Owner, evBroadcast, Enable ? cmReceivedFocus : cmReleasedFocus, this);
}

void TView::Select() {
    if (Owner != nullptr && (Options & ofSelectable))
        Owner->SetCurrent(this);
}

bool TView::Focus() {
    if (State & sfDisabled)
        return false;
    if (Owner == nullptr || (State & (sfSelected | sfModal)))
        return true;
    // The owners take the focus first, up to one already selected or modal; a refusal on the way
    // leaves this view unfocused.
    if (!Owner->Focus())
        return false;
    return Owner->FocusView(this);
}

bool TView::Valid(uint16_t) {
    return true;
}

uint16_t TView::GetHelpCtx() const {
    return HelpCtx;
}

TRect TView::KeptInSightWith(const TView &) const {
    return {};
}

// Data exchange.

void TView::SetData(const TViewData &) {}

TViewData TView::GetData() const {
    return {};
}

std::size_t TView::DataSize() const {
    return 0;
}

// Cursor: the application places the terminal cursor just before each flush.

void TView::SetCursor(int X, int Y) {
    Cursor = {X, Y};
}

void TView::ShowCursor() {
    // This flag sets off no redraw or broadcast in SetState.
    SetState(sfCursorVis, true);
}

void TView::HideCursor() {
    SetState(sfCursorVis, false);
}

void TView::NormalCursor() {
    SetState(sfCursorIns, false);
}

void TView::BlockCursor() {
    SetState(sfCursorIns, true);
}
