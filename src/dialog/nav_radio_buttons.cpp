#include "dialog/nav_radio_buttons.h"

void TNavRadioButtons::HandleEvent(TEvent &Event) {
    // Clusters also see keys in the pre- and post-process phases; only the focused group may
    // rewrite Enter, or an Enter meant for a focused button would move the focus instead.
    if (Event.What == evKeyDown && Event.KeyDown.KeyCode == kbEnter && GetState(sfFocused))
        Event.KeyDown.KeyCode = kbTab;
    TRadioButtons::HandleEvent(Event);
}
