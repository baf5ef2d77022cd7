#include "tv/menu_bar.h"

#include "tv/palette.h"

TMenuBar::TMenuBar(const TRect &Bounds) : TView(Bounds) {
    GrowMode = gfGrowHiX;
}

void TMenuBar::Draw() {
    TDrawBuffer B;
    B.MoveChar(0, ' ', static_cast<uint8_t>(GetColor(1)), Size.X);
    WriteLine(0, 0, Size.X, 1, B);
}

TPalette TMenuBar::GetPalette() const {
    static constexpr char P[] = {AppMenuIndex, AppMenuIndex + 1};
    return {P, sizeof P};
}
