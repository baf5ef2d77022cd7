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
    // The sysop's edit changed it too, to yet another value: a merge keeps the sysop's.
    bool BothChanged = false;
};

// Every field whose text differs between Before and After, in the file's order.
std::vector<TChangedSetting> FieldDifferences(const TDoorConfig &Before, const TDoorConfig &After);

// The settings in which the file on disk (Now) differs from the record as loaded (Loaded), those
// that Edited (the sysop's edit, as saved) also changed to another value first, marked.
// Untouched: what saving writes without an edit, so that only the sysop's own edits count.
std::vector<TChangedSetting> MergeDifferences(const TDoorConfig &Loaded, const TDoorConfig &Now,
                                              const TDoorConfig &Untouched,
                                              const TDoorConfig &Edited);

// The record a merge saves: each field the sysop changed (Edited differs from Untouched) takes
// the sysop's value, every other field the file's (Now).
TDoorConfig MergedRecord(const TDoorConfig &Now, const TDoorConfig &Untouched,
                         const TDoorConfig &Edited);

// What follows a label before its value: ": ", or a blank after a label that ends in ":" or "?".
std::string_view LabelSeparator(std::string_view Label);

// "  Maximum time: 60 -> 90" (no ":" after a label that ends in ":" or "?") within Width
// columns ("  Maximum time (both changed): 60 -> 90" for one both changed). Values too long for the
// row are cut, each to about its half of the room, and end in
// "..."; where even 8 characters of each would not fit, the indent goes, then the label is cut.
std::string DifferenceRow(const TChangedSetting &Difference, std::size_t Width);
