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

// The dialog's blank inner rows, in the order a desktop shorter than the dialog gives them up:
// the two above "BBS Name", the one above "Path to drop file", the one above the buttons. On a
// stock 80 x 24 terminal (and 80 x 23 inside tmux) the whole dialog then shows.
inline constexpr std::array<int, 4> DroppableRows{1, 2, 6, 19};
// How many of DroppableRows a desktop of DesktopRows rows takes out: none where the dialog
// fits, else as few as make it fit, all four at most (below that the dialog follows the focus).
int DroppedRowCount(int DesktopRows);
// Bounds within the whole dialog with the first Dropped of DroppableRows taken out: what lies
// below a dropped row moves up by it.
TRect WithoutRows(TRect Bounds, int Dropped);
inline constexpr std::string_view ConfigDialogTitle = "Tesh Door Config";
// The title when saving would be refused (a read-only file, a folder without write access), so
// that the first screen says so before any edit.
inline constexpr std::string_view ConfigDialogReadOnlyTitle = "Tesh Door Config (read-only)";
