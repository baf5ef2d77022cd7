#pragma once
// The small text operations of the door's file format.

#include <string_view>

#include "config/bounded_string.h"

// The text before the first ";" with trailing blanks (code 32 only) removed; a text without ";"
// is returned unchanged, trailing blanks included.
TString255 StripComment(std::string_view Line);

// Value padded with blanks to 35 characters (a longer value stays whole), then Comment; cut to
// 255 characters.
TString255 PadToComment(std::string_view Value, std::string_view Comment);

// The letters "a" to "z" as capitals; every other byte, those above 127 included, unchanged.
TString255 UpperStr(std::string_view S);

// Whether A and B are equal when "a" to "z" count as capitals.
bool SameIgnoringCase(std::string_view A, std::string_view B);

// A Yes/No field means yes when its text contains "YES" anywhere.
bool IsYes(std::string_view Text);
