#pragma once
// The top row. This framework's menu bar holds no menus: it is a bar in the menu colours, and
// F10 opens nothing.

#include "tv/view.h"

class TMenuBar : public TView {
public:
    explicit TMenuBar(const TRect &Bounds);

    void Draw() override;
    // 1 normal, 2 shortcut.
    TPalette GetPalette() const override;
};
