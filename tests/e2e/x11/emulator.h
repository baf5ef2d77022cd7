#pragma once
// A real terminal emulator on a private X server, running a script, with keys typed as X key
// events (xdotool, through the XTEST extension, to the focused window), as a user types them:
// the emulator itself turns them into bytes, with its own settings as Debian ships them.
//
//     TXServer X;
//     TEmulator Term(X, EmulatorKinds()[0], "/tmp/dir/run.sh", "/tmp/dir");
//     ASSERT_TRUE(Term.Started()) << Term.Failure();
//     Term.Keys({"Home", "shift+Tab", "alt+s"});   // xdotool key names
//     Term.Type("Café");
//
// The window is 80 x 25 cells. The emulator runs with HOME in the test's folder, so that no
// user setting reaches it, in the C.UTF-8 locale, and sets TERM itself.

#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "e2e/x11/x_server.h"

struct TEmulatorKind {
    std::string Name;
    std::vector<std::string> Programs; // the first one installed is run
    std::string Package;               // the Debian package that has it
    // The command line that runs Script in an 80 x 25 window.
    std::vector<std::string> (*CommandLine)(const std::string &Program, const std::string &Script);
};

// xterm (as Debian ships it, TERM=xterm, and with TERM=xterm-256color), urxvt (its scrollback
// search off: it takes Alt-S), pterm, st, mlterm and kitty; the desktops' terminals: VTE (the
// engine of GNOME Terminal) in xfce4-terminal, Konsole; and the OpenGL ones, Alacritty and zutty,
// on Mesa's software renderer. Each window is found by its process's pid (Konsole names it after
// the program it runs).
const std::vector<TEmulatorKind> &EmulatorKinds();

class TEmulator {
public:
    TEmulator(const TXServer &Server, const TEmulatorKind &Kind, const std::string &Script,
              const std::string &Home);
    TEmulator(const TEmulator &) = delete;
    TEmulator &operator=(const TEmulator &) = delete;

    bool Started() const { return Why.empty(); }
    const std::string &Failure() const { return Why; }
    // True when the emulator is not installed (Failure says which package has it).
    bool Missing() const { return NotInstalled; }

    // Presses each key (xdotool names: "Return", "BackSpace", "shift+Tab", "ctrl+y", "alt+s").
    void Keys(const std::vector<std::string> &Names) const;
    // Types Text (UTF-8) as key presses.
    void Type(const std::string &Text) const;
    // The whole X screen as a PNG file; false when that is not possible (no ImageMagick).
    bool Screenshot(const std::string &Path) const;

private:
    TEnvironment XEnv;
    std::unique_ptr<TChildProcess> Process;
    std::string Window;
    std::string Why;
    bool NotInstalled = false;
};
