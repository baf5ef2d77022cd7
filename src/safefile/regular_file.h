#pragma once
// Opening, reading and writing the regular file at a name, as loading, saving, the backup and the
// check for a change by another program need it.

#include <cstddef>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>

#include "posix/file_descriptor.h"
#include "posix/file_error.h"

// Opens the file Name in the directory Dir (or the path Name, with AT_FDCWD) for reading into
// Fd, never following a link at its name unless Follow is 0, and gives its status in Info. A FIFO
// or device would block the open, so it is made without waiting and then set back to blocking
// reads. Only a regular file is opened: a FIFO may never send its end, and a device such as
// /dev/zero never ends at all. On a failure Fd is empty and the error says why (EISDIR for a
// directory, TFileError::NotARegularFile for anything else but a regular file).
std::error_code OpenRegularFile(int Dir, const std::string &Name, TFileDescriptor &Fd,
                                struct stat &Info, int Follow = O_NOFOLLOW);

// Reads up to Size bytes from the start of Fd, a regular file (whose reads come up short only
// at its end), into Bytes, which then holds what was read; the error of a failed read.
std::error_code ReadFromStart(int Fd, std::string &Bytes, std::size_t Size);

// Writes all of Bytes to Fd from Offset on, again where a write is interrupted or comes up
// short; the error of a failed write (ENOSPC for one that writes nothing).
std::error_code WriteAll(int Fd, std::string_view Bytes, off_t Offset);
