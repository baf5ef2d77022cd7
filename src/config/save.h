#pragma once
// Saving the record as the door's configuration file.

#include <string_view>

#include "config/door_config.h"
#include "config/save_result.h"

// Writes Config to FileName in the file's layout, exactly as the record holds the values.
// The target keeps its permission bits (and its owner and group where the process may set
// them); a symbolic link stays a link and the file it points to is saved; a file the user may
// not write is never touched. No temporary file is left behind, whatever fails.
TSaveResult SaveDoorConfig(std::string_view FileName, const TDoorConfig &Config);
