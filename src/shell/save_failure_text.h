#pragma once
// The error box's text when the configuration file could not be saved.

#include <string>
#include <string_view>

#include "safefile/file_identity.h"
#include "safefile/save_result.h"

// Names the file (a long name by its end), gives the system's reason on a row of its own, and
// says that the file on disk is as it was; fits the error box's four rows of 35 columns.
std::string SaveFailureText(std::string_view FileName, const TSaveResult &Result);

// The confirmation box's text when another program changed, replaced or created the file since
// it was opened: names the file (a long name by its end) and asks whether to overwrite it; fits
// the box's four rows of 35 columns.
std::string ChangedFileText(std::string_view FileName, TFileChange Change);
