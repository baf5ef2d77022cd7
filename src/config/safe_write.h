#pragma once
// Replacing a file's contents without ever leaving it damaged.

#include <string_view>

#include "config/save_result.h"

// Gives the file Path exactly the bytes Bytes. Symbolic links are followed to the file they
// name. A regular file with one link is replaced by a complete temporary file from the same
// directory (flushed, given the old file's mode, owner and group, then renamed over it); a new
// file gets mode 0666 less the umask. Other files, and files whose owner or group the process
// may not give a new file, are written in place (see TSaveMethod). A file that the user may not
// write is refused before anything is done.
TSaveResult WriteFileSafely(std::string_view Path, std::string_view Bytes);
