/*
 * Answers the status line's request for a hint from HintText.
 */
#include "shell/hint_status_line.h"

#include "shell/hint_table.h"

std::string THintStatusLine::Hint(uint16_t AHelpCtx) const {
    return std::string(HintText(AHelpCtx));
}
