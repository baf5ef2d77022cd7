#pragma once
// The one-line hints the status line shows for the help contexts of the configuration dialog.

#include <cstdint>
#include <string_view>

// The hint for a help context; empty for every number without one (0 and 9020 included).
std::string_view HintText(uint16_t HelpCtx);

// The hint of a line whose value Save drops as the dialog stands (see TConfigDialog::DropsOnSave).
inline constexpr std::string_view NotSavedHint = "Not saved while Override IRQ/Port Address? is No";
