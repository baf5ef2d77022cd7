#include "e2e/reliability_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "charset/cp437.h"
#include "config/file_format.h"
#include "config/text_helpers.h"
#include "support/wait_until.h"

std::string DoorFileBytes(const std::vector<std::string> &Values) {
    std::string Bytes;
    for (std::size_t I = 0; I < Values.size() && I < DoorConfigLineCount; ++I)
        Bytes += PadToComment(Values[I], DoorConfigComments[I]).Str() + "\r\n";
    return Bytes;
}

std::vector<std::string> OrdinaryValues(std::string_view BoardName) {
    return {std::string(BoardName),
            "Ann",
            "Smith",
            "C:\\BBS\\DOOR.SYS",
            "NO",
            "YES",
            "60",
            "5",
            "NO",
            "",
            "",
            "255",
            "5",
            "YES"};
}

std::string Glyphs(std::string_view Bytes) {
    std::string Text;
    for (const char C : Bytes)
        Text += Cp437Utf8(static_cast<uint8_t>(C));
    return Text;
}

std::string TEditorScene::Path(std::string_view Name) const {
    return Dir / Name;
}

void TEditorScene::Write(std::string_view Bytes, std::string_view Name) const {
    WriteFileBytes(Path(Name), Bytes);
}

std::string TEditorScene::Read(std::string_view Name) const {
    return ReadFileBytes(Path(Name));
}

void TEditorScene::Start(std::string_view Name, TTmuxOptions Options, std::string_view Wrapper) {
    Session_.reset();
    ::unlink(Path(".ended").c_str());
    // The pane's own shell fixes the names through its server (TMUX is set inside the pane),
    // then runs the editor; "sleep" keeps the pane's screen for reading afterwards. The shell
    // itself ignores the keyboard's signals (keys typed just as the editor ends reach it), the
    // editor gets them as usual, and every other signal at its default action too (tmux leaves
    // SIGTTIN and SIGTTOU ignored in its panes).
    const std::string Command =
        "tmux set-option -w allow-rename on \\; set-option -w automatic-rename off \\; "
        "rename-window '" +
        std::string(WindowName) + "' \\; select-pane -T '" + std::string(PaneTitle) + "' && cd '" +
        Folder() + "' && printf '%s\\n' '" + std::string(Marker) + "' && " +
        (NoFlush ? "stty noflsh && " : "") +
        "tty=$(stty -g) && stty -a >.tty-before && trap '' INT QUIT TSTP && "
        "(trap - INT QUIT TSTP && exec " +
        std::string(Wrapper) + " env --default-signal '" + TESHCFG_BINARY + "' '" +
        std::string(Name) +
        "'); code=$?; stty -a >.tty-after; [ \"$(stty -g)\" = \"$tty\" ] && t=same || t=changed; "
        "echo \"$code $t\" >.ended; echo \"exit=$code\"; sleep 60";
    Session_ = std::make_unique<TTmuxSession>(Command, Options);
}

bool TEditorScene::CloseLoadingBox() const {
    if (Session_->Capture().find("Warning") == std::string::npos)
        return true;
    Session_->SendKeys({"Enter"});
    return Session_->WaitForTextGone("Warning");
}

bool TEditorScene::WaitForDialog(int TimeoutMs) const {
    if (!Session_->WaitForText(Title, TimeoutMs))
        return false;
    // Then until the screen stops changing (the status line's hint comes when the loop idles).
    return Session_->CaptureSettled(false, 100, TimeoutMs).has_value();
}

pid_t TEditorScene::EditorPid(int TimeoutMs) const {
    pid_t Pid = -1;
    const auto Started = [&] {
        Pid = Session_->ChildPid();
        std::string Name;
        if (Pid > 0)
            std::ifstream("/proc/" + std::to_string(Pid) + "/comm") >> Name;
        return Name == "teshcfg";
    };
    return WaitUntil(Started, TimeoutMs, 2) ? Pid : -1;
}

bool TEditorScene::Running(pid_t Pid) {
    std::string State;
    std::ifstream Stat("/proc/" + std::to_string(Pid) + "/stat");
    std::string Field;
    for (int I = 0; I < 3 && Stat >> Field; ++I)
        State = Field;
    return Stat && State != "Z"; // gone, or ended and not yet reaped
}

bool TEditorScene::TtyRestored() const {
    if (Read(".ended").find(" same") != std::string::npos)
        return true;
    std::fprintf(stderr, "terminal settings before:\n%s\nafter:\n%s\n", Read(".tty-before").c_str(),
                 Read(".tty-after").c_str());
    return false;
}

int TEditorScene::WaitForExitCode(int TimeoutMs) const {
    // From a file, not the screen: keys typed after the end may stop or scroll the screen.
    std::string Ended;
    const auto Written = [&] {
        Ended = Read(".ended");
        return Ended.find('\n') != std::string::npos;
    };
    return WaitUntil(Written, TimeoutMs, 50) ? std::atoi(Ended.c_str()) : -1;
}

std::string TEditorScene::Modes() const {
    return Session_->Format("title=#{pane_title} window=#{window_name} cursor=#{cursor_flag} "
                            "alternate=#{alternate_on} keypad=#{keypad_flag} "
                            "keypad-cursor=#{keypad_cursor_flag} insert=#{insert_flag} "
                            "wrap=#{wrap_flag} origin=#{origin_flag} mouse-any=#{mouse_any_flag} "
                            "mouse-button=#{mouse_button_flag} mouse-std=#{mouse_standard_flag} "
                            "mouse-sgr=#{mouse_sgr_flag} mouse-utf8=#{mouse_utf8_flag} "
                            "scroll=#{scroll_region_upper}-#{scroll_region_lower} "
                            "in-mode=#{pane_in_mode}");
}

std::string TEditorScene::TerminalState() const {
    return Modes() + Session_->Format(" at=#{cursor_x},#{cursor_y}");
}
