#pragma once
// A file as the forms read it: loaded without being created or changed.

#include <optional>
#include <string>

#include "config/load.h"
#include "safefile/file_location.h"

// A file as read, and the record it loads as.
struct TInspected {
    TDoorConfigFile File;
    TDoorConfig Config;
    TFileIdentity Identity;
};

// Loads the file without creating or changing it. Nothing after reporting a failure, with the
// exit code in Code. At: the file's location, already resolved (and locked) by --set, where a
// file that does not exist gives the defaults.
std::optional<TInspected> Inspect(const std::string &FileName, int &Code,
                                  const TFileLocation *At = nullptr);
