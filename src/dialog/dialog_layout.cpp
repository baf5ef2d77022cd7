#include "dialog/dialog_layout.h"

#include <algorithm>

namespace {

TControlLayout Line(TRect LabelBounds, TPoint Origin, TNavInputLine *TConfigDialog::*Field) {
    return {LabelBounds, Origin, Field, nullptr};
}

TControlLayout Choice(TRect LabelBounds, TPoint Origin, TNavRadioButtons *TConfigDialog::*Field) {
    return {LabelBounds, Origin, nullptr, Field};
}

} // namespace

const std::array<TControlLayout, FieldCount> ControlLayout{{
    Line({2, 3, 29, 4}, {30, 3}, &TConfigDialog::BbsNameLine),
    Line({2, 4, 29, 5}, {30, 4}, &TConfigDialog::SysopFirstNameLine),
    Line({2, 5, 29, 6}, {30, 5}, &TConfigDialog::SysopLastNameLine),
    Line({2, 7, 29, 8}, {30, 7}, &TConfigDialog::DropFilePathLine),
    Line({2, 8, 29, 9}, {30, 8}, &TConfigDialog::DropFileNameLine),
    Choice({2, 9, 29, 10}, {30, 9}, &TConfigDialog::QuietLocallyButtons),
    Choice({2, 10, 29, 11}, {30, 10}, &TConfigDialog::LockedBaudButtons),
    Line({2, 11, 29, 12}, {30, 11}, &TConfigDialog::MaxMinutesLine),
    Line({2, 12, 29, 13}, {30, 12}, &TConfigDialog::InactivityMinutesLine),
    Choice({2, 13, 29, 14}, {30, 13}, &TConfigDialog::OverrideIrqPortButtons),
    Line({2, 14, 29, 15}, {30, 14}, &TConfigDialog::OverrideIrqLine),
    Line({2, 15, 29, 16}, {30, 15}, &TConfigDialog::OverridePortLine),
    Line({2, 16, 23, 17}, {30, 16}, &TConfigDialog::SysopSecurityLine),
    Line({2, 17, 23, 18}, {30, 17}, &TConfigDialog::TotalGuessesLine),
    Choice({2, 18, 29, 19}, {30, 18}, &TConfigDialog::CountCorrectGuessesButtons),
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
    return std::clamp(Short, 0, static_cast<int>(DroppableRows.size()));
}

TRect WithoutRows(TRect Bounds, int Dropped) {
    const auto Above = [Dropped](int Y) {
        return static_cast<int>(std::count_if(DroppableRows.begin(),
                                              DroppableRows.begin() + Dropped,
                                              [Y](int Row) { return Row < Y; }));
    };
    Bounds.A.Y -= Above(Bounds.A.Y);
    Bounds.B.Y -= Above(Bounds.B.Y);
    return Bounds;
}
