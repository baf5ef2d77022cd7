#include "dialog/nav_input_line.h"

void TNavInputLine::HandleEvent(TEvent &Event) {
    // A refused character does nothing, whether it is typed or pasted.
    if (Event.What & (evKeyDown | evPaste)) {
        const auto Char = static_cast<char>(Event.KeyDown.CharCode());
        if (Char != 0 && Refused_.find(Char) != std::string_view::npos)
            ClearEvent(Event);
    }
    // The line leaves Tab and Shift-Tab to the dialog, which moves the focus; so Enter never
    // reaches the dialog's default button from here.
    if (Event.What == evKeyDown) {
        if (Event.KeyDown.KeyCode == kbEnter)
            Event.KeyDown.KeyCode = kbTab;
        else if (Event.KeyDown.KeyCode == kbUp)
            Event.KeyDown.KeyCode = kbShiftTab;
    }
    TInputLine::HandleEvent(Event);
}
