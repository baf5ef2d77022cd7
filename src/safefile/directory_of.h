#pragma once
// The directory part of a file's path, as loading, saving and the command line need it.

#include <string>
#include <string_view>

// The directory part of Path, with its trailing "/", or empty for a name in the current one.
std::string DirectoryOf(std::string_view Path);
