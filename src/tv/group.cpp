/*
 * Manages a stack of owned subviews and routes events, focus, state and redrawing through it.
 * Execute fetches events and hands them to HandleEvent, which picks receivers by event class,
 * until EndModal sets EndState; ExecView wraps such a run around a temporarily inserted view.
 * Every change of focus ends in SetCurrent, while FocusView adds the validation of the view being
 * left. Changes that uncover or move something go through DrawUnderRect, which repaints only the
 * affected area, bottom to top.
 */
#include "tv/group.h"

#include <algorithm>

#include "tv/placement.h"
#include "tv/program.h"

namespace {
constexpr uint16_t FocusedEvents = evKeyDown | evPaste | evCommand;
constexpr uint16_t PositionalEvents = evMouse;

// Narrows the application's drawing limit for the lifetime of the object.
class TDrawLimitScope {
public:
    explicit TDrawLimitScope(const TRect &Global) {
        if (TProgram::Application == nullptr)
            return;
        App = TProgram::Application;
        Saved = App->DrawLimit;
        // Intersecting can only narrow the limit, so nested scopes never widen an outer one, and
        // each restores what it found.
        App->DrawLimit.Intersect(Global);
    }
    ~TDrawLimitScope() {
        if (App != nullptr)
            App->DrawLimit = Saved;
    }
    TDrawLimitScope(const TDrawLimitScope &) = delete;
    TDrawLimitScope &operator=(const TDrawLimitScope &) = delete;

private:
    TProgram *App = nullptr;
    TRect Saved;
};

// Selectable, visible and enabled: a view the focus may move to.
bool CanTakeFocus(const TView &V) {
    return (V.Options & ofSelectable) && (V.State & sfVisible) && !(V.State & sfDisabled);
}

// Bounds moved to where the view's centring options place them in an owner of OwnerSize.
TRect Placed(const TView &View, TRect Bounds, TPoint OwnerSize) {
    const TPoint P = PlacedOrigin(View, Bounds, OwnerSize);
    Bounds.Move(P.X - Bounds.A.X, P.Y - Bounds.A.Y);
    return Bounds;
}
} // namespace

// A group passes on every kind of event; its subviews' own masks decide what they take.
TGroup::TGroup(const TRect &Bounds) : TView(Bounds) {
    EventMask = 0xFFFF;
}

TGroup::~TGroup() {
    // Subviews go top first; none of them may draw or report focus changes on the way out.
    Current = nullptr;
    while (!Views.empty()) {
        // The owner is cleared first because pop_back destroys the view, whose destructor must not
        // reach back into this group.
        Views.back()->Owner = nullptr;
        Views.pop_back();
    }
}

int TGroup::IndexOf(const TView *View) const {
    for (size_t I = 0; I < Views.size(); ++I)
        if (Views[I].get() == View)
            return static_cast<int>(I);
    return -1;
}

TView *TGroup::Insert(std::unique_ptr<TView> View) {
    if (!View)
        return nullptr;
    TView *P = View.get();
    if (P->Options & ofCentered)
        P->SetBounds(Placed(*P, P->GetBounds(), Size));
    P->Owner = this;
    Views.push_back(std::move(View));
    // A new view that can take the focus gets it at once, without asking the current view for
    // validation.
    if (CanTakeFocus(*P))
        SetCurrent(P);
    P->DrawView();
    // The shadow falls on the views below, so only those are redrawn, up to but excluding the new
    // view.
    if (!P->ShadowRect().Empty())
        DrawUnderRect(P->ShadowRect(), P);
    return P;
}

std::unique_ptr<TView> TGroup::Remove(TView *View) {
    int Index = IndexOf(View);
    if (Index < 0)
        return nullptr;
    if (Current == View) {
        // Done while the view is still owned and in Views, so it is told that it lost the
        // selection before it leaves.
        SetCurrent(nullptr);
        // The top selectable view takes over, as the one most recently worked with.
        for (auto It = Views.rbegin(); It != Views.rend(); ++It) {
            TView *V = It->get();
            if (V != View && CanTakeFocus(*V)) {
                SetCurrent(V);
                break;
            }
        }
    }
    // The shadow belongs to the area to repaint, and both rectangles are read before the view is
    // detached.
    TRect Covered = View->GetBounds();
    Covered.Union(View->ShadowRect());
    std::unique_ptr<TView> Taken = std::move(Views[static_cast<size_t>(Index)]);
    Views.erase(Views.begin() + Index);
    Taken->Owner = nullptr;
    DrawUnderRect(Covered, nullptr);
    return Taken;
}

