#pragma once
// A push button: pressing it broadcasts cmRecordHistory and then sends its command.

#include <string>
#include <string_view>

#include "tv/view.h"

constexpr uint16_t bfNormal = 0x00, bfDefault = 0x01, bfLeftJust = 0x02, bfBroadcast = 0x04,
                   bfGrabFocus = 0x08;

class TButton : public TView {
public:
    TButton(const TRect &Bounds, std::string_view Title, uint16_t Command, uint16_t Flags);

    // Broadcasts cmRecordHistory, then sends Command: as a command event, or with bfBroadcast
    // as a broadcast to the owner.
    virtual void Press();

    std::string Title;
    uint16_t Command;
    uint16_t Flags;
    // Enter (the dialog's cmDefault) presses the button holding the default role: the
    // bfDefault button, or instead the focused button while it has the focus.
    bool AmDefault;

    void Draw() override;
    void HandleEvent(TEvent &Event) override;
    void SetState(uint16_t AState, bool Enable) override;
    // 1 normal, 2 default, 3 focused, 4 disabled, 5..7 shortcut (normal, default, focused),
    // 8 shadow.
    TPalette GetPalette() const override;

private:
    void MakeDefault(bool Enable);
    void TrackClick(TEvent &Event);
};
