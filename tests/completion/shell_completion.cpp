#include "completion/shell_completion.h"

#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string_view>

#include "support/child_process.h"
#include "support/file_test_support.h"

namespace {

const std::string Folder = std::string(TESHCFG_SOURCE_DIR) + "/completion";
const std::string BashCompletion = "/usr/share/bash-completion/bash_completion";

// What each shell calls things, in TShell's order: the shell's name, its completion file's, the
// prefix of the file's own names, and the folder of the Debian package's copy.
struct TShellNames {
    std::string_view Shell;
    std::string_view File;
    std::string_view Prefix;
    std::string_view InstalledFolder;
};

const TShellNames &NamesOf(TShell Shell) {
    static constexpr TShellNames Names[] = {
        {"bash", "teshcfg", "_comp_teshcfg_", "/usr/share/bash-completion/completions"},
        {"zsh", "_teshcfg", "_teshcfg_", "/usr/share/zsh/vendor-completions"},
        {"fish", "teshcfg.fish", "__teshcfg_", "/usr/share/fish/vendor_completions.d"},
    };
    return Names[static_cast<int>(Shell)];
}

std::string FileOf(TShell Shell) {
    return Folder + "/" + std::string(NamesOf(Shell).File);
}

bool Installed(const std::string &Program) {
    return FindProgram(Program).has_value();
}

std::string Quoted(const std::string &Text) {
    return "'" + Text + "'";
}

// Runs Command in Cwd with the home and configuration folders of Work, so that nothing of the
// user's reaches the shell; its output in Work/out.
std::string Run(const TTempDir &Work, const std::string &Cwd, const std::string &Command) {
    const std::string Line = "cd " + Quoted(Cwd) + " && env HOME=" + Quoted(Work.Path()) +
                             " XDG_CONFIG_HOME=" + Quoted(Work / "config") +
                             " XDG_DATA_HOME=" + Quoted(Work / "data") + " " + Command + " >" +
                             Quoted(Work / "out") + " 2>&1";
    const int Status = std::system(Line.c_str());
    const std::string Out = ReadFileBytes(Work / "out");
    if (Status != 0)
        return "exit status " + std::to_string(Status) + ": " + Out;
    return Out;
}

// The shell makes "=" a word of its own ("a=b" is a, =, b) and a word of the cursor after a
// space an empty one; the cursor's word is the last.
const char *BashDriver = R"sh(
while IFS= read -r COMP_LINE; do
    COMP_POINT=${#COMP_LINE}
    read -ra COMP_WORDS <<<"${COMP_LINE//=/ = }"
    [[ $COMP_LINE == *' ' ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _teshcfg teshcfg "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}"
    echo --END--
done
)sh";

// Inside the interactive zsh: Tab completes the line, each match that the completion adds is
// noted in $OUT, then the line is dropped; each new line announces itself, so that the driver
// types the next only when the line editor reads (what is typed before is thrown away).
const char *ZshSetup = R"sh(PS1='' RPS1=''
fpath=($COMPDIR $fpath)
autoload -Uz compinit && compinit -u -D
compadd() {
    if ((${@[(I)-[OAD]]})); then
        builtin compadd "$@"
        return
    fi
    local -a found
    builtin compadd -O found "$@"
    (($#found)) && print -rl -- $found >>$OUT
    builtin compadd "$@"
}
_note_matches() {
    zle complete-word
    print -r -- --END-- >>$OUT
    BUFFER=
    zle accept-line
}
zle -N _note_matches
bindkey '^I' _note_matches
zle-line-init() { print -r -- --READY-- >>$OUT; }
zle -N zle-line-init
)sh";

// Outside: the interactive zsh on its pseudo-terminal, each line typed with a Tab after it.
const char *ZshDriver = R"sh(zmodload zsh/zpty || exit 2
export OUT=$1 COMPDIR=$3
: >$OUT
zpty z zsh -f -i
zpty -w z "source ${(q)4}"
wait_for() { # until $OUT holds $2 lines of $1; what the terminal shows is read and dropped
    local n=0 shown
    local -a seen
    while seen=(${(M)${(f)"$(<$OUT)"}:#$1}); (($#seen < $2)); do
        zpty -rt z shown 2>/dev/null || sleep 0.01
        ((++n > 1000)) && { print -u2 "zsh gave no $1 $2 within 10 seconds"; exit 3; }
    done
}
integer i=0
for line in "${(@f)$(<$2)}"; do
    wait_for --READY-- $((++i))
    zpty -w -n z "$line"$'\t'
done
wait_for --END-- $i
zpty -d z
grep -v -x -e --READY-- $OUT
)sh";

// fish loads the completion file on its own only from fish_complete_path, set here to a
// folder without it: the source tree's file is the one loaded, never an installed one.
std::string FishCommand(const TTempDir &Work, const std::string &Lines) {
    return "fish --no-config -c " +
           Quoted("set -g fish_complete_path " + Work.Path() + "; source " + FileOf(TShell::Fish) +
                  "; while read -l line; complete -C\"$line\"; echo --END--; end") +
           " <" + Quoted(Lines);
}

// The candidate as the others give it: fish names the whole word ("QuietLocally=yes" for
// "QuietLocally=") and the description after a tab; zsh and fish end a folder in "/".
std::string Normalised(std::string Candidate, const std::string &Line) {
    Candidate = Candidate.substr(0, Candidate.find('\t'));
    const auto Word = Line.substr(Line.rfind(' ') + 1);
    const auto Equals = Word.find('=');
    if (Equals != std::string::npos && Candidate.size() > Equals &&
        Candidate.compare(0, Equals + 1, Word, 0, Equals + 1) == 0)
        Candidate.erase(0, Equals + 1);
    if (Candidate.size() > 1 && Candidate.back() == '/')
        Candidate.pop_back();
    return Candidate;
}

} // namespace

std::string ShellName(TShell Shell) {
    return std::string(NamesOf(Shell).Shell);
}

std::string ShellMissing(TShell Shell) {
    if (Shell == TShell::Bash && ::access(BashCompletion.c_str(), R_OK) != 0)
        return "bash-completion is not installed (Debian package bash-completion)";
    if (!Installed(ShellName(Shell)))
        return ShellName(Shell) + " is not installed (Debian package " + ShellName(Shell) + ")";
    return {};
}

std::vector<std::string> Complete(TShell Shell, const std::vector<std::string> &Lines,
                                  const std::string &Cwd) {
    TTempDir Work;
    std::string Input;
    for (const auto &Line : Lines)
        (Input += Line) += '\n';
    WriteFileBytes(Work / "lines", Input);
    std::string Out;
    switch (Shell) {
    case TShell::Bash:
        WriteFileBytes(Work / "complete.sh",
                       ". " + BashCompletion + "\n. " + FileOf(Shell) + BashDriver);
        Out = Run(Work, Cwd,
                  "bash --norc --noprofile " + Quoted(Work / "complete.sh") + " <" +
                      Quoted(Work / "lines"));
        break;
    case TShell::Zsh:
        WriteFileBytes(Work / "setup.zsh", ZshSetup);
        WriteFileBytes(Work / "drive.zsh", ZshDriver);
        Out = Run(Work, Cwd,
                  "zsh -f " + Quoted(Work / "drive.zsh") + " " + Quoted(Work / "matches") + " " +
                      Quoted(Work / "lines") + " " + Quoted(Folder) + " " +
                      Quoted(Work / "setup.zsh"));
        break;
    case TShell::Fish:
        Out = Run(Work, Cwd, FishCommand(Work, Work / "lines"));
        break;
    }
    std::vector<std::string> Replies(1);
    std::istringstream Text(Out);
    for (std::string Candidate; std::getline(Text, Candidate);) {
        if (Candidate == "--END--") {
            Replies.emplace_back();
            continue;
        }
        const std::size_t I = Replies.size() - 1;
        const auto Shown = Normalised(Candidate, I < Lines.size() ? Lines[I] : "");
        (Replies.back() += Replies.back().empty() ? "" : " ") += Shown;
    }
    if (Replies.size() > Lines.size())
        Replies.pop_back(); // the empty one after the last line's end
    return Replies;
}

namespace {

// The words that Expression (in the shell's own syntax, without single quotes) gives once the
// completion file is read.
std::vector<std::string> WordsOf(TShell Shell, const std::string &Expression) {
    TTempDir Work;
    std::string Command;
    switch (Shell) {
    case TShell::Bash:
        Command = "bash --norc --noprofile -c " +
                  Quoted("complete() { :; }; . " + FileOf(Shell) + "; echo " + Expression);
        break;
    case TShell::Zsh:
        // The file completes at its end, which outside a completion only complains.
        Command = "zsh -f -c " + Quoted(". " + FileOf(Shell) + " 2>/dev/null; echo " + Expression);
        break;
    case TShell::Fish:
        Command =
            "fish --no-config -c " + Quoted("source " + FileOf(Shell) + "; echo " + Expression);
        break;
    }
    std::istringstream Words(Run(Work, "/", Command));
    return {std::istream_iterator<std::string>(Words), {}};
}

std::string Prefix(TShell Shell) {
    return std::string(NamesOf(Shell).Prefix);
}

} // namespace

std::vector<std::string> ListOf(TShell Shell, const std::string &Name) {
    return WordsOf(Shell, "$" + Prefix(Shell) + Name);
}

std::vector<std::string> WithOf(TShell Shell, const std::string &Form) {
    const std::string Call = Prefix(Shell) + "with \"" + Form + "\"";
    return WordsOf(Shell, Shell == TShell::Fish ? "(" + Call + ")" : "$(" + Call + ")");
}

std::vector<std::string> CompletionFolders(TShell Shell) {
    switch (Shell) {
    case TShell::Bash:
        return WordsOf(Shell, "$(pkg-config --variable=completionsdir bash-completion)");
    case TShell::Zsh:
        // An interactive zsh's, as compinit reads it.
        return WordsOf(Shell, "$(zsh -i -c \"print -r -- \\$fpath\" </dev/null 2>/dev/null)");
    case TShell::Fish:
        // A fish with its configuration (without it, fish looks nowhere).
        return WordsOf(Shell, "(fish -c \"echo \\$fish_complete_path\")");
    }
    return {};
}

std::string InstalledFolder(TShell Shell) {
    return std::string(NamesOf(Shell).InstalledFolder);
}
