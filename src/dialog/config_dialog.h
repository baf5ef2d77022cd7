#pragma once
// The configuration dialog: one labelled control per setting of the door's record. It ends
// only through its two buttons.

#include "dialog/nav_input_line.h"
#include "dialog/nav_radio_buttons.h"
#include "tv/dialog.h"
#include "tv/history.h"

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

    // Esc and Alt-F3 are discarded: only the buttons end the dialog.
    void HandleEvent(TEvent &Event) override;
};
