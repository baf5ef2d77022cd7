#pragma once
// Saving the record as the door's configuration file.

#include <string_view>

#include "config/door_config.h"
#include "safefile/backup_copy.h"
#include "safefile/file_identity.h"
#include "safefile/file_location.h"
#include "safefile/save_result.h"
#include "safefile/stale_temporaries.h"

// Writes Config to the file that was loaded as Loaded, in the file's layout, exactly as the
// record holds the values. The target keeps its permission bits (and its owner and group where
// the process may set them); a symbolic link that led to it at loading stays a link and the
// file it pointed to is saved; a file the user may not write is never touched. When another
// program changed or replaced the file since it was loaded, nothing is written unless IfChanged
// says Overwrite. No temporary file is left behind, whatever fails (see WriteFileSafely).
// With Backup Keep, the file saved over is kept as its backup first; Stale, for a run of several
// saves, lists each folder once for the temporary files of killed saves (see WriteFileSafely).
TSaveResult SaveDoorConfig(const TFileIdentity &Loaded, const TDoorConfig &Config,
                           TIfChanged IfChanged = TIfChanged::Refuse,
                           TFileLocation *Locked = nullptr, TBackup Backup = TBackup::None,
                           TStaleTemporaries *Stale = nullptr);

// The same for the file FileName names now, for a caller that did not load it.
TSaveResult SaveDoorConfig(std::string_view FileName, const TDoorConfig &Config);
