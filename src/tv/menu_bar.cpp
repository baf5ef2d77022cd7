/*
 * Fills its row with blanks in the menu colour; the right edge follows the owner's width.
 */
#include "tv/menu_bar.h"

#include "tv/palette.h"

TMenuBar::TMenuBar(const TRect &Bounds) : TView(Bounds) {
    GrowMode = gfGrowHiX;
}

void TMenuBar::Draw() {
    FillRows(0, 0, 1, ' ', static_cast<uint8_t>(GetColor(1)));
}

TPalette TMenuBar::GetPalette() const {
    static constexpr char P[] = {AppMenuIndex, AppMenuIndex + 1};
    return {P, sizeof P};
}
