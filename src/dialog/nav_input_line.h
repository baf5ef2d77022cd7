#pragma once
// An input line that moves the focus with Enter (to the next control) and Up (to the previous
// one), so a dialog can be filled in from top to bottom without reaching for Tab.

#include <string_view>

#include "tv/input_line.h"

class TNavInputLine : public TInputLine {
public:
    // Refused: characters the line never takes, typed or pasted; such a key does nothing, as a
    // character outside a validator's set does.
    TNavInputLine(const TRect &Bounds, int AMaxLen, std::string_view Refused = {})
        : TInputLine(Bounds, AMaxLen), Refused_(Refused) {}
    void HandleEvent(TEvent &Event) override;

private:
    std::string_view Refused_;
};
