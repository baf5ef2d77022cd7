#pragma once
// The file a save is about to replace, kept beside it under its name with "~" added (DOOR.CFG~),
// so that the contents before the save can be had back.

#include <string>
#include <string_view>
#include <system_error>

#include "safefile/file_location.h"
#include "safefile/old_file.h"

// Whether a save keeps a backup of the file it replaces.
enum class TBackup { None, Keep };

// The TSaveResult::Operation of a save that did not happen because its backup could not be made.
constexpr std::string_view BackupOperation = "backup";

// The backup's name for the file Name.
std::string BackupName(const std::string &Name);

// Copies File, the regular file that the save found at the name At.Name() in At's directory, to
// its backup's name there, as safely as a save writes: into a temporary file of its
// own in the same directory, flushed, given the file's permission bits, owner, group, extended
// attributes (its ACL among them) and times, then renamed over the backup's name, and the
// directory flushed. A backup already there is replaced only by a complete one. Where the
// process may not give the copy the file's owner, group or attributes, it is the user's alone
// (no ACL, no permission bits for the group or others), never more open than the file.
// Nothing is done when File is no regular file (nothing, a link, a device): the save then
// replaces no file's contents. A file the user may not read gives no backup (EACCES). A backup's
// name that is a link to the file itself (the name it was opened by) is refused:
// TFileError::BackupNameLeadsToFile. The error says why no backup was made.
std::error_code KeepBackupCopy(const TFileLocation &At, const TOldFile &File);
