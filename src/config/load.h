#pragma once
// Loading the door's configuration file into the record.

#include <string_view>

#include "config/door_config.h"
#include "config/load_result.h"
#include "config/normalise.h"
#include "safefile/file_location.h"

// The file's lines as read, and whether anything follows the fourteenth.
struct TDoorConfigFile {
    TDoorConfigLines Lines;
    bool MoreLines = false;
};

// Fills Config with the defaults, then from the file FileName, opened for reading only (so a
// file the user may not write loads as well). A missing file is created empty (mode 0666 less
// the umask) and the defaults stay. An existing file that cannot be opened is never emptied or
// replaced. The fourteen lines are read by position and normalised (see NormaliseDoorConfig).
// The result keeps the file's identity, for saving. On a failure Config holds the defaults;
// nothing is printed.
// With Read, the file's lines as read go there too (and whether any follow the fourteenth), for
// telling what loading changed; a file just created leaves it empty.
TLoadResult LoadDoorConfig(std::string_view FileName, TDoorConfig &Config,
                           TDoorConfigFile *Read = nullptr);

// Reads FileName's lines for inspection: never creates or changes anything; a missing file is
// CannotOpen with ENOENT.
TLoadResult ReadDoorConfigFile(std::string_view FileName, TDoorConfigFile &File);
// The same for the file at a location already resolved (and perhaps locked); a missing file
// is CannotOpen with ENOENT and the identity of "no file".
TLoadResult ReadDoorConfigFile(const TFileLocation &At, TDoorConfigFile &File);
