#pragma once
// The box the dialog opens with when loading read the file otherwise than it stands: a value out
// of range, thrown away or cut, a line missing. The dialog shows what the door reads and "Save &
// Exit" writes that, so the sysop learns it before editing.

#include <string_view>
#include <vector>

#include "cli/cli_check.h"
#include "shell/save_failure_text.h"
#include "tv/objects.h"

// On a desktop of Room: names the file (a long name by its end), then one row for each problem
// among Findings (notes are left out), in line order: "Maximum time: 70000 -> 65535" for a value
// loading replaced, else the setting's label (or the line) and the finding; as many rows as fit
// within Room and then "and N more". The box grows to 66 columns and as many rows as the list
// needs, never below the plain box's 40 x 9. An empty Text when there is no problem.
TBoxMessage LoadFindingsBox(std::string_view FileName, const std::vector<TFinding> &Findings,
                            TPoint Room);
