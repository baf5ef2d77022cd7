/*
 * Runs the application's event loop over one driver and one screen buffer. Views draw into the
 * buffer, and GetEvent sends it to the terminal just before it waits, so a burst of waiting events
 * costs a single flush. The static pointers let other code find the application and its three main
 * views; they are set in the constructor and cleared in the destructor.
 */
#include "tv/program.h"

#include "tv/desktop.h"
#include "tv/menu_bar.h"
#include "tv/palette.h"
#include "tv/status_line.h"

TProgram *TProgram::Application = nullptr;
TDesktop *TProgram::Desktop = nullptr;
TStatusLine *TProgram::StatusLine = nullptr;
TMenuBar *TProgram::MenuBar = nullptr;
TAppPalette TProgram::AppPalette = TAppPalette::Color;

namespace {
TAppPalette PaletteFor(TColorMode Mode) {
    switch (Mode) {
    case TColorMode::BlackWhite:
        return TAppPalette::BlackWhite;
    case TColorMode::Monochrome:
        return TAppPalette::Monochrome;
    case TColorMode::Color:
        break;
    }
    return TAppPalette::Color;
}

// A negative size counts as zero, so the rectangle is never inverted.
TRect ScreenRect(TPoint Size) {
    return {{0, 0}, {std::max(Size.X, 0), std::max(Size.Y, 0)}};
}
} // namespace

TProgram::TProgram(TDriver &Driver, const TProgInit &Init)
    : TGroup(ScreenRect(Driver.ScreenSize())), TerminalDriver(Driver) {
    // The application pointer, palette, buffer and draw limit are ready before the factories run,
    // since creating or inserting a view may already use them.
    Application = this;
    AppPalette = PaletteFor(Driver.ColorMode());
    ScreenBuffer.Resize(Size);
    DrawLimit = GetExtent();
    State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed | sfActive;
    TRect R = GetExtent();
    // Created desktop first, then status line and menu bar; inserted in the same order.
    std::unique_ptr<TDesktop> D = Init.InitDesktop ? Init.InitDesktop(R) : nullptr;
    std::unique_ptr<TStatusLine> S = Init.InitStatusLine ? Init.InitStatusLine(R) : nullptr;
    std::unique_ptr<TMenuBar> M = Init.InitMenuBar ? Init.InitMenuBar(R) : nullptr;
    Desktop = Insert(std::move(D));
    StatusLine = Insert(std::move(S));
    MenuBar = Insert(std::move(M));
}

// This body runs before the members and the TGroup part are destroyed, so code running during that
// teardown finds null pointers and not half-destroyed views.
TProgram::~TProgram() {
    Application = nullptr;
    Desktop = nullptr;
    StatusLine = nullptr;
    MenuBar = nullptr;
}

// The last row: on a screen of 25 rows R becomes row 24 alone, the menu bar takes row 0, and the
// desktop gets rows 1 to 23.
std::unique_ptr<TStatusLine> TProgram::InitStatusLine(TRect R) {
    R.A.Y = R.B.Y - 1;
    return std::make_unique<TStatusLine>(R, std::vector<TStatusDef>{{0, 0xFFFF, {}}});
}

std::unique_ptr<TMenuBar> TProgram::InitMenuBar(TRect R) {
    R.B.Y = R.A.Y + 1;
    return std::make_unique<TMenuBar>(R);
}

std::unique_ptr<TDesktop> TProgram::InitDesktop(TRect R) {
    R.Grow(0, -1);
    return std::make_unique<TDesktop>(R);
}

void TProgram::GetEvent(TEvent &Event) {
    // Views given to DisposeLater die here, when the handler that gave them up has returned to the
    // event loop.
    Disposed.clear();
    if (Pending.What != evNothing) {
        Event = Pending;
        Pending = TEvent{};
    } else if (!TerminalDriver.PollEvent(Event)) {
        // The order matters: what Idle changes in the buffer and where UpdateCursor puts the
        // cursor must both be there before the flush, because WaitEvent may then block for long.
        Idle();
        UpdateCursor();
        TerminalDriver.Flush(ScreenBuffer);
        TerminalDriver.WaitEvent(Event);
    }
    // A resize is dealt with here and turned into evNothing, so callers don't see the command.
    if (Event.What == evCommand && Event.Message.Command == cmScreenChanged) {
        SetScreenSize();
        Event.What = evNothing;
    }
}

// There is room for one event: a second call before the next GetEvent replaces the first.
void TProgram::PutEvent(const TEvent &Event) {
    Pending = Event;
}

void TProgram::Idle() {
    if (StatusLine != nullptr)
        StatusLine->Update();
}

// The subviews see cmQuit first; one that clears the event keeps the program running.
void TProgram::HandleEvent(TEvent &Event) {
    TGroup::HandleEvent(Event);
    if (Event.What == evCommand && Event.Message.Command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(Event);
    }
}

TPalette TProgram::GetPalette() const {
    return ApplicationPalette(AppPalette);
}

void TProgram::Run() {
    Execute();
}

// The buffer and DrawLimit must have the new size before ChangeBounds redraws: growing from 80 to
// 120 columns with the old limit would leave columns 80 to 119 undrawn.
void TProgram::SetScreenSize() {
    TPoint NewSize = TerminalDriver.ScreenSize();
    ScreenBuffer.Resize(NewSize);
    TerminalDriver.Invalidate();
    DrawLimit = ScreenRect(NewSize);
    ChangeBounds(ScreenRect(NewSize));
}

void TProgram::UpdateCursor() {
    // Starts from a hidden cursor at no position, so that each early return below leaves it so.
    ScreenBuffer.Cursor = TCursorShape::Hidden;
    ScreenBuffer.CursorPos = {-1, -1};
    const TView *V = this;
    // Follows Current down to the innermost view; a group without a current view ends the search.
    while (const auto *G = dynamic_cast<const TGroup *>(V)) {
        if (G->Current == nullptr)
            return;
        V = G->Current;
    }
    if (!V->GetState(sfFocused) || !V->Exposed())
        return;
    TRect Clip = V->GetClipRect();
    if (!Clip.Contains(V->Cursor))
        return;
    // The cursor goes only where the view itself is visible, not under a view in front.
    TPoint G = V->MakeGlobal(V->Cursor);
    for (const TView *C = V; C->Owner != nullptr; C = C->Owner) {
        const auto &Subs = C->Owner->Subviews();
        TPoint OwnOrigin = C->Owner->MakeGlobal({0, 0});
        // Views after C in its owner's list lie in front of it. Their bounds are relative to the
        // owner, hence the move by its origin before comparing with the global point. The outer
        // loop repeats this at each level, as a window in front can cover the whole group.
        for (size_t I = static_cast<size_t>(C->Owner->IndexOf(C)) + 1; I < Subs.size(); ++I) {
            TRect B = Subs[I]->GetBounds();
            B.Move(OwnOrigin.X, OwnOrigin.Y);
            if (Subs[I]->GetState(sfVisible) && B.Contains(G))
                return;
        }
    }
    // A hidden cursor is placed on the focused view too: screen readers follow it.
    ScreenBuffer.CursorPos = G;
    if (V->GetState(sfCursorVis))
        ScreenBuffer.Cursor =
            V->GetState(sfCursorIns) ? TCursorShape::Block : TCursorShape::Underline;
}

void TProgram::DisposeLater(std::unique_ptr<TView> View) {
    Disposed.push_back(std::move(View));
}
