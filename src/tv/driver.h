#pragma once
// What the framework needs of a terminal. TTerminalDriver speaks to a real terminal;
// THeadlessDriver keeps an in-memory screen and a scripted event queue for tests.

#include "tv/event.h"
#include "tv/screen.h"

// Colour modes, choosing the application palette.
enum class TColorMode { Color, BlackWhite, Monochrome };

class TDriver {
public:
    virtual ~TDriver() = default;

    virtual TPoint ScreenSize() const = 0;
    virtual TColorMode ColorMode() const = 0;
    // Fetches the next waiting event without blocking; false when none is waiting. A resize or a
    // resume from suspension arrives as evCommand cmScreenChanged (the driver then reports the
    // new ScreenSize()).
    virtual bool PollEvent(TEvent &Event) = 0;
    // Blocks until an event arrives.
    virtual void WaitEvent(TEvent &Event) = 0;
    // Brings the terminal up to date with Screen, sending only what changed, in one write.
    virtual void Flush(const TScreen &Screen) = 0;
    // Forget what the terminal shows, so that the next Flush sends every cell.
    virtual void Invalidate() = 0;
    // What a signal that ends the program does first, once the terminal is given back: Action
    // with Data, which must be safe in a signal handler; a null Action does nothing. A driver
    // without signals (the headless one) keeps none.
    virtual void SetEndAction(void (*Action)(const void *Data), const void *Data) {
        (void)Action;
        (void)Data;
    }
};
