#include "dialog/config_dialog.h"

TView *TConfigDialog::Control(std::string_view Name) const {
    const TFieldRule *Rule = FindFieldRule(Name);
    return Rule ? Controls[static_cast<std::size_t>(Rule - FieldRules.data())] : nullptr;
}

TNavInputLine *TConfigDialog::Line(std::string_view Name) const {
    return dynamic_cast<TNavInputLine *>(Control(Name));
}

TNavRadioButtons *TConfigDialog::Buttons(std::string_view Name) const {
    return dynamic_cast<TNavRadioButtons *>(Control(Name));
}

void TConfigDialog::HandleEvent(TEvent &Event) {
    if (Event.What == evKeyDown &&
        (Event.KeyDown.KeyCode == kbEsc || Event.KeyDown.KeyCode == kbAltF3))
        ClearEvent(Event);
    TDialog::HandleEvent(Event);
}
