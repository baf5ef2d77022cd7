#pragma once
// Replacing a file's contents without ever leaving it damaged, and only when it is still the
// file that was loaded.

#include <string_view>

#include "safefile/backup_copy.h"
#include "safefile/file_identity.h"
#include "safefile/file_location.h"
#include "safefile/save_result.h"
#include "safefile/stale_temporaries.h"

// Gives the file that was loaded as Loaded exactly the bytes Bytes, at the place where it was
// found (the links that led there are not followed again, nor any link planted since).
//
// First the save takes the directory's lock (unless Locked is given: a location the caller has
// already locked), waiting for another save at most a few seconds, and removes temporary files
// that saves killed before left there. Then, when the name no longer holds the file that was
// loaded, or that file was changed since, nothing is written unless IfChanged says Overwrite
// (see TSaveResult::Change). A file that is gone since is saved as a new one. The loaded file
// that already holds exactly Bytes is left alone: nothing is written and no backup is made
// (TSaveMethod::Unchanged).
//
// The name's file is opened once (TOldFile): its status, bytes, attributes and flags, and the
// backup's copy, all come from that descriptor. A regular file with one link is replaced by a
// complete new file from the same directory (written without a name where the file system
// allows it, flushed, given the old file's mode, owner, group, extended attributes and inode
// flags, then renamed over it); a new file gets mode
// 0666 less the umask and never replaces a file that appears meanwhile. Files with several
// links, files whose owner, group, attributes or flags the process may not give a new file, and
// files whose name no rename can replace (a bind mount) are written in place (see TSaveMethod).
// Only a regular file is ever written. A file that the user may not write is refused before
// anything is done, and so is one whose mode lets no one write it, one that is append-only or
// immutable, and one reached through a link without a name of its own (Loaded.Unnamed).
//
// With Backup Keep, the regular file the new contents replace is first copied to its backup
// (see KeepBackupCopy); a backup that cannot be made leaves the file as it was, and the result
// gives BackupOperation and the reason.
//
// Stale: the temporary files of killed saves that a run of several saves has found (see
// TStaleTemporaries), so that each folder is listed once; null for a save on its own.
TSaveResult WriteFileSafely(const TFileIdentity &Loaded, std::string_view Bytes,
                            TIfChanged IfChanged, TFileLocation *Locked = nullptr,
                            TBackup Backup = TBackup::None, TStaleTemporaries *Stale = nullptr);

// Whether a save of the file loaded as Loaded would be refused for want of access, with the
// checks WriteFileSafely makes before it writes: the file must have a name, its folder must
// open, and the user must be allowed to write the file the name holds (or, where the name holds
// none, to make a file in the folder). Empty when the save may go ahead, else why not (permission
// denied, operation not permitted, read-only file system...). Nothing is written or locked.
std::error_code SaveAccessError(const TFileIdentity &Loaded);

// The same for the file that Path names now, following its links, for a caller that did not load
// it: there is no earlier state to compare with.
TSaveResult WriteFileSafely(std::string_view Path, std::string_view Bytes);
