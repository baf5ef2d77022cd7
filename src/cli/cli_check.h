#pragma once
// --check: what loading the file would change, and what "Save & Exit" would refuse.

#include <string>
#include <string_view>
#include <vector>

#include "config/load.h"

struct TFinding {
    int Line;          // the file's line, from 1; 15 for lines after the fourteenth
    std::string Field; // the record field's name, or "-" for lines that hold none
    std::string Message;
};

// The findings for the file's lines, in line order.
std::vector<TFinding> CheckDoorConfig(const TDoorConfigFile &File);

// A finding as the command line shows it, "FILE:LINE: Field: message" and a line break. The
// message shows a value's control bytes as \xNN already; with Glyphs (a UTF-8 locale) its
// other bytes from 128 become the dialog's characters, else they stay the file's.
std::string FindingLine(std::string_view FileName, const TFinding &Finding, bool Glyphs);
