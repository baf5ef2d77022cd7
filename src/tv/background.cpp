#include "tv/background.h"

#include "tv/palette.h"

TBackground::TBackground(const TRect &Bounds, char APattern) : TView(Bounds), Pattern(APattern) {
    GrowMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
    TDrawBuffer B;
    B.MoveChar(0, static_cast<uint8_t>(Pattern), static_cast<uint8_t>(GetColor(1)), Size.X);
    WriteLine(0, 0, Size.X, Size.Y, B);
}

TPalette TBackground::GetPalette() const {
    static constexpr char P[] = {AppDesktopIndex};
    return {P, sizeof P};
}
