#pragma once
// The dialog's title when the editor was given several files: which file it is editing, and
// where that file stands among them.

#include <cstddef>
#include <string>
#include <string_view>

// Title with ": FILE, PLACE" after it ("Tesh Door Config: node2/DOOR.CFG, 2 of 8"), the name as
// messages show it and cut at its start ("...") so that the whole fits Room columns; Title alone
// when Place is empty (the editor was given one file).
std::string TitleWithPlace(std::string_view Title, std::string_view FileName,
                           std::string_view Place, std::size_t Room);
