#pragma once
// The settings in which two records differ, by the labels the dialog gives them, for the box
// that asks whether to overwrite a file another program changed meanwhile.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "config/door_config.h"

// A setting that differs, as the box names it: by its label in the dialog.
struct TChangedSetting {
    std::string_view Label; // the dialog's label, e.g. "Maximum time"
    std::string Before;     // the value in the first record
    std::string After;      // the value in the second
};

// Every field whose text differs between Before and After, in the file's order.
std::vector<TChangedSetting> FieldDifferences(const TDoorConfig &Before, const TDoorConfig &After);

// "  Maximum time: 60 -> 90" (no ":" after a label that ends in ":" or "?") within Width
// columns. Values too long for the row are cut, each to about its half of the room, and end in
// "..."; where even 8 characters of each would not fit, the indent goes, then the label is cut.
std::string DifferenceRow(const TChangedSetting &Difference, std::size_t Width);
