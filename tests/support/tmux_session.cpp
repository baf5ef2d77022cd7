/*
 * Drives a program in a detached tmux session by running the tmux client once for each request.
 * All requests pass through Tmux, which adds the private socket and a time limit and returns what
 * the client printed. Input methods turn keys, text or bytes into send-keys calls; reading methods
 * parse the output of capture-pane and display-message, and the waiting ones repeat such reads
 * until a deadline. The constructor must bring up server and session in one call, and RemoveFolder
 * ends the server before it deletes the socket's folder.
 */
#include "support/tmux_session.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "support/child_process.h"
#include "support/file_test_support.h"
#include "support/wait_until.h"

namespace {

// Limits one tmux call. The WaitFor methods look at their own deadline only between calls, so a
// slow call can make them overrun it.
constexpr int TmuxTimeoutMs = 10000;

// This process's environment without its locale (LANG, LANGUAGE, LC_ALL, LC_*): the server
// passes its environment on to every pane, where an LC_ALL of the test runner's would override
// the LANG a test gives its program.
std::vector<std::string> EnvironmentWithoutLocale() {
    std::vector<std::string> Env;
    for (char **Entry = environ; *Entry != nullptr; ++Entry) {
        const std::string_view Item(*Entry);
        // "LC_ALL=C" gives "LC_ALL"; an entry without '=' counts as a name in full.
        const std::string_view Name = Item.substr(0, Item.find('='));
        if (Name != "LANG" && Name != "LANGUAGE" && Name.rfind("LC_", 0) != 0)
            Env.emplace_back(Item);
    }
    return Env;
}

// A folder of the session's own, under $TMPDIR (the test's private folder) unless that path is
// too long for a socket's name, then under /tmp.
std::string PrivateFolder() {
    std::string Folder = TempFolder();
    // A base of 60 bytes grows by 20 for the folder's name and by 7 for "/socket" to 87, within
    // the 108 bytes that Linux allows for a socket path.
    if (Folder.size() > 60)
        Folder = "/tmp";
    Folder += "/teshcfg-tmux-XXXXXX";
    // mkdtemp replaces the X's in place, so Folder holds the real name afterwards.
    if (::mkdtemp(Folder.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed for a tmux socket");
    return Folder;
}

// Adds one argument of two hex digits per byte, as send-keys -H expects: ESC becomes "1b". The
// unsigned char matters, since a negative char would be widened to eight digits and cut to "ff".
void AppendHex(std::string_view Bytes, std::vector<std::string> &Args) {
    char digits[3];
    for (unsigned char c : Bytes) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        Args.emplace_back(digits);
    }
}

} // namespace

TTmuxSession::TTmuxSession(const std::string &Command, TTmuxOptions Options)
    : Folder(PrivateFolder()), SocketPath(Folder + "/socket") {
    // A lone ";" separates tmux commands within one call. The options come before new-session so
    // that the first pane already has them, and a server left without a session between calls
    // would end by default.
    std::vector<std::string> args = {"start-server",
                                     ";",
                                     "set-option",
                                     "-g",
                                     "remain-on-exit",
                                     "on",
                                     ";",
                                     "set-option",
                                     "-g",
                                     "default-terminal",
                                     Options.Term,
                                     ";",
                                     "set-option",
                                     "-g",
                                     "history-limit",
                                     "1000",
                                     ";",
                                     "new-session",
                                     "-d",
                                     "-s",
                                     "t",
                                     "-x",
                                     std::to_string(Options.Width),
                                     "-y",
                                     std::to_string(Options.Height)};
    bool lang = false;
    for (const auto &[name, value] : Options.Env) {
        args.insert(args.end(), {"-e", name + "=" + value});
        lang |= name == "LANG";
    }
    if (!lang)
        args.insert(args.end(), {"-e", "LANG=C.UTF-8"});
    args.push_back(Command);
    Tmux(args);
    // A constructor that throws gets no destructor call, so the server and the folder are cleared
    // away here first.
    if (PanePid() <= 0) {
        RemoveFolder();
        throw std::runtime_error("tmux did not start a session");
    }
}

TTmuxSession::~TTmuxSession() {
    RemoveFolder();
}

// tmux leaves its socket when its server ends.
void TTmuxSession::RemoveFolder() const {
    Tmux({"kill-server"});
    // The destructor comes through here, so a failed removal is taken as an error code instead of
    // an exception.
    std::error_code Error;
    std::filesystem::remove_all(Folder, Error);
}

// The first call starts the server, whose panes inherit what tmux itself leaves alone: every
// signal at its default, and no locale of the test runner's.
std::string TTmuxSession::Tmux(const std::vector<std::string> &Args) const {
    // The -f /dev/null keeps the user's own tmux configuration from changing keys, options or the
    // screen.
    std::vector<std::string> all = {"tmux", "-S", SocketPath, "-f", "/dev/null"};
    all.insert(all.end(), Args.begin(), Args.end());
    return RunTool(all, EnvironmentWithoutLocale(), TmuxTimeoutMs).Out;
}

void TTmuxSession::SendKeys(const std::vector<std::string> &Keys) const {
    std::vector<std::string> args = {"send-keys", "-t", "t"};
    args.insert(args.end(), Keys.begin(), Keys.end());
    Tmux(args);
}

void TTmuxSession::SendText(std::string_view Text) const {
    // Without -l, a text such as "Enter" would be taken for the key of that name.
    Tmux({"send-keys", "-t", "t", "-l", std::string(Text)});
}

void TTmuxSession::SendBytes(std::string_view Bytes) const {
    std::vector<std::string> args = {"send-keys", "-t", "t", "-H"};
    AppendHex(Bytes, args);
    Tmux(args);
}

void TTmuxSession::Click(int X, int Y) const {
    // SGR mouse reports count cells from 1, so cell (10, 5) is sent as "11;6"; the final M is the
    // press and m the release.
    const std::string at = std::to_string(X + 1) + ";" + std::to_string(Y + 1);
    SendBytes("\x1b[<0;" + at + "M\x1b[<0;" + at + "m");
}

std::string TTmuxSession::Capture(bool Escapes) const {
    std::vector<std::string> args = {"capture-pane", "-p", "-t", "t"};
    if (Escapes)
        args.push_back("-e");
    return Tmux(args);
}

bool TTmuxSession::WaitForText(std::string_view Text, int TimeoutMs) const {
    // Rows are separated by newlines in the capture, so a text that wraps onto the next row is not
    // found.
    return WaitUntil([&] { return Capture().find(Text) != std::string::npos; }, TimeoutMs);
}

bool TTmuxSession::WaitForTextGone(std::string_view Text, int TimeoutMs) const {
    // Holds at once if Text has not been drawn yet, so wait for it to appear first.
    return WaitUntil([&] { return Capture().find(Text) == std::string::npos; }, TimeoutMs);
}

std::optional<std::string> TTmuxSession::CaptureSettled(bool Escapes, int IntervalMs,
                                                        int TimeoutMs) const {
    std::string Last = Capture(Escapes);
    // Only the pauses count towards TimeoutMs: the defaults allow 50 comparisons, and the time of
    // the captures comes on top.
    for (int Waited = 0; Waited < TimeoutMs; Waited += IntervalMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(IntervalMs));
        std::string Now = Capture(Escapes);
        if (Now == Last)
            return Now;
        Last = std::move(Now);
    }
    return std::nullopt;
}

