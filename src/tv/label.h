#pragma once
// The caption of a control: its hot key or a click focuses the control, and it is highlighted
// while the control has the focus.

#include "tv/static_text.h"

class TLabel : public TStaticText {
public:
    TLabel(const TRect &Bounds, std::string_view Text, TView *Link);

    TView *Link;
    bool Light = false;

    void Draw() override;
    void HandleEvent(TEvent &Event) override;
    // The label, while its control has the focus.
    TRect KeptInSightWith(const TView &Focused) const override;
    // 1 normal, 2 highlighted, 3 shortcut, 4 shortcut while highlighted.
    TPalette GetPalette() const override;

private:
    void FocusLink(TEvent &Event);
};
