/*
 * The record becomes the file's complete text before WriteFileSafely starts, so a half-formatted
 * record cannot reach it, and its result goes back to the caller unaltered.
 */
#include "config/save.h"

#include "config/file_format.h"
#include "safefile/safe_write.h"

TSaveResult SaveDoorConfig(const TFileIdentity &Loaded, const TDoorConfig &Config,
                           TIfChanged IfChanged, TFileLocation *Locked, TBackup Backup,
                           TStaleTemporaries *Stale) {
    return WriteFileSafely(Loaded, FormatDoorConfig(Config), IfChanged, Locked, Backup, Stale);
}

TSaveResult SaveDoorConfig(std::string_view FileName, const TDoorConfig &Config) {
    return WriteFileSafely(FileName, FormatDoorConfig(Config));
}
