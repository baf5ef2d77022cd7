#pragma once
// Finding the file a sysop means by the name typed on the command line.

#include <string>
#include <string_view>

// Typed itself when a file (or link) of that name exists, or when nothing else fits. Otherwise,
// when exactly one entry of its directory matches the last part of the name with the letters
// a to z taken case-blind (DOS names are, and a sysop types door.cfg for DOOR.CFG), the typed
// directory followed by that entry's name. The same name then serves loading and saving.
std::string ResolveConfigFileName(std::string_view Typed);
