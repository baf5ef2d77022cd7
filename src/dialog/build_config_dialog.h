#pragma once
// Builds the configuration dialog from the loaded record: every control loaded, the drop-file
// names in their history list, and the focus on the first field. Not yet inserted anywhere.

#include <array>
#include <memory>
#include <string_view>

#include "config/door_config.h"
#include "dialog/config_dialog.h"

// The rows of the whole dialog, with every blank row.
inline constexpr int ConfigDialogRows = 23;

// The drop-file names offered under the drop-file name line, in the order they are added (the
// list then shows the last added first).
inline constexpr std::array<std::string_view, 15> DropFileNames{
    "USERINFO.TXT", "SFDOORS.DAT", "PCBOARD.SYS14", "PCBOARD.SYS12", "LASTUS01.DAT",
    "LASTUSER.DAT", "JUMPER.DAT",  "INFO.BBS",      "DORINFO1.DEF",  "DOORINFO.DEF",
    "DOOR.SYS2",    "DOOR.SYS1",   "CHAIN.TXT",     "AUNTIE.SYS",    "CALLINFO.BBS"};

// On a desktop of DesktopRows rows shorter than the dialog, the dialog's blank inner rows give
// way (see DroppedRowCount).
std::unique_ptr<TConfigDialog> BuildConfigDialog(const TDoorConfig &Config,
                                                 int DesktopRows = ConfigDialogRows);
