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

// A mode the entry can begin and end: both strings, or neither where it lacks one of them, so
// that no mode is begun that cannot be ended, nor one ended that was never begun.
struct TModePair {
    std::string On, Off;
};

TModePair BothOrNeither(std::string On, std::string Off) {
    if (On.empty() || Off.empty())
        return {};
    return {std::move(On), std::move(Off)};
}

void CheckCursorAddressing(const TTerminfo &Info, const std::string &Term) {
    if (Info.String("cup").empty())
        throw TUnfitTerminal(Term, "its terminfo entry has no cursor addressing (cup)");
    if (Info.String("cup", 4, 9) != AnsiCursorAt4And9)
        throw TUnfitTerminal(Term, "its cursor addressing (terminfo cup) is not the ANSI one");
}

} // namespace

TTerminalSetup ReadTerminalSetup(const TTerminfo &Info, const TTerminalEnvironment &Env) {
    if (Info.Loaded())
        CheckCursorAddressing(Info, Env.Term);
    TTerminalSetup S;
    TTerminalCaps &Caps = S.Caps;
    Caps.Utf8 = Env.Utf8;
    // Without a terminfo entry, assume a plain ANSI terminal of eight colours.
    const int Colors = Info.Loaded() ? Info.Number("colors") : 8;
    S.Mode = Colors < 8 || Env.NoColor ? TColorMode::Monochrome : TColorMode::Color;
    Caps.Colors = Colors;
    Caps.DirectColor = Info.Flag("RGB") || Info.Flag("Tc") || Colors >= DirectColors;
    Caps.Monochrome = S.Mode == TColorMode::Monochrome;
    Caps.BackColorErase = Info.Flag("bce");
    Caps.EraseChars = !Info.String("ech").empty();
    Caps.Repeat = !Info.String("rep").empty();
    Caps.InsertChars = !Info.String("ich").empty();
    Caps.DeleteChars = !Info.String("dch").empty();
    if (Info.Loaded()) {
        Caps.ShowCursor = Info.String("cnorm");
        Caps.HideCursor = Info.String("civis");
    }
    Caps.NormalCursor = Info.String("Se");
    if (!Caps.NormalCursor.empty())
        Caps.BlockCursor = Info.String("Ss", 2);
    const TModePair Margins = BothOrNeither(Info.String("rmam"), Info.String("smam"));
    Caps.SkipLastCell = Info.Flag("am") && !Info.Flag("xenl") && Margins.On.empty();
    // Without an entry, the ANSI terminal's second screen.
    const TModePair AltScreen = Info.Loaded()
                                    ? BothOrNeither(Info.String("smcup"), Info.String("rmcup"))
                                    : TModePair{"\x1b[?1049h", "\x1b[?1049l"};
    const bool Mouse = !Info.String("kmous").empty();
    // The keypad sends what the entry says only in its transmit mode.
    const TModePair Keypad = BothOrNeither(Info.String("smkx"), Info.String("rmkx"));

    S.Enter = AltScreen.On + Margins.On;
    S.Enter += PasteOn;
    S.Leave += PasteOff;
    if (Mouse) {
        S.Enter += MouseOn;
        S.Leave += MouseOff;
    }
    S.Enter += Keypad.On;
    S.Enter += MetaEscapeOn;
    S.Leave += MetaEscapeRestore;
    S.Leave += Keypad.Off;
    S.Leave += "\x1b[m" + Caps.ShowCursor + Margins.Off;
    // Clearing before leaving: without a second screen that leaves a clean one; with it,
    // tmux would otherwise copy full-width rows of a resized second screen onto the first.
    S.Leave += "\x1b[H\x1b[2J";
    S.Leave += AltScreen.Off;
    return S;
}
