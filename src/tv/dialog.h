#pragma once
// A modal window of controls: Esc cancels it, Enter presses its default button, and cmOK,
// cmCancel, cmYes or cmNo end its run.
//
// Dialog palette (1-based; a control's palette maps its own colours to these entries):
//   1 frame passive (and the interior), 2 frame active, 3 frame icons,
//   4 scroll bar page, 5 scroll bar arrows,
//   6 static text, 7 label normal, 8 label highlighted, 9 label shortcut,
//   10 button normal, 11 button default, 12 button focused, 13 button disabled,
//   14 button shortcut, 15 button shadow,
//   16 cluster normal, 17 cluster highlighted (focused), 18 cluster shortcut,
//   19 input line text, 20 input line selected text, 21 input line arrows,
//   22 history icon arrow, 23 history icon sides,
//   24 history window frame, 25 history window scroll bar, 26 history list text,
//   27 history list highlighted row, 28 history list selected, 29 list divider,
//   30 info pane, 31 cluster disabled, 32 reserved.
// The attributes of each entry in the three colour modes are in palette.cpp.

#include "tv/window.h"

class TDialog : public TWindow {
public:
    TDialog(const TRect &Bounds, std::string_view Title);

    void HandleEvent(TEvent &Event) override;
    // Cancelling is always allowed, without asking the controls.
    bool Valid(uint16_t Command) override;
    TPalette GetPalette() const override;
};
