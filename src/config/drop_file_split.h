#pragma once
// Taking the drop-file line (line 4) apart into the drop file's directory and name.

#include <string_view>

#include "config/bounded_string.h"

struct TDropFile {
    TString255 Path; // up to and including the last "\" or ":"; upper case
    TString255 Name; // upper case
};

// Line is the line's first 79 characters, padding and comment included.
//
// A name of the DOS form (one to eight characters, blanks included, a point and three
// characters), alone or followed by a blank and more, is split as DOS splits a path: the
// directory up to the last "\" or ":" (at most 67 characters), the name up to its first "."
// (at most 8) and the extension of at most 4; those limits drop the padding and the comment.
// Every other name (empty, without a point, "PCBOARD.SYS14", "DOOR.SYS1", ...) is taken from
// the line's value, the text before its first ";" without trailing blanks: the directory up to
// its last "\" or ":", the name from there to the first blank. Either way both parts come back
// as the file writes them.
TDropFile SplitDropFileLine(std::string_view Line);

// The drop-file line's value: the text before its first ";", trailing blanks removed (also
// when there is no ";").
std::string_view DropFileLineValue(std::string_view Line);
