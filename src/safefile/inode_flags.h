#pragma once
// The inode flags a user sets on a file with chattr (nodump, noatime, synchronous updates...),
// carried over to the new file that replaces it, and the two that forbid replacing it at all.

#include <sys/stat.h>
#include <system_error>

#include "safefile/old_file.h"

// Gives the file open as To the inode flags that its owner may set and a new file can take,
// exactly as the regular file From has them. Nothing where the file system keeps no flags. The
// error of flags that could not be read or given: the new file is then not to take the old
// one's place.
std::error_code CopyInodeFlags(const TOldFile &From, int To);

// EPERM when the file whose status is Info (read with statx) is append-only or immutable:
// neither a rename over it nor a write of its bytes is allowed, even to a privileged user.
std::error_code FlagsForbidWriting(const struct statx &Info);
