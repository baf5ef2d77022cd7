#pragma once
// Shared by the hostile-input and stress tests: a private folder with the door's file, the
// editor started on it in tmux, and the terminal state that tmux keeps for the pane (title,
// window name, cursor, modes), so that a test can tell whether a byte of a file or of the
// keyboard ever reached the terminal as a control code, and whether the terminal was given back.

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/file_test_support.h"
#include "support/tmux_session.h"

// The fourteen lines of the door's file, each value padded to the comment column and followed
// by its comment and CR LF. A value may hold any byte but CR, LF and Ctrl-Z.
std::string DoorFileBytes(const std::vector<std::string> &Values);
// The values of an ordinary door file for the board BoardName, for the runs that abuse the
// editor rather than the file.
std::vector<std::string> OrdinaryValues(std::string_view BoardName);

class TEditorScene {
public:
    const std::string &Folder() const { return Dir.Path(); }
    std::string Path(std::string_view Name = "DOOR.CFG") const;
    void Write(std::string_view Bytes, std::string_view Name = "DOOR.CFG") const;
    std::string Read(std::string_view Name = "DOOR.CFG") const;

    // Starts the editor on Name in a fresh tmux session (any earlier one is ended). Before it
    // starts, the pane's title and window name are fixed, renaming by escape sequences is
    // allowed (so that a leaked one would show), and a marker line is printed; after it ends,
    // "exit=<code>" is printed, and the code and whether the terminal's settings (line mode,
    // echo, ...) are those from before the editor are written to the file ".ended". The editor
    // starts with every signal at its default action (tmux leaves some ignored), through
    // Wrapper when one is given ("prlimit --fsize=300", say).
    void Start(std::string_view Name = "DOOR.CFG", TTmuxOptions Options = {},
               std::string_view Wrapper = {});
    // For the scenes that type Ctrl-C, Ctrl-\ or Ctrl-Z while the editor ends: from the next
    // Start on, the pane's terminal is set to "noflsh" before the editor (which keeps it as it
    // found it). Otherwise such a key typed after the editor has given the terminal back makes
    // the kernel discard the output tmux has not read yet (beyond the 4 KiB the pty holds for
    // it), the bytes that switch the modes off among them, and the modes stay on.
    void KeepOutputOnSignalKeys() { NoFlush = true; }
    TTmuxSession &Session() const { return *Session_; }
    // Waits for the dialog and for the status line's hint of the focused field.
    bool WaitForDialog(int TimeoutMs = 10000) const;
    // Closes the box of what loading changed, where one opened over the dialog (a file whose
    // loading replaced a value or found a line missing); true when none is left.
    bool CloseLoadingBox() const;
    // Waits for the "exit=<code>" line; -1 when the editor did not end in time.
    int WaitForExitCode(int TimeoutMs = 10000) const;
    // After the end: whether the terminal's settings are as before the editor started.
    bool TtyRestored() const;
    // The editor's process once it runs (the pane's shell runs other commands first), or -1.
    pid_t EditorPid(int TimeoutMs = 5000) const;
    // Whether the editor's process Pid still runs.
    static bool Running(pid_t Pid);

    // The pane's terminal state as tmux keeps it: title, window name, cursor position and
    // visibility, the alternate screen, the keypad and mouse modes, insert, wrap and origin
    // modes, the scroll region.
    std::string TerminalState() const;
    // The same without the cursor position, for comparing runs whose cursors differ.
    std::string Modes() const;

    static constexpr std::string_view Marker = "teshcfg-reliability: before the editor";
    static constexpr std::string_view Title = "Tesh Door Config";
    static constexpr std::string_view PaneTitle = "reliability-title";
    static constexpr std::string_view WindowName = "reliability-window";

private:
    TTempDir Dir;
    bool NoFlush = false;
    std::unique_ptr<TTmuxSession> Session_; // ended before Dir is removed
};

// The UTF-8 glyphs the screen shows for Bytes (code page 437; byte 0 shows as a blank).
std::string Glyphs(std::string_view Bytes);
