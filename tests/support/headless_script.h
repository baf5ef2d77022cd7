#pragma once
// A headless terminal with a script: keys, typed text and inspections queued for the event loop,
// and the screen as it was last flushed.

#include <functional>
#include <string>
#include <string_view>

#include "tv/headless_driver.h"

class THeadlessScript {
public:
    explicit THeadlessScript(TPoint ScreenSize) : Driver(ScreenSize) {}

    void Key(uint16_t KeyCode, uint16_t ShiftState = 0) { Driver.PushKey(KeyCode, ShiftState); }
    void Type(std::string_view Text) { Driver.PushText(Text); }
    // Runs Action when the event loop reaches it.
    void Then(std::function<void()> Action) { Driver.PushAction(std::move(Action)); }

    std::string Row(int Y) const { return Driver.RowText(Y); }
    bool ScreenHas(std::string_view Text) const {
        for (int Y = 0; Y < Driver.Screen().Size().Y; ++Y)
            if (Row(Y).find(Text) != std::string::npos)
                return true;
        return false;
    }

    THeadlessDriver Driver;
};