uint16_t TGroup::ExecView(std::unique_ptr<TView> &View) {
    if (!View)
        return cmCancel;
    TView *SaveCurrent = Current;
    TView *P = Insert(std::move(View));
    SetCurrent(P);
    // With sfModal set, a group's EndModal stores the result in that group instead of handing it
    // on.
    P->SetState(sfModal, true);
    // Whatever ends the run (a result or an exception), the view goes back to its creator.
    struct TRestore {
        TGroup &G;
        TView *P;
        TView *SaveCurrent;
        std::unique_ptr<TView> &View;
        ~TRestore() {
            P->SetState(sfModal, false);
            // The earlier current view may have been removed during the run, so it is looked up by
            // address before use. Restoring it before Remove also means that P is no longer
            // current, and Remove need not choose a successor.
            G.SetCurrent(G.IndexOf(SaveCurrent) >= 0 ? SaveCurrent : nullptr);
            View = G.Remove(P);
        }
    } Restore{*this, P, SaveCurrent, View};
    return P->Execute();
}

uint16_t TGroup::Execute() {
    // Zero means "still running", so a command of 0 cannot end the run. When Valid refuses the
    // command, the outer loop clears EndState and event handling goes on.
    do {
        EndState = 0;
        do {
            TEvent Event;
            GetEvent(Event);
            HandleEvent(Event);
            KeepFocusInSight();
        } while (EndState == 0);
    } while (!Valid(EndState));
    return EndState;
}

void TGroup::KeepFocusInSight() {
    if (Owner == nullptr || !(Options & ofCentered))
        return;
    const TPoint P = PlacedOrigin(*this, GetBounds(), Owner->Size);
    if (!(P == Origin))
        MoveTo(P.X, P.Y);
}

void TGroup::EndModal(uint16_t Command) {
    if (State & sfModal)
        EndState = Command;
    else
        TView::EndModal(Command);
}

TView *TGroup::FindNext(bool Backwards) const {
    const int N = static_cast<int>(Views.size());
    if (N == 0)
        return nullptr;
    int Start = IndexOf(Current);
    // Without a current view, the start is chosen so that the first step lands on an end. With N =
    // 4, forwards goes from 3 to (3 + 1) % 4 = 0, backwards from 0 to (0 + 3) % 4 = 3.
    if (Start < 0)
        Start = Backwards ? 0 : N - 1;
    int I = Start;
    // The N-th step returns to the start, so the current view itself can be the result when no
    // other qualifies; SelectNext then does nothing.
    for (int Step = 0; Step < N; ++Step) {
        I = Backwards ? (I + N - 1) % N : (I + 1) % N;
        const TView *V = Views[static_cast<size_t>(I)].get();
        if (CanTakeFocus(*V))
            return const_cast<TView *>(V);
    }
    return nullptr;
}

void TGroup::SelectNext(bool Backwards) {
    TView *Next = FindNext(Backwards);
    if (Next != nullptr && Next != Current)
        FocusView(Next);
}

bool TGroup::FocusView(TView *View) {
    if (View == Current)
        return true;
    // Only a current view with ofValidate is asked, and a refusal leaves the focus where it was.
    if (Current != nullptr && (Current->Options & ofValidate) && !Current->Valid(cmReleasedFocus))
        return false;
    SetCurrent(View);
    return true;
}

void TGroup::SetCurrent(TView *View) {
    if (View == Current)
        return;
    TView *Old = Current;
    // The old view loses its states before Current changes, and the new one gains them after.
    // sfFocused is passed on only while this group has the focus itself; otherwise the view is
    // merely selected and gets the focus later through SetState.
    if (Old != nullptr) {
        if (State & sfFocused)
            Old->SetState(sfFocused, false);
        Old->SetState(sfSelected, false);
    }
    Current = View;
    if (View != nullptr) {
        View->SetState(sfSelected, true);
        if (State & sfFocused)
            View->SetState(sfFocused, true);
    }
}

void TGroup::DispatchTo(TView *View, TEvent &Event) {
    if (View == nullptr || Event.What == evNothing)
        return;
    // Disabled views and views whose mask lacks the event class are skipped here, whichever phase
    // is running.
    if ((View->State & sfDisabled) || !(Event.What & View->EventMask))
        return;
    View->HandleEvent(Event);
}

