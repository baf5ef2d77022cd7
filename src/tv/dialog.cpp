/*
 * Offers each event to the window and its controls first, then acts on what they left. Esc and
 * Enter are not acted on directly but queued as cmCancel and cmDefault, so a cancel by key ends
 * the run by the same path as a Cancel button.
 */
#include "tv/dialog.h"

#include "tv/palette.h"

TDialog::TDialog(const TRect &Bounds, std::string_view ATitle) : TWindow(Bounds, ATitle, 0) {
    GrowMode = 0;
    Flags = wfMove | wfClose;
}

void TDialog::HandleEvent(TEvent &Event) {
    TWindow::HandleEvent(Event);
    if (Event.What == evKeyDown) {
        // Keys no control used: Esc cancels, Enter goes to the default button.
        if (Event.KeyDown.KeyCode == kbEsc) {
            ClearEvent(Event);
            PutEvent(TEvent::Command(evCommand, cmCancel));
        } else if (Event.KeyDown.KeyCode == kbEnter) {
            ClearEvent(Event);
            PutEvent(TEvent::Command(evBroadcast, cmDefault));
        }
    } else if (Event.What == evCommand) {
        switch (Event.Message.Command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
            // When the dialog is not running modally, the command stays uncleared for other views
            // to handle.
            if (State & sfModal) {
                EndModal(Event.Message.Command);
                ClearEvent(Event);
            }
            break;
        default:
            break;
        }
    }
}

bool TDialog::Valid(uint16_t Command) {
    return Command == cmCancel || TWindow::Valid(Command);
}

TPalette TDialog::GetPalette() const {
    return DialogPaletteMap();
}
