#include "dialog/config_dialog.h"

#include <algorithm>

#include "dialog/dialog_layout.h"
#include "dialog/field_rules.h"

bool TConfigDialog::DropsOnSave(uint16_t HelpCtx) const {
    const bool OverrideOff = OverrideIrqPortButtons != nullptr && OverrideIrqPortButtons->Value != 0;
    return OverrideOff && std::any_of(FieldRules.begin(), FieldRules.end(), [&](const TFieldRule &Rule) {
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
    const auto &Views = Subviews();
    if (WholeBounds.empty())
        for (const auto &View : Views)
            WholeBounds.push_back(View->GetBounds());
    const int Dropped = DroppedRowCount(DesktopRows);
    if (Dropped == DroppedRows)
        return;
    DroppedRows = Dropped;
    for (std::size_t I = 0; I < Views.size(); ++I)
        Views[I]->SetBounds(WithoutRows(WholeBounds[I], Dropped));
    TRect Bounds = GetBounds();
    Bounds.B.Y = Bounds.A.Y + WithoutRows(ConfigDialogBounds(), Dropped).B.Y;
    SetBounds(Bounds);
}

void TConfigDialog::CalcBounds(TRect &Bounds, TPoint Delta) {
    if (Owner != nullptr)
        FitRows(Owner->Size.Y);
    TDialog::CalcBounds(Bounds, Delta);
}
