#include "tv/menu_bar.h"

#include <algorithm>

#include "tv/palette.h"

TMenuBar::TMenuBar(const TRect &Bounds) : TView(Bounds) {
    GrowMode = gfGrowHiX;
}

void TMenuBar::Draw() {
    TDrawBuffer B;
    B.MoveChar(0, ' ', static_cast<uint8_t>(GetColor(1)), MaxViewWidth);
    for (int X = 0; X < Size.X; X += MaxViewWidth)
        WriteLine(X, 0, std::min(MaxViewWidth, Size.X - X), 1, B);
}

TPalette TMenuBar::GetPalette() const {
    static constexpr char P[] = {AppMenuIndex, AppMenuIndex + 1};
    return {P, sizeof P};
}
