/*
 * Finds controls by setting name, tells which values a save would drop, and fits the dialog's
 * height to its desktop. The lookups need Controls filled in the order of FieldRules. FitRows
 * works from the bounds recorded at its first call, not the current ones, so repeated resizing
 * adds up no shifts.
 */
#include "dialog/config_dialog.h"

#include <algorithm>

#include "dialog/dialog_layout.h"

TView *TConfigDialog::Control(std::string_view Name) const {
    const TFieldRule *Rule = FindFieldRule(Name);
    // The rule's distance from the start of FieldRules is also its control's index.
    return Rule ? Controls[static_cast<std::size_t>(Rule - FieldRules.data())] : nullptr;
}

TNavInputLine *TConfigDialog::Line(std::string_view Name) const {
    return dynamic_cast<TNavInputLine *>(Control(Name));
}

TNavRadioButtons *TConfigDialog::Buttons(std::string_view Name) const {
    return dynamic_cast<TNavRadioButtons *>(Control(Name));
}

bool TConfigDialog::DropsOnSave(uint16_t HelpCtx) const {
    const TNavRadioButtons *Override = Buttons("OverrideIrqPort");
    // Value 0 is "Yes". Without the control, the override does not count as off and nothing is
    // reported as dropped.
    const bool OverrideOff = Override != nullptr && Override->Value != 0;
    return OverrideOff &&
           std::any_of(FieldRules.begin(), FieldRules.end(), [&](const TFieldRule &Rule) {
               return Rule.ReadBack == TReadBack::WhenOverride && Rule.HelpCtx == HelpCtx;
           });
}

void TConfigDialog::HandleEvent(TEvent &Event) {
    if (Event.What == evKeyDown &&
        (Event.KeyDown.KeyCode == kbEsc || Event.KeyDown.KeyCode == kbAltF3))
        ClearEvent(Event);
    TDialog::HandleEvent(Event);
}

void TConfigDialog::FitRows(int DesktopRows) {
    if (WholeBounds.empty())
        for (const auto &View : Subviews())
            WholeBounds.emplace_back(View.get(), View->GetBounds());
    const int Dropped = DroppedRowCount(DesktopRows);
    if (Dropped == DroppedRows)
        return;
    DroppedRows = Dropped;
    // Only the dialog's own views move; a list or box open over it keeps its place.
    for (const auto &[View, Whole] : WholeBounds)
        View->SetBounds(WithoutRows(Whole, Dropped));
    // The top left corner stays and only the height changes: with two rows dropped, 23 rows become
    // 21.
    TRect Bounds = GetBounds();
    Bounds.B.Y = Bounds.A.Y + WithoutRows(ConfigDialogBounds(), Dropped).B.Y;
    SetBounds(Bounds);
}

void TConfigDialog::CalcBounds(TRect &Bounds, TPoint Delta) {
    if (Owner != nullptr)
        FitRows(Owner->Size.Y);
    TDialog::CalcBounds(Bounds, Delta);
}
