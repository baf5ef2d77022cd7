#pragma once
// The configuration dialog: one labelled control per setting of the door's record. It ends
// only through its two buttons.

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "dialog/nav_input_line.h"
#include "dialog/nav_radio_buttons.h"
#include "fields/field_rules.h"
#include "tv/dialog.h"
#include "tv/history.h"

class TConfigDialog : public TDialog {
public:
    using TDialog::TDialog;

    // The control of each setting, in the order of FieldRules: an input line, or a Yes/No
    // choice where the row says so. The dialog owns them as subviews.
    std::array<TView *, FieldCount> Controls{};
    THistory *DropFileHistory = nullptr;

    // The control of the setting called Name, as its kind; nullptr for no such setting or
    // another kind.
    TNavInputLine *Line(std::string_view Name) const;
    TNavRadioButtons *Buttons(std::string_view Name) const;

    // Whether saving, as the dialog stands, drops the value of the control that reports HelpCtx:
    // an override line's while "Override IRQ/Port Address?" is No.
    bool DropsOnSave(uint16_t HelpCtx) const;

    // Takes out as many of the dialog's blank rows as a desktop of DesktopRows needs to show it
    // whole, and puts them back as the desktop grows (see DroppedRowCount).
    void FitRows(int DesktopRows);
    // On the desktop's resize, the blank rows follow its new height.
    void CalcBounds(TRect &Bounds, TPoint Delta) override;

    // Esc and Alt-F3 are discarded: only the buttons end the dialog.
    void HandleEvent(TEvent &Event) override;

private:
    TView *Control(std::string_view Name) const;

    int DroppedRows = 0;
    // The dialog's own views (those inserted when it was built) and their bounds with every
    // blank row; taken at the first FitRows.
    std::vector<std::pair<TView *, TRect>> WholeBounds;
};
