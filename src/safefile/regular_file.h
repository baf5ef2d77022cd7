#pragma once
// Opening and reading the regular file at a name, as loading, saving and the check for a change
// by another program need it.

#include <cstddef>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

#include "safefile/file_descriptor.h"

// The Error of a name that is neither a regular file nor a directory (a FIFO, a device): it is
// refused, since reading it may never end, and never written.
constexpr int NotARegularFile = -1;

// Opens the file Name in the directory Dir (or the path Name, with AT_FDCWD) for reading, never
// following a link at its name unless Follow is 0, and gives its status in Info. A FIFO or device
// would block the open, so it is made without waiting and then set back to blocking reads. Only
// a regular file is opened: a FIFO may never send its end, and a device such as /dev/zero never
// ends at all. Empty, with the system's error number in Error (EISDIR for a directory,
// NotARegularFile for anything else but a regular file), on a failure.
TFileDescriptor OpenRegularFile(int Dir, const std::string &Name, struct stat &Info, int &Error,
                                int Follow = O_NOFOLLOW);

// Reads up to Size bytes from the start of Fd, a regular file (whose reads come up short only
// at its end), into Bytes, which then holds what was read; false with errno on a read error.
bool ReadFromStart(int Fd, std::string &Bytes, std::size_t Size);
