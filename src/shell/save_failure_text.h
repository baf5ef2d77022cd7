#pragma once
// The error box's text when the configuration file could not be saved.

#include <string>
#include <string_view>

#include "config/save_result.h"

// Names the file and the system's reason, and says that the file on disk is as it was.
std::string SaveFailureText(std::string_view FileName, const TSaveResult &Result);
