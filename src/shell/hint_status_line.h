#pragma once
// The status line of the editor: no key items, only a hint for the focused control, or that
// its value is not saved as the dialog stands.

#include "tv/status_line.h"

class THintStatusLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    std::string Hint(uint16_t AHelpCtx) const override;
};
