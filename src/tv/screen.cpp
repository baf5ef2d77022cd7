/*
 * Keeps the grid as one row-major vector, cell (X, Y) at Y * width + X; coordinates must lie
 * within the size last given to Resize, whose reset of the cells ends earlier references.
 */
#include "tv/screen.h"

#include <algorithm>

void TScreen::Resize(TPoint NewSize) {
    ScreenSize = {std::max(NewSize.X, 0), std::max(NewSize.Y, 0)};
    Cells.assign(static_cast<size_t>(ScreenSize.X) * static_cast<size_t>(ScreenSize.Y), TCell{});
}

std::size_t TScreen::Index(int X, int Y) const {
    return static_cast<std::size_t>(Y) * static_cast<std::size_t>(ScreenSize.X) +
           static_cast<std::size_t>(X);
}

TCell &TScreen::At(int X, int Y) {
    return Cells[Index(X, Y)];
}

const TCell &TScreen::At(int X, int Y) const {
    return Cells[Index(X, Y)];
}

const TCell *TScreen::Row(int Y) const {
    return &Cells[Index(0, Y)];
}
