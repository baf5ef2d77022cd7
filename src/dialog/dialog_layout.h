#pragma once
// Where each setting's control and label sit in the configuration dialog, in the order of
// FieldRules.

#include <array>

#include "fields/field_rules.h"
#include "tv/objects.h"

struct TControlLayout {
    TRect LabelBounds;
    TPoint Origin;         // the control's first cell; it is its field's Width wide, one row high
    TRect HistoryBounds{}; // the history view behind the line, where it has one
};

extern const std::array<TControlLayout, FieldCount> ControlLayout;

// The bounds of the control of FieldRules[Index].
TRect ControlBounds(std::size_t Index);

// The dialog's bounds (relative to its owner before centring) and title.
TRect ConfigDialogBounds();
inline constexpr std::string_view ConfigDialogTitle = "Tesh Door Config";
// The title when saving would be refused (a read-only file, a folder without write access), so
// that the first screen says so before any edit.
inline constexpr std::string_view ConfigDialogReadOnlyTitle = "Tesh Door Config (read-only)";
