#pragma once
// A file's name as the editor's screen shows it: in the dialog's title and in its boxes.

#include <cstddef>
#include <string>
#include <string_view>

// FileName in code page 437, one byte and so one cell a character (Utf8ToCp437: a character
// it lacks, a control character or a byte of no UTF-8 character is one "?"), cut to its last
// Room cells where it is longer, "..." first in their place: a name in a box or a title of
// little room keeps its end, which tells nodes apart, and no character is ever cut in half.
std::string ScreenNameEnd(std::string_view FileName, std::size_t Room);
