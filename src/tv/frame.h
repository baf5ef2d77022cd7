#pragma once
// The border of a window: double lines while the window is active, single lines when not, the
// title centred in the top row and the close icon when the window may be closed.

#include "tv/view.h"

class TFrame : public TView {
public:
    explicit TFrame(const TRect &Bounds);

    void Draw() override;
    void HandleEvent(TEvent &Event) override;
    void SetState(uint16_t AState, bool Enable) override;
    // 1 passive frame and interior, 2 passive title, 3 active frame, 4 active title, 5 icons.
    TPalette GetPalette() const override;
};
