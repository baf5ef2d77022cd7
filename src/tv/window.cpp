/*
 * Puts a frame around a group and adds closing and Tab movement to it. Events go to the group's
 * own handling first, and the window acts on what that leaves. Alt-F3 posts a cmClose command,
 * which ends a modal run as cmCancel and otherwise leads to Close, where the owner gives the
 * window up for later destruction.
 */
#include "tv/window.h"

#include "tv/palette.h"
#include "tv/program.h"

TWindow::TWindow(const TRect &Bounds, std::string_view ATitle, int ANumber)
    : TGroup(Bounds), Title(ATitle), Number(ANumber) {
    State |= sfShadow;
    Options |= ofSelectable | ofTopSelect;
    // The frame's bounds are relative to the window, hence GetExtent and not Bounds.
    Frame = Insert(std::make_unique<TFrame>(GetExtent()));
}

void TWindow::Close() {
    // The window is destroyed only after its own handler has returned.
    if (Owner == nullptr || TProgram::Application == nullptr || !Valid(cmClose))
        return;
    TProgram::Application->DisposeLater(Owner->Remove(this));
}

void TWindow::HandleEvent(TEvent &Event) {
    TGroup::HandleEvent(Event);
    if (Event.What == evKeyDown) {
        switch (Event.KeyDown.KeyCode) {
        case kbTab:
            SelectNext(false);
            ClearEvent(Event);
            break;
        case kbShiftTab:
            SelectNext(true);
            ClearEvent(Event);
            break;
        case kbAltF3:
            if (Flags & wfClose) {
                // Names this window as InfoPtr, so that another window reading the command leaves
                // it alone.
                PutEvent(TEvent::Command(evCommand, cmClose, this));
                ClearEvent(Event);
            }
            break;
        default:
            break;
        }
    } else if (Event.What == evCommand && Event.Message.Command == cmClose &&
               (Event.Message.InfoPtr == nullptr || Event.Message.InfoPtr == this) &&
               (Flags & wfClose)) {
        ClearEvent(Event);
        // A modal window takes closing as cancelling its run.
        if (State & sfModal)
            PutEvent(TEvent::Command(evCommand, cmCancel, this));
        else
            Close();
    }
}

void TWindow::SetState(uint16_t AState, bool Enable) {
    TGroup::SetState(AState, Enable);
    // The qualified call sets sfActive along with sfSelected without entering this override again.
    if (AState & sfSelected)
        TGroup::SetState(sfActive, Enable);
}

TPalette TWindow::GetPalette() const {
    return DialogPaletteMap();
}
