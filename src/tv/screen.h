#pragma once
// The application's picture of the terminal: a grid of cells and the cursor.

#include <cstddef>
#include <vector>

#include "tv/draw_buffer.h"
#include "tv/objects.h"

enum class TCursorShape { Hidden, Underline, Block };

class TScreen {
public:
    void Resize(TPoint NewSize); // cells become blanks in attribute 0x07
    TPoint Size() const { return ScreenSize; }
    TCell &At(int X, int Y); // X, Y must lie on the screen
    const TCell &At(int X, int Y) const;
    const TCell *Row(int Y) const;

    TPoint CursorPos{-1, -1}; // (-1, -1): nowhere in particular
    TCursorShape Cursor = TCursorShape::Hidden;

private:
    std::size_t Index(int X, int Y) const;

    TPoint ScreenSize;
    std::vector<TCell> Cells;
};
