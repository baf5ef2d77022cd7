/*
 * Holds the dialog's fixed geometry and the arithmetic that closes up its blank rows.
 * DroppedRowCount says how many rows to give up, and WithoutRows shifts bounds by that count.
 */
#include "dialog/dialog_layout.h"

#include <algorithm>

const std::array<TControlLayout, FieldCount> ControlLayout{{
    {{2, 3, 29, 4}, {30, 3}},
    {{2, 4, 29, 5}, {30, 4}},
    {{2, 5, 29, 6}, {30, 5}},
    {{2, 7, 29, 8}, {30, 7}},
    {{2, 8, 29, 9}, {30, 8}, {66, 8, 69, 9}},
    {{2, 9, 29, 10}, {30, 9}},
    {{2, 10, 29, 11}, {30, 10}},
    {{2, 11, 29, 12}, {30, 11}},
    {{2, 12, 29, 13}, {30, 12}},
    {{2, 13, 29, 14}, {30, 13}},
    {{2, 14, 29, 15}, {30, 14}},
    {{2, 15, 29, 16}, {30, 15}},
    {{2, 16, 23, 17}, {30, 16}},
    {{2, 17, 23, 18}, {30, 17}},
    {{2, 18, 29, 19}, {30, 18}},
}};

TRect ControlBounds(std::size_t Index) {
    const TPoint Origin = ControlLayout[Index].Origin;
    return {Origin.X, Origin.Y, Origin.X + FieldRules[Index].Width, Origin.Y + 1};
}

TRect ConfigDialogBounds() {
    return {0, 0, 78, 23};
}

int DroppedRowCount(int DesktopRows) {
    const int Short = ConfigDialogBounds().B.Y - DesktopRows;
    // A desktop of 22 rows gives 1, one of 30 gives 0 instead of -7, and one of 15 gives 4 instead
    // of 8.
    return std::clamp(Short, 0, static_cast<int>(DroppableRows.size()));
}

TRect WithoutRows(TRect Bounds, int Dropped) {
    const auto Above = [Dropped](int Y) {
        return static_cast<int>(std::count_if(DroppableRows.begin(),
                                              DroppableRows.begin() + Dropped,
                                              [Y](int Row) { return Row < Y; }));
    };
    // With three rows dropped (1, 2 and 6), a label on rows 8 to 9 moves to 5 to 6, while one on
    // row 3 moves only to 1.
    Bounds.A.Y -= Above(Bounds.A.Y);
    Bounds.B.Y -= Above(Bounds.B.Y);
    return Bounds;
}
