#pragma once
// A framed, titled group that can be closed; Tab and Shift-Tab move the focus among its views.

#include <string>
#include <string_view>

#include "tv/frame.h"
#include "tv/group.h"

constexpr uint8_t wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08;

class TWindow : public TGroup {
public:
    TWindow(const TRect &Bounds, std::string_view Title, int Number);

    uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
    std::string Title;
    int Number;
    TFrame *Frame = nullptr;

    // Closes the window when it is Valid(cmClose): it leaves its owner and is destroyed.
    virtual void Close();

    void HandleEvent(TEvent &Event) override;
    void SetState(uint16_t AState, bool Enable) override;
    // The same layout as the dialog palette (see dialog.h).
    TPalette GetPalette() const override;
};
