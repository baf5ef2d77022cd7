#pragma once
// The shell command line of most end-to-end tests' panes: teshcfg run with Words (a shell's
// words, redirections too) in Folder, then "exit=<code>" printed, then After, which keeps the
// pane's screen there to be read once the editor has ended.

#include <string>
#include <string_view>

inline std::string EditorCommand(const std::string &Folder, std::string_view Words,
                                 std::string_view After = "sleep 30") {
    return "cd '" + Folder + "' && '" TESHCFG_BINARY "' " + std::string(Words) +
           "; echo \"exit=$?\"; " + std::string(After);
}
