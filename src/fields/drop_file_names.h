#pragma once
// The drop-file names the dialog offers under the drop-file name line, the one list of them.

#include <array>
#include <string_view>

// In the order they are added to the list, which then shows the last added first.
inline constexpr std::array<std::string_view, 15> DropFileNames{
    "USERINFO.TXT", "SFDOORS.DAT", "PCBOARD.SYS14", "PCBOARD.SYS12", "LASTUS01.DAT",
    "LASTUSER.DAT", "JUMPER.DAT",  "INFO.BBS",      "DORINFO1.DEF",  "DOORINFO.DEF",
    "DOOR.SYS2",    "DOOR.SYS1",   "CHAIN.TXT",     "AUNTIE.SYS",    "CALLINFO.BBS"};
