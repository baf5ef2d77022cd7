/*
 * Feeds a program from a queue of scripted steps and keeps the last flushed screen for inspection.
 * The Push methods append to the queue, and WaitEvent alone consumes it, from the front.
 */
#include "tv/headless_driver.h"

THeadlessDriver::THeadlessDriver(TPoint ASize, TColorMode AMode) : Size(ASize), Mode(AMode) {
    Shown.Resize(Size);
}

void THeadlessDriver::Push(const TEvent &Event) {
    Script.emplace_back(Event);
}

void THeadlessDriver::PushKey(uint16_t KeyCode, uint16_t ShiftState) {
    Push(TEvent::Key(KeyCode, ShiftState));
}

void THeadlessDriver::PushText(std::string_view Cp437Text) {
    // The cast prevents sign extension: byte 0xE1 becomes key code 0x00E1, not 0xFFE1.
    for (char C : Cp437Text)
        PushKey(static_cast<uint8_t>(C));
}

void THeadlessDriver::PushClick(TPoint Where, bool Double) {
    Push(TEvent::MouseAt(evMouseDown, Where, mbLeftButton, Double));
    Push(TEvent::MouseAt(evMouseUp, Where, 0, Double));
}

void THeadlessDriver::PushAction(std::function<void()> Action) {
    Script.emplace_back(std::move(Action));
}

void THeadlessDriver::PushResize(TPoint NewSize) {
    Script.emplace_back(TResize{NewSize});
}

bool THeadlessDriver::PollEvent(TEvent &) {
    return false;
}

void THeadlessDriver::WaitEvent(TEvent &Event) {
    for (;;) {
        if (Script.empty())
            throw ScriptExhausted();
        // The step leaves the queue before it runs, so an action may itself push further steps.
        TStep Step = std::move(Script.front());
        Script.pop_front();
        if (auto *E = std::get_if<TEvent>(&Step)) {
            Event = *E;
            return;
        }
        if (auto *R = std::get_if<TResize>(&Step)) {
            // Only the reported size changes here; Shown keeps its old dimensions until the next
            // Flush.
            Size = R->Size;
            Event = TEvent::Command(evCommand, cmScreenChanged);
            return;
        }
        // An action yields no event, so the loop takes the next step at once, with no flush
        // between; an action at the end of the script is followed by ScriptExhausted.
        std::get<std::function<void()>>(Step)();
    }
}

void THeadlessDriver::Flush(const TScreen &Screen) {
    Shown = Screen;
    ++Flushes;
}

std::string THeadlessDriver::RowText(int Y) const {
    std::string S;
    // A row outside the screen gives an empty text.
    if (Y < 0 || Y >= Shown.Size().Y)
        return S;
    for (int X = 0; X < Shown.Size().X; ++X)
        S += static_cast<char>(Shown.At(X, Y).Char);
    return S;
}

uint8_t THeadlessDriver::AttrAt(int X, int Y) const {
    return Shown.At(X, Y).Attr;
}

uint8_t THeadlessDriver::CharAt(int X, int Y) const {
    return Shown.At(X, Y).Char;
}
