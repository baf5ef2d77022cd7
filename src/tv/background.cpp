/*
 * Paints its whole area with one character in palette entry 1; its right and bottom edges follow
 * the owner's when that is resized.
 */
#include "tv/background.h"

#include "tv/palette.h"

TBackground::TBackground(const TRect &Bounds, char APattern) : TView(Bounds), Pattern(APattern) {
    GrowMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
    FillRows(0, 0, Size.Y, static_cast<uint8_t>(Pattern), static_cast<uint8_t>(GetColor(1)));
}

TPalette TBackground::GetPalette() const {
    static constexpr char P[] = {AppDesktopIndex};
    return {P, sizeof P};
}
