#pragma once
// A terminal for tests: an in-memory screen and a script of events. A test queues keys,
// clicks, resizes and actions; the program flushes before each scripted event (as when a user
// types slowly), so an action sees the screen as the user would.

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "tv/driver.h"

class THeadlessDriver : public TDriver {
public:
    // Thrown when the program needs an event and the script is used up, so a test never hangs.
    struct ScriptExhausted : std::runtime_error {
        ScriptExhausted() : std::runtime_error("the scripted events are used up") {}
    };

    explicit THeadlessDriver(TPoint Size = {80, 25}, TColorMode Mode = TColorMode::Color);

    void Push(const TEvent &Event);
    void PushKey(uint16_t KeyCode, uint16_t ShiftState = 0);
    // One key event per byte, the byte as CharCode (a code page 437 character).
    void PushText(std::string_view Cp437Text);
    // A press and a release of the left button on Where.
    void PushClick(TPoint Where, bool Double = false);
    // Runs Action when the event loop reaches it, after the screen was flushed.
    void PushAction(std::function<void()> Action);
    // The terminal takes NewSize; the program sees cmScreenChanged.
    void PushResize(TPoint NewSize);
    bool Idle() const { return Script.empty(); }

    // The screen as last flushed.
    const TScreen &Screen() const { return Shown; }
    std::string RowText(int Y) const;
    uint8_t AttrAt(int X, int Y) const;
    uint8_t CharAt(int X, int Y) const;
    int FlushCount() const { return Flushes; }

    TPoint ScreenSize() const override { return Size; }
    TColorMode ColorMode() const override { return Mode; }
    // Scripted events arrive one at a time, each after an idle pass and a flush: never waiting.
    bool PollEvent(TEvent &Event) override;
    void WaitEvent(TEvent &Event) override;
    void Flush(const TScreen &Screen) override;
    void Invalidate() override {}

private:
    struct TResize {
        TPoint Size;
    };
    using TStep = std::variant<TEvent, std::function<void()>, TResize>;

    std::deque<TStep> Script;
    TScreen Shown;
    TPoint Size;
    TColorMode Mode;
    int Flushes = 0;
};
