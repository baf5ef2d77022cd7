#pragma once
// The driver of a real terminal: raw keyboard, no echo, the alternate screen while it lives; the
// screen sent as only the cells that changed, in one write per flush; keys, mouse, resizes and
// resumes as events. Its destructor gives the terminal back exactly as it was (main screen,
// cursor, echo and line mode), and so does every signal that ends the program (TSignalGuard).
//
// The terminal is /dev/tty (standard input when that is a terminal and /dev/tty cannot be
// opened). Capabilities come from terminfo for $TERM (TTerminalSetup); cursor moves, colours and
// erasing use the ANSI sequences every terminal of today understands, and a terminal whose entry
// addresses the cursor otherwise, or not at all, is refused (TUnfitTerminal). While it lives the
// keypad transmits (smkx) and Alt with a key sends Esc first (mode 1036). Glyphs are UTF-8 when the
// locale's environment (LC_ALL, LC_CTYPE, LANG) names UTF-8, ASCII look-alikes otherwise. Ctrl-Z
// stops the program as in a shell. Esc alone waits ESCDELAY milliseconds (25 by default) for a
// following key before it counts as Esc. A terminal larger than MaxScreenSide columns or rows
// is used as one of that size. Bracketed paste is on while it lives: pasted text
// arrives as evPaste characters.

#include <termios.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "charset/locale.h" // LocaleIsUtf8
#include "posix/file_descriptor.h"
#include "tv/driver.h"
#include "tv/platform/key_decoder.h"
#include "tv/platform/screen_renderer.h"
#include "tv/platform/signal_guard.h"
#include "tv/platform/unfit_terminal.h"

class TTerminalDriver : public TDriver {
public:
    // Takes the terminal; throws TTerminalFailure when there is none, and TUnfitTerminal (one
    // too) when it cannot show the editor.
    TTerminalDriver();
    ~TTerminalDriver() override;
    TTerminalDriver(const TTerminalDriver &) = delete;
    TTerminalDriver &operator=(const TTerminalDriver &) = delete;

    // The largest screen the editor models, in columns and in rows.
    static constexpr int MaxScreenSide = 1000;

    TPoint ScreenSize() const override { return Size; }
    TColorMode ColorMode() const override { return Mode; }
    bool PollEvent(TEvent &Event) override;
    void WaitEvent(TEvent &Event) override;
    void Flush(const TScreen &Screen) override;
    void Invalidate() override;
    void SetEndAction(void (*Action)(const void *Data), const void *Data) override {
        TSignalGuard::SetEndAction(Action, Data);
    }

private:
    bool TakeQueued(TEvent &Event);
    bool TakeNotice(TEvent &Event);
    void ReadInput(int TimeoutMs);
    int PendingTimeLeft() const;
    void ReadSize();

    // Declared first, closed last: every member that uses the terminal is gone by then, and a
    // throw from the constructor after the open closes it too.
    TFileDescriptor OwnedTty; // /dev/tty; empty when the terminal is standard input
    int Fd = -1;              // the terminal: OwnedTty's descriptor or standard input
    termios Saved{};
    TPoint Size{80, 25};
    TColorMode Mode = TColorMode::Color;
    int EscDelayMs = 25;
    uint64_t LastInputMs = 0;
    TKeyDecoder Decoder;
    std::unique_ptr<TScreenRenderer> Renderer;
    std::unique_ptr<TSignalGuard> Guard;
    std::vector<TEvent> Queue; // decoded events, those before Taken already handed out
    size_t Taken = 0;
    bool NoticeWaits = false; // a poll found a signal's notice waiting in the guard's pipe
    std::string Output;
    std::string NormalCursor;
};
