#include "tv/screen.h"

#include <algorithm>

void TScreen::Resize(TPoint NewSize) {
    ScreenSize = {std::max(NewSize.X, 0), std::max(NewSize.Y, 0)};
    Cells.assign(static_cast<size_t>(ScreenSize.X) * static_cast<size_t>(ScreenSize.Y), TCell{});
}

TCell &TScreen::At(int X, int Y) {
    return Cells[static_cast<size_t>(Y) * static_cast<size_t>(ScreenSize.X) +
                 static_cast<size_t>(X)];
}

const TCell &TScreen::At(int X, int Y) const {
    return Cells[static_cast<size_t>(Y) * static_cast<size_t>(ScreenSize.X) +
                 static_cast<size_t>(X)];
}

const TCell *TScreen::Row(int Y) const {
    return &Cells[static_cast<size_t>(Y) * static_cast<size_t>(ScreenSize.X)];
}
