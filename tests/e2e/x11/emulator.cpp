#include "e2e/x11/emulator.h"

namespace {

// Keys go out one by one, as a fast typist types; each emulator reads them in order.
constexpr const char *KeyDelayMs = "30";
constexpr const char *UnmappedKeyDelayMs = "1000";

std::vector<std::string> XtermLine(const std::string &Program, const std::string &Script) {
    return {Program, "-geometry", "80x25", "-e", Script};
}

// xterm as many set it up, for its 256 colours.
std::vector<std::string> Xterm256Line(const std::string &Program, const std::string &Script) {
    return {Program, "-tn", "xterm-256color", "-geometry", "80x25", "-e", Script};
}

std::vector<std::string> UrxvtLine(const std::string &Program, const std::string &Script) {
    return {Program, "-geometry", "80x25", "-pe", "-searchable-scrollback", "-e", Script};
}

std::vector<std::string> StLine(const std::string &Program, const std::string &Script) {
    return {Program, "-g", "80x25", "-e", Script};
}

// The suffix c gives the sizes in cells, and a remembered window size would otherwise win over
// them. The script is a plain argument here, with no -e.
std::vector<std::string> KittyLine(const std::string &Program, const std::string &Script) {
    return {Program,
            "-o",
            "initial_window_width=80c",
            "-o",
            "initial_window_height=25c",
            "-o",
            "remember_window_size=no",
            Script};
}

// xfce4-terminal, VTE as GNOME Terminal and the other GTK terminals run it, as a process of its
// own (not a window of one already running).
std::vector<std::string> VteLine(const std::string &Program, const std::string &Script) {
    return {Program, "--disable-server", "--geometry=80x25", "-x", Script};
}

// Konsole in the foreground (not handed to one already running), with a profile's size.
std::vector<std::string> KonsoleLine(const std::string &Program, const std::string &Script) {
    return {Program, "--nofork",        "--separate", "-p",  "TerminalColumns=80",
            "-p",    "TerminalRows=25", "-e",         Script};
}

std::vector<std::string> AlacrittyLine(const std::string &Program, const std::string &Script) {
    return {Program, "-o",  "window.dimensions.columns=80", "-o", "window.dimensions.lines=25",
            "-e",    Script};
}

} // namespace

const std::vector<TEmulatorKind> &EmulatorKinds() {
    static const std::vector<TEmulatorKind> Kinds = {
        {"xterm", {"xterm"}, "xterm", XtermLine},
        {"xterm_256color", {"xterm"}, "xterm", Xterm256Line},
        {"urxvt", {"urxvt", "rxvt-unicode"}, "rxvt-unicode", UrxvtLine},
        {"pterm", {"pterm"}, "pterm", XtermLine},
        {"st", {"stterm", "st"}, "stterm", StLine},
        {"mlterm", {"mlterm"}, "mlterm", StLine},
        {"kitty", {"kitty"}, "kitty", KittyLine},
        {"xfce4_terminal", {"xfce4-terminal"}, "xfce4-terminal", VteLine},
        {"konsole", {"konsole"}, "konsole", KonsoleLine},
        {"alacritty", {"alacritty"}, "alacritty", AlacrittyLine},
        {"zutty", {"zutty"}, "zutty", XtermLine},
    };
    return Kinds;
}

TEmulator::TEmulator(const TXServer &Server, const TEmulatorKind &Kind, const std::string &Script,
                     const std::string &Home) {
    std::string Program;
    for (const std::string &Candidate : Kind.Programs)
        if (Program.empty() && FindProgram(Candidate))
            Program = Candidate;
    if (Program.empty()) {
        NotInstalled = true;
        Why = Kind.Name + " is not installed (Debian package " + Kind.Package + ")";
        return;
    }
    if (!FindProgram("xdotool")) {
        NotInstalled = true;
        Why = "xdotool is not installed (Debian package xdotool)";
        return;
    }
    // xdotool reads the text it types in the locale's encoding: UTF-8, whatever the test's.
    XEnv = EnvironmentWith({"DISPLAY=" + Server.Display(), "LC_ALL=C.UTF-8", "LANG=C.UTF-8"});
    Process = std::make_unique<TChildProcess>(
        Kind.CommandLine(Program, Script),
        EnvironmentWith({"DISPLAY=" + Server.Display(), "HOME=" + Home,
                         "XDG_CONFIG_HOME=" + Home + "/.config",
                         "XDG_CACHE_HOME=" + Home + "/.cache", "LC_ALL=C.UTF-8", "LANG=C.UTF-8",
                         // OpenGL's emulators (kitty, Alacritty, zutty) draw with Mesa's
                         // software renderer, as Xvfb has no other.
                         "LIBGL_ALWAYS_SOFTWARE=1", "TERM", "COLORTERM", "TMUX", "STY"}));
    const TToolResult Found = RunTool(
        {"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(Process->Pid())},
        XEnv, 20000);
    Window = Found.Out.substr(0, Found.Out.find('\n'));
    if (Found.ExitCode != 0 || Window.empty()) {
        Why = Kind.Name + " showed no window within 20 seconds";
        return;
    }
    if (RunTool({"xdotool", "windowfocus", "--sync", Window}, XEnv).ExitCode != 0)
        Why = "the window of " + Kind.Name + " could not take the focus";
}

void TEmulator::Keys(const std::vector<std::string> &Names) const {
    std::vector<std::string> Args = {"xdotool", "key", "--delay", KeyDelayMs};
    Args.insert(Args.end(), Names.begin(), Names.end());
    RunTool(Args, XEnv);
}

void TEmulator::Type(const std::string &Text) const {
    // A character of no key of the X server's map (é) is typed through a spare key that xdotool
    // maps to it for the press and maps back after half its delay: an emulator that reads the
    // new map later than that (Alacritty, on a loaded machine) sees a key of nothing. Each such
    // character goes alone, with time enough to read the map.
    std::size_t Start = 0;
    while (Start < Text.size()) {
        const bool Plain = static_cast<unsigned char>(Text[Start]) < 0x80;
        std::size_t End = Start + 1;
        while (End < Text.size() && (static_cast<unsigned char>(Text[End]) < 0x80) == Plain &&
               (Plain || (static_cast<unsigned char>(Text[End]) & 0xC0) == 0x80))
            ++End;
        RunTool({"xdotool", "type", "--delay", Plain ? KeyDelayMs : UnmappedKeyDelayMs, "--",
                 Text.substr(Start, End - Start)},
                XEnv);
        Start = End;
    }
}

bool TEmulator::Screenshot(const std::string &Path) const {
    return FindProgram("import") &&
           RunTool({"import", "-window", "root", Path}, XEnv).ExitCode == 0;
}
