#pragma once
// What a terminal can do, read from its terminfo entry, and the strings that take it for the
// editor and give it back: the second screen, bracketed paste, the mouse, the keypad's transmit
// mode (smkx, so that st, for one, sends its terminfo strings for Delete and Insert), and xterm's
// mode 1036, so that a key held with Alt arrives as Esc and the key instead of an 8-bit
// character. The mode is saved first (XTSAVE, CSI ? 1036 s) and restored at the end (XTRESTORE,
// CSI ? 1036 r), so that a user who had it on keeps it; terminals that know neither ignore both.
//
// A terminal whose entry cannot address the cursor, or addresses it otherwise than the ANSI
// way the renderer speaks (vt52), cannot show the editor: TUnfitTerminal. A TERM without an
// entry is taken for an ANSI terminal of eight colours.

#include <string>

#include "tv/driver.h"
#include "tv/platform/screen_renderer.h"
#include "tv/platform/terminfo.h"
#include "tv/platform/unfit_terminal.h"

// What the environment says beside the terminfo entry.
struct TTerminalEnvironment {
    std::string Term;     // $TERM, for the message of a refusal
    bool Utf8 = true;     // the locale speaks UTF-8
    bool NoColor = false; // NO_COLOR is set and not empty
};

struct TTerminalSetup {
    TTerminalCaps Caps;
    TColorMode Mode = TColorMode::Color;
    std::string Enter; // takes the terminal, sent again after a stop
    std::string Leave; // gives it back as it was
};

// Throws TUnfitTerminal for a terminal that cannot show the editor.
TTerminalSetup ReadTerminalSetup(const TTerminfo &Info, const TTerminalEnvironment &Env);
