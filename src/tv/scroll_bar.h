#pragma once
// A scroll bar: arrows at both ends, a page area and an indicator of Value between MinVal and
// MaxVal. Vertical when one column wide, horizontal otherwise. A change of Value is broadcast
// to the owner as cmScrollBarChanged.

#include "tv/view.h"

class TScrollBar : public TView {
public:
    explicit TScrollBar(const TRect &Bounds);

    int Value = 0;
    int MinVal = 0;
    int MaxVal = 0;
    int PgStep = 1;
    int ArStep = 1;

    void SetParams(int AValue, int AMin, int AMax, int APgStep, int AArStep);
    void SetValue(int AValue) { SetParams(AValue, MinVal, MaxVal, PgStep, ArStep); }

    void Draw() override;
    void HandleEvent(TEvent &Event) override;
    TPalette GetPalette() const override;

private:
    bool Vertical() const { return Size.X == 1; }
    int Length() const { return Vertical() ? Size.Y : Size.X; }
    int IndicatorPos() const;
};
