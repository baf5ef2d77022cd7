#pragma once
// --check: what loading the file would change, and what "Save & Exit" would refuse.

#include <string>
#include <vector>

#include "config/load.h"

struct TFinding {
    int Line;          // the file's line, from 1; 15 for lines after the fourteenth
    std::string Field; // the record field's name, or "-" for lines that hold none
    std::string Message;
};

// The findings for the file's lines, in line order.
std::vector<TFinding> CheckDoorConfig(const TDoorConfigFile &File);
