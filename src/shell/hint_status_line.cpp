#include "shell/hint_status_line.h"

#include "dialog/config_dialog.h"
#include "shell/hint_table.h"

std::string THintStatusLine::Hint(uint16_t AHelpCtx) const {
    // The override's lines take an IRQ and a port that Save drops while the override is No.
    const auto *Dialog = dynamic_cast<const TConfigDialog *>(TopView());
    if (Dialog != nullptr && Dialog->DropsOnSave(AHelpCtx))
        return std::string(NotSavedHint);
    return std::string(HintText(AHelpCtx));
}
