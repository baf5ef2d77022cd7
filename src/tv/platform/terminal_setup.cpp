#include "tv/platform/terminal_setup.h"

#include <string_view>

namespace {

constexpr std::string_view MouseOn = "\x1b[?1002h\x1b[?1006h"; // button events, SGR coordinates
constexpr std::string_view MouseOff = "\x1b[?1006l\x1b[?1002l";
// Pasted text comes bracketed, so that it is never taken for typed keys.
constexpr std::string_view PasteOn = "\x1b[?2004h";
constexpr std::string_view PasteOff = "\x1b[?2004l";
// Alt with a key sends Esc and the key (xterm's metaSendsEscape), the user's setting saved first
// and restored at the end. Terminfo's smm and rmm are no substitute: in some terminals (foot)
// smm makes Alt send 8-bit characters from then on.
constexpr std::string_view MetaEscapeOn = "\x1b[?1036s\x1b[?1036h";
constexpr std::string_view MetaEscapeRestore = "\x1b[?1036r";
// Where the cursor goes for row 4, column 9 (from 0) in the ANSI form the renderer sends.
constexpr std::string_view AnsiCursorAt4And9 = "\x1b[5;10H";
constexpr int DirectColors = 1 << 24;

// A capability's string without the delays ($<5>, $<2*/>) that terminfo adds for old terminals.
std::string WithoutPadding(std::string_view Text) {
    std::string Out;
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text.substr(i, 2) == "$<") {
            const size_t End = Text.find('>', i);
            if (End != std::string_view::npos) {
                i = End;
                continue;
            }
        }
        Out += Text[i];
    }
    return Out;
}

void CheckCursorAddressing(const TTerminfo &Info, const std::string &Term) {
    if (Info.String("cup").empty())
        throw TUnfitTerminal(Term, "its terminfo entry has no cursor addressing (cup)");
    if (WithoutPadding(Info.String("cup", 4, 9)) != AnsiCursorAt4And9)
        throw TUnfitTerminal(Term, "its cursor addressing (terminfo cup) is not the ANSI one");
}

} // namespace

TTerminalSetup ReadTerminalSetup(const TTerminfo &Info, const TTerminalEnvironment &Env) {
    if (Info.Loaded())
        CheckCursorAddressing(Info, Env.Term);
    TTerminalSetup s;
    TTerminalCaps &caps = s.Caps;
    caps.Utf8 = Env.Utf8;
    // Without a terminfo entry, assume a plain ANSI terminal of eight colours.
    const int colors = Info.Loaded() ? Info.Number("colors") : 8;
    s.Mode = colors < 8 || Env.NoColor ? TColorMode::Monochrome : TColorMode::Color;
    caps.Colors = colors;
    caps.DirectColor = Info.Flag("RGB") || Info.Flag("Tc") || colors >= DirectColors;
    caps.Monochrome = s.Mode == TColorMode::Monochrome;
    caps.BackColorErase = Info.Flag("bce");
    caps.EraseChars = !Info.String("ech").empty();
    caps.Repeat = !Info.String("rep").empty();
    if (Info.Loaded()) {
        caps.ShowCursor = Info.String("cnorm");
        caps.HideCursor = Info.String("civis");
    }
    caps.NormalCursor = Info.String("Se");
    if (!caps.NormalCursor.empty())
        caps.BlockCursor = Info.String("Ss", 2);
    const std::string noMargins = Info.String("rmam");
    caps.SkipLastCell = Info.Flag("am") && !Info.Flag("xenl") && noMargins.empty();
    const std::string altScreen = Info.Loaded() ? Info.String("smcup") : "\x1b[?1049h";
    const bool mouse = !Info.String("kmous").empty();
    // The keypad sends what the entry says only in its transmit mode; a mode that cannot be
    // ended is not begun.
    std::string keypadOn = Info.String("smkx");
    std::string keypadOff = Info.String("rmkx");
    if (keypadOn.empty() || keypadOff.empty()) {
        keypadOn.clear();
        keypadOff.clear();
    }

    s.Enter = altScreen + noMargins;
    s.Enter += PasteOn;
    s.Leave += PasteOff;
    if (mouse) {
        s.Enter += MouseOn;
        s.Leave += MouseOff;
    }
    s.Enter += keypadOn;
    s.Enter += MetaEscapeOn;
    s.Leave += MetaEscapeRestore;
    s.Leave += keypadOff;
    s.Leave += "\x1b[m" + caps.ShowCursor + Info.String("smam");
    // Clearing before leaving: without a second screen that leaves a clean one; with it,
    // tmux would otherwise copy full-width rows of a resized second screen onto the first.
    s.Leave += "\x1b[H\x1b[2J";
    if (!altScreen.empty())
        s.Leave += Info.Loaded() ? Info.String("rmcup") : "\x1b[?1049l";
    return s;
}
