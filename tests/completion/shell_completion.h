#pragma once
// The completion files run in their real shells: bash with bash-completion loaded, zsh's
// completion system in an interactive zsh on a pseudo-terminal (zsh/zpty), fish's complete -C.

#include <string>
#include <vector>

enum class TShell { Bash, Zsh, Fish };

// The shell's name as a test names it ("bash").
std::string ShellName(TShell Shell);
// Why the shell cannot complete here (its package missing), or empty.
std::string ShellMissing(TShell Shell);

// Completes each of Lines (the text before the cursor) in the folder Cwd; returns, for each,
// the candidates as the shell would put them in place of what follows the last blank or "=",
// separated by blanks, without a folder's trailing "/".
std::vector<std::string> Complete(TShell Shell, const std::vector<std::string> &Lines,
                                  const std::string &Cwd);

// The words of a list of the shell's completion file, as the shell reads them: Name is "fields",
// "yes_no", "forms", "alone" or "qualifiers".
std::vector<std::string> ListOf(TShell Shell, const std::string &Name);
// The folders where the shell, as Debian ships it, finds the completion file of a command:
// bash-completion's own folder, zsh's fpath, fish's fish_complete_path.
std::vector<std::string> CompletionFolders(TShell Shell);
// Where the Debian package (the install rules, under /usr) puts the shell's completion file.
std::string InstalledFolder(TShell Shell);

// The options the completion file says go with Form ("" for the editor).
std::vector<std::string> WithOf(TShell Shell, const std::string &Form);
