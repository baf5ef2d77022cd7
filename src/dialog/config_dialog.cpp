/*
 * Clears Esc and Alt-F3 before TDialog handles the event, leaving it nothing to act on.
 */
#include "dialog/config_dialog.h"

void TConfigDialog::HandleEvent(TEvent &Event) {
    if (Event.What == evKeyDown &&
        (Event.KeyDown.KeyCode == kbEsc || Event.KeyDown.KeyCode == kbAltF3))
        ClearEvent(Event);
    TDialog::HandleEvent(Event);
}
