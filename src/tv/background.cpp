#include "tv/background.h"

#include <algorithm>

#include "tv/palette.h"

TBackground::TBackground(const TRect &Bounds, char APattern) : TView(Bounds), Pattern(APattern) {
    GrowMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
    TDrawBuffer B;
    B.MoveChar(0, static_cast<uint8_t>(Pattern), static_cast<uint8_t>(GetColor(1)), MaxViewWidth);
    // A row buffer holds MaxViewWidth cells: wider screens take it in slices.
    for (int X = 0; X < Size.X; X += MaxViewWidth)
        WriteLine(X, 0, std::min(MaxViewWidth, Size.X - X), Size.Y, B);
}

TPalette TBackground::GetPalette() const {
    static constexpr char P[] = {AppDesktopIndex};
    return {P, sizeof P};
}
