#pragma once
// A program running in a real terminal emulator for end-to-end tests: a detached tmux session on
// a private server (its own socket, in a folder of its own, so tests may run in parallel), of a
// given size, TERM and environment. A test types keys, clicks, resizes, signals the program and
// reads the screen. Every tmux call has a time limit, and the destructor kills the server and
// removes the folder with the socket, so no test hangs or leaves a server or a socket behind.
//
//     TTmuxSession s("echo ready; exec ./teshcfg DOOR.CFG", {.Width = 80, .Height = 25});
//     ASSERT_TRUE(s.WaitForText("Tesh Door Config"));
//     s.SendKeys({"Tab", "Enter"});
//     s.SendText("abc");
//     s.Click(10, 5);                 // a left click on column 10, row 5 (from 0)
//     std::string screen = s.Capture();
//     s.Resize(100, 30);
//     ASSERT_TRUE(s.WaitForExit());    // the pane stays after its program ends...
//     EXPECT_EQ(s.ExitStatus(), 0);    // ...so its exit status can be read
//
// The pane stays after its command ends (remain-on-exit); tmux then writes a "Pane is dead"
// line at its bottom, which scrolls the screen up by one row.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TTmuxOptions {
    int Width = 80;
    int Height = 25;
    std::string Term = "tmux-256color"; // TERM inside the pane
    // Extra environment of the command; LANG is C.UTF-8 unless given here. No other locale
    // variable of the test's reaches the command.
    std::vector<std::pair<std::string, std::string>> Env = {};
};

class TTmuxSession {
public:
    // Starts Command (a /bin/sh command line) in a new session.
    explicit TTmuxSession(const std::string &Command, TTmuxOptions Options = {});
    ~TTmuxSession();
    TTmuxSession(const TTmuxSession &) = delete;
    TTmuxSession &operator=(const TTmuxSession &) = delete;

    // tmux key names ("Enter", "Tab", "BTab", "Escape", "Up", "F10", "M-s", "C-y", "a").
    void SendKeys(const std::vector<std::string> &Keys) const;
    // Text typed as it stands (UTF-8).
    void SendText(std::string_view Text) const;
    // Raw bytes, one by one (escape sequences, control bytes, garbage).
    void SendBytes(std::string_view Bytes) const;
    // A left press and release on a cell (from 0), as xterm reports it in SGR mode.
    void Click(int X, int Y) const;

    // The visible screen, one line per row, trailing blanks trimmed. With Escapes, the colour
    // and attribute sequences that tmux keeps for each cell are included.
    std::string Capture(bool Escapes = false) const;
    // Waits until Text is on the screen; false after TimeoutMs.
    bool WaitForText(std::string_view Text, int TimeoutMs = 5000) const;
    // Waits until Text is no longer on the screen.
    bool WaitForTextGone(std::string_view Text, int TimeoutMs = 5000) const;
    // The screen (with Escapes, as Capture gives it) once two captures IntervalMs apart are the
    // same, the program done drawing; none while it still changes after TimeoutMs.
    std::optional<std::string> CaptureSettled(bool Escapes = false, int IntervalMs = 20,
                                              int TimeoutMs = 1000) const;

    void Resize(int Width, int Height) const;

    // The pane's first process (the shell running Command, or what it exec'd).
    pid_t PanePid() const;
    // The first child of the pane's process (the program a shell command line started), or -1.
    pid_t ChildPid() const;
    // Waits until the pane's process has ended.
    bool WaitForExit(int TimeoutMs = 5000) const;
    // The exit status of the pane's process once it has ended.
    std::optional<int> ExitStatus() const;

    // A tmux format expanded for the pane, such as "#{alternate_on}", "#{cursor_flag}",
    // "#{mouse_any_flag}" or "#{cursor_x},#{cursor_y}" (the modes the program has set).
    std::string Format(const std::string &Text) const;

    // From now on, every byte the pane's program writes to its terminal is appended to File
    // (tmux pipe-pane): what it sent, escape sequences and all, in order.
    void RecordOutput(const std::string &File) const;

    // The server's socket, for tmux -S.
    const std::string &Socket() const { return SocketPath; }

private:
    std::string Tmux(const std::vector<std::string> &Args) const;
    void RemoveFolder() const;

    std::string Folder;
    std::string SocketPath;
};