void TGroup::HandleEvent(TEvent &Event) {
    TView::HandleEvent(Event);
    // A handler that clears the event ends the remaining phases. A current view that also has
    // ofPreProcess or ofPostProcess is offered an uncleared event again in that phase.
    if (Event.What & FocusedEvents) {
        // Indices, not iterators: a handler may insert or remove views.
        Phase = TPhase::PreProcess;
        for (size_t I = 0; I < Views.size() && Event.What != evNothing; ++I)
            if (Views[I]->Options & ofPreProcess)
                DispatchTo(Views[I].get(), Event);
        Phase = TPhase::Focused;
        DispatchTo(Current, Event);
        Phase = TPhase::PostProcess;
        for (size_t I = 0; I < Views.size() && Event.What != evNothing; ++I)
            if (Views[I]->Options & ofPostProcess)
                DispatchTo(Views[I].get(), Event);
        Phase = TPhase::Focused;
    } else if (Event.What & PositionalEvents) {
        Phase = TPhase::Focused;
        // Only the topmost view under the mouse is considered: even if it is disabled, nothing
        // below it gets the event. The loop must stop after dispatching, as the handler may have
        // changed Views and invalidated the iterator.
        for (auto It = Views.rbegin(); It != Views.rend(); ++It) {
            if ((*It)->ContainsMouse(Event)) {
                DispatchTo(It->get(), Event);
                break;
            }
        }
    } else if (Event.What != evNothing) {
        // Broadcasts and other remaining classes go bottom to top until a view clears the event.
        for (size_t I = 0; I < Views.size() && Event.What != evNothing; ++I)
            DispatchTo(Views[I].get(), Event);
    }
}

void TGroup::Draw() {
    for (size_t I = 0; I < Views.size(); ++I)
        Views[I]->DrawView();
}

void TGroup::DrawUnderRect(const TRect &R, const TView *Limit) {
    if (R.Empty() || !Exposed())
        return;
    // R is in group coordinates but the drawing limit is in screen coordinates. Views that touch R
    // are asked to draw completely, and the limit confines the output.
    TRect Global = R;
    TPoint G = MakeGlobal({0, 0});
    Global.Move(G.X, G.Y);
    TDrawLimitScope Scope(Global);
    for (size_t I = 0; I < Views.size() && Views[I].get() != Limit; ++I) {
        TRect B = Views[I]->GetBounds();
        B.Intersect(R);
        if (!B.Empty())
            Views[I]->DrawView();
    }
}

void TGroup::ChangeBounds(const TRect &Bounds) {
    // The old and new areas, shadows included, are merged so that the owner repaints what was
    // uncovered and what is newly covered in one go.
    TRect Old = GetBounds();
    Old.Union(ShadowRect());
    Relayout(Bounds);
    if (Owner == nullptr) {
        DrawView();
        return;
    }
    Old.Union(GetBounds());
    Old.Union(ShadowRect());
    Owner->DrawUnderRect(Old, nullptr);
}

void TGroup::Relayout(const TRect &Bounds) {
    // The change is measured against Layout, not the current bounds: from a Layout of 40 by 10 to
    // bounds of 50 by 12, Delta is (10, 2).
    TPoint Delta = (Bounds.B - Bounds.A) - (Layout.B - Layout.A);
    SetBounds(Bounds);
    for (auto &V : Views) {
        TRect R;
        V->CalcBounds(R, Delta);
        if (V->Options & ofCentered)
            R = Placed(*V, R, Size);
        // Nested groups recurse through Relayout rather than ChangeBounds, which would draw at
        // each level before the layout is complete.
        if (auto *G = dynamic_cast<TGroup *>(V.get()))
            G->Relayout(R);
        else
            V->SetBounds(R);
    }
}

void TGroup::SetState(uint16_t AState, bool Enable) {
    TView::SetState(AState, Enable);
    // Active and dragging states spread to all subviews, the focus only to the current one; other
    // flags stay with the group.
    if (AState & (sfActive | sfDragging))
        for (auto &V : Views)
            V->SetState(AState & (sfActive | sfDragging), Enable);
    if ((AState & sfFocused) && Current != nullptr)
        Current->SetState(sfFocused, Enable);
}

bool TGroup::Valid(uint16_t Command) {
    // Leaving the group concerns only its current view. Any other command needs the consent of
    // every subview, asked from the top until one refuses.
    if (Command == cmReleasedFocus)
        return Current == nullptr || !(Current->Options & ofValidate) ||
               Current->Valid(cmReleasedFocus);
    for (auto It = Views.rbegin(); It != Views.rend(); ++It)
        if (!(*It)->Valid(Command))
            return false;
    return true;
}

uint16_t TGroup::GetHelpCtx() const {
    // The current view's help context wins; the group's own is the fallback.
    uint16_t H = Current != nullptr ? Current->GetHelpCtx() : hcNoContext;
    return H != hcNoContext ? H : HelpCtx;
}

void TGroup::SetData(const TViewData &) {}

TViewData TGroup::GetData() const {
    return {};
}

TView *TGroup::Broadcast(uint16_t Command, void *InfoPtr) {
    // The cast relies on the handler having left a TView address in InfoPtr.
    return static_cast<TView *>(Message(this, evBroadcast, Command, InfoPtr));
}

void *Message(TView *Receiver, uint16_t What, uint16_t Command, void *InfoPtr) {
    if (Receiver == nullptr)
        return nullptr;
    TEvent Event = TEvent::Command(What, Command, InfoPtr);
    Receiver->HandleEvent(Event);
    return Event.What == evNothing ? Event.Message.InfoPtr : nullptr;
}
