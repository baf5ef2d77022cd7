#pragma once
// Copies the configuration dialog's controls back into the record through the one read-back
// the command line's --set uses too (Yes/No as "YES"/"NO", the drop-file path with its trailing
// "\", the override lines only while the override is on).

#include "config/door_config.h"
#include "dialog/config_dialog.h"

// Config: the record the dialog was built from, which becomes the one read back.
void ReadConfigDialog(const TConfigDialog &Dialog, TDoorConfig &Config);

// Puts Config into the controls, as building the dialog does (a longer text cut to its line):
// what a merge with another program's change gives, to be checked and saved as any other.
void LoadConfigDialog(TConfigDialog &Dialog, const TDoorConfig &Config);
