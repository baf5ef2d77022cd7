#pragma once
// Taking the drop-file line (line 4) apart into the drop file's directory and name.

#include <string_view>

#include "config/bounded_string.h"

struct TDropFile {
    TString255 Path; // up to and including the last "\" or ":"; upper case
    TString255 Name; // upper case
};

// Line is the line's first 79 characters, padding and comment included; it is never cut at a
// ";" before the split, so a ";" in the directory survives.
//
// The directory is everything up to and including the last "\" or ":" of Line (at most 67
// characters, as DOS keeps). The name is the text after the directory up to its first ";",
// without trailing blanks: for a name of the DOS form (one to eight characters, a point and
// three characters) that is exactly what DOS's name and extension hold, and a name of any
// other form ("DOOR.SYS1", "MY DOOR.SYS1", "PCBOARD.SYS14") comes back whole as well.
TDropFile SplitDropFileLine(std::string_view Line);

// The drop-file line's value as the split reads it: the directory and the name, without the
// padding and the comment that follow.
std::string_view DropFileLineValue(std::string_view Line);
