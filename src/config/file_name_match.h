#pragma once
// Finding the file a sysop means by the name typed on the command line.

#include <optional>
#include <string>
#include <string_view>

// Typed itself when a file (or link) of that name exists, or when nothing else fits. Otherwise,
// when exactly one entry of its directory matches the last part of the name with the letters
// a to z taken case-blind (DOS names are, and a sysop types door.cfg for DOOR.CFG), the typed
// directory followed by that entry's name. The same name then serves loading and saving.
std::string ResolveConfigFileName(std::string_view Typed);

// When no file is called Typed but two or more entries of its directory match it case-blind:
// the message that refuses it, listing those names (the typed directory followed by each
// entry's name), sorted. Nothing otherwise.
std::optional<std::string> AmbiguousNameMessage(std::string_view Typed);
