#pragma once
// Builds the configuration dialog from the loaded record: every control loaded, the drop-file
// names in their history list, and the focus on the first field. Not yet inserted anywhere.

#include <cstdint>
#include <memory>

#include "config/door_config.h"
#include "dialog/config_dialog.h"

// The rows of the whole dialog, with every blank row.
inline constexpr int ConfigDialogRows = 23;

// The history list of drop-file names behind the drop-file name line.
constexpr uint8_t DropFileHistoryId = 20;

// On a desktop of DesktopRows rows shorter than the dialog, the dialog's blank inner rows give
// way (see DroppedRowCount).
std::unique_ptr<TConfigDialog> BuildConfigDialog(const TDoorConfig &Config,
                                                 int DesktopRows = ConfigDialogRows);
