#pragma once
// Copies the configuration dialog's controls back into the record, with the conversions the
// door's file expects (Yes/No as "YES"/"NO", the drop-file path with its trailing "\", the
// override lines only while the override is on).

#include "config/door_config.h"
#include "dialog/config_dialog.h"

void ReadConfigDialog(const TConfigDialog &Dialog, TDoorConfig &Config);