void TTmuxSession::Resize(int Width, int Height) const {
    Tmux({"resize-window", "-t", "t", "-x", std::to_string(Width), "-y", std::to_string(Height)});
}

pid_t TTmuxSession::PanePid() const {
    const std::string pid = Tmux({"display-message", "-p", "-t", "t", "#{pane_pid}"});
    // stol stops at the newline after the number. No output gives -1, which the constructor takes
    // as a failed start.
    return pid.empty() ? -1 : static_cast<pid_t>(std::stol(pid));
}

pid_t TTmuxSession::ChildPid() const {
    const pid_t parent = PanePid();
    std::ifstream children("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) +
                           "/children");
    // A missing or empty list of children fails before any number is read and leaves the -1 in
    // place.
    long child = -1;
    children >> child;
    return static_cast<pid_t>(child);
}

bool TTmuxSession::WaitForExit(int TimeoutMs) const {
    return WaitUntil([&] { return ExitStatus().has_value(); }, TimeoutMs);
}

std::optional<int> TTmuxSession::ExitStatus() const {
    const std::string s =
        Tmux({"display-message", "-p", "-t", "t", "#{pane_dead}:#{pane_dead_status}"});
    // A running pane gives "0:" and so no status; one that ended with code 3 gives "1:3", read
    // from the third character on.
    if (s.rfind("1:", 0) != 0)
        return std::nullopt;
    return std::stoi(s.substr(2));
}

void TTmuxSession::RecordOutput(const std::string &File) const {
    // The shell that tmux starts reads this line, so File must hold no single quote; output is
    // added after what the file already has.
    Tmux({"pipe-pane", "-t", "t", "exec cat >>'" + File + "'"});
}

std::string TTmuxSession::Format(const std::string &Text) const {
    std::string s = Tmux({"display-message", "-p", "-t", "t", Text});
    // display-message ends its output with a newline that is not part of the format.
    if (!s.empty() && s.back() == '\n')
        s.pop_back();
    return s;
}
