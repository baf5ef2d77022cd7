#pragma once
// An input line that moves the focus with Enter (to the next control) and Up (to the previous
// one), so a dialog can be filled in from top to bottom without reaching for Tab.

#include "tv/input_line.h"

class TNavInputLine : public TInputLine {
public:
    using TInputLine::TInputLine;
    void HandleEvent(TEvent &Event) override;
};
