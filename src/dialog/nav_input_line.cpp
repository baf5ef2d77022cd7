#include "dialog/nav_input_line.h"

void TNavInputLine::HandleEvent(TEvent &Event) {
    // The line leaves Tab and Shift-Tab to the dialog, which moves the focus; so Enter never
    // reaches the dialog's default button from here.
    if (Event.What == evKeyDown) {
        const auto Char = static_cast<char>(Event.KeyDown.CharCode());
        if (Event.KeyDown.KeyCode == kbEnter)
            Event.KeyDown.KeyCode = kbTab;
        else if (Event.KeyDown.KeyCode == kbUp)
            Event.KeyDown.KeyCode = kbShiftTab;
        else if (Char != 0 && Refused_.find(Char) != std::string_view::npos)
            ClearEvent(Event);
    }
    TInputLine::HandleEvent(Event);
}
