#pragma once
// The configuration dialog: one labelled control per setting of the door's record. It ends
// only through its two buttons.

#include "dialog/nav_input_line.h"
#include "dialog/nav_radio_buttons.h"
#include "tv/dialog.h"
#include "tv/history.h"

#include <utility>
#include <vector>

class TConfigDialog : public TDialog {
public:
    using TDialog::TDialog;

    // Direct access to the controls for the data exchange; the dialog owns them as subviews.
    TNavInputLine *BbsNameLine = nullptr;
    TNavInputLine *SysopFirstNameLine = nullptr;
    TNavInputLine *SysopLastNameLine = nullptr;
    TNavInputLine *DropFilePathLine = nullptr;
    TNavInputLine *DropFileNameLine = nullptr;
    THistory *DropFileHistory = nullptr;
    TNavRadioButtons *QuietLocallyButtons = nullptr;
    TNavRadioButtons *LockedBaudButtons = nullptr;
    TNavInputLine *MaxMinutesLine = nullptr;
    TNavInputLine *InactivityMinutesLine = nullptr;
    TNavRadioButtons *OverrideIrqPortButtons = nullptr;
    TNavInputLine *OverrideIrqLine = nullptr;
    TNavInputLine *OverridePortLine = nullptr;
    TNavInputLine *SysopSecurityLine = nullptr;
    TNavInputLine *TotalGuessesLine = nullptr;
    TNavRadioButtons *CountCorrectGuessesButtons = nullptr;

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
    int DroppedRows = 0;
    // The dialog's own views (those inserted when it was built) and their bounds with every
    // blank row; taken at the first FitRows.
    std::vector<std::pair<TView *, TRect>> WholeBounds;
};
