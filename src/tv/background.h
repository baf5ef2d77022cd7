#pragma once
// The desktop's backdrop: every cell filled with one pattern character.

#include "tv/view.h"

class TBackground : public TView {
public:
    TBackground(const TRect &Bounds, char Pattern);

    char Pattern;

    void Draw() override;
    // Index 1: the desktop colour.
    TPalette GetPalette() const override;
};
