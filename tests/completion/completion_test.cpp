// The bash completion file, run as bash runs it: bash-completion's functions loaded, the
// command line split into words as the shell splits it, the file's function called.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "support/run_binary.h"

namespace {

const std::string BashCompletion = "/usr/share/bash-completion/bash_completion";
const std::string CompletionFile = std::string(TESHCFG_SOURCE_DIR) + "/completion/teshcfg";

bool HaveBashCompletion() {
    return ::access(BashCompletion.c_str(), R_OK) == 0;
}

// The words of Text, sorted (file names come in the folder's order).
std::vector<std::string> Sorted(const std::string &Text) {
    std::istringstream Words(Text);
    std::vector<std::string> List{std::istream_iterator<std::string>(Words), {}};
    std::sort(List.begin(), List.end());
    return List;
}

// Completes each of Lines (the text before the cursor) in the folder Cwd; returns, for each,
// the candidates separated by spaces.
std::vector<std::string> Complete(const std::vector<std::string> &Lines, const std::string &Cwd) {
    TTempDir Work;
    std::string Input;
    for (const auto &Line : Lines)
        (Input += Line) += '\n';
    WriteFileBytes(Work / "lines", Input);
    // The shell makes "=" a word of its own ("a=b" is a, =, b) and a word of the cursor after
    // a space an empty one; the cursor's word is the last.
    WriteFileBytes(Work / "complete.sh", ". " + BashCompletion + "\n. " + CompletionFile + R"(
while IFS= read -r COMP_LINE; do
    COMP_POINT=${#COMP_LINE}
    read -ra COMP_WORDS <<<"${COMP_LINE//=/ = }"
    [[ $COMP_LINE == *' ' ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _teshcfg teshcfg "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    echo "${COMPREPLY[*]}"
done
)");
    const std::string Command = "cd '" + Cwd + "' && bash --norc --noprofile '" +
                                (Work / "complete.sh") + "' <'" + (Work / "lines") + "' >'" +
                                (Work / "out") + "' 2>&1";
    EXPECT_EQ(std::system(Command.c_str()), 0) << ReadFileBytes(Work / "out");
    std::vector<std::string> Replies;
    std::istringstream Out(ReadFileBytes(Work / "out"));
    for (std::string Reply; std::getline(Out, Reply);)
        Replies.push_back(Reply);
    return Replies;
}

TEST(Completion, CompletesOptionsFieldNamesValuesAndFileNames) {
    if (!HaveBashCompletion())
        GTEST_SKIP() << "bash-completion is not installed";
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", "");
    WriteFileBytes(Dir / "door.bak", "");
    ::mkdir((Dir / "nodes").c_str(), 0755);
    const std::vector<std::pair<std::string, std::string>> Cases = {
        {"teshcfg --", "--print --get --check --set --help --version --"},
        {"teshcfg --p", "--print"},
        {"teshcfg --get Sys", "SysopFirstName SysopLastName SysopSecurity"},
        {"teshcfg --get override", "OverrideIrqPort OverrideIrq OverridePort"}, // any case
        {"teshcfg --set Max", "MaxMinutes="},
        {"teshcfg --set QuietLocally=", "yes no"},
        {"teshcfg --set countcorrectguesses=N", "no"},
        {"teshcfg --set LockedBaud=yes --set OverrideIrqPort=y", "yes"},
        {"teshcfg --set BbsName=", ""}, // free text: nothing to offer
        {"teshcfg --set MaxMinutes=", ""},
        {"teshcfg --get BbsName D", "DOOR.CFG"},
        {"teshcfg --set BbsName=x ", "DOOR.CFG door.bak nodes"},
        {"teshcfg --print no", "nodes"},
        {"teshcfg -- --", ""}, // after "--" only file names
        {"teshcfg --version ", ""},
    };
    std::vector<std::string> Lines;
    for (const auto &Case : Cases)
        Lines.push_back(Case.first);
    const auto Replies = Complete(Lines, Dir.Path());
    ASSERT_EQ(Replies.size(), Cases.size());
    for (std::size_t I = 0; I < Cases.size(); ++I)
        EXPECT_EQ(Sorted(Replies[I]), Sorted(Cases[I].second)) << Cases[I].first;
}

// The lists in the completion file, as the shell reads them.
std::vector<std::string> ListOf(const std::string &Variable) {
    TTempDir Work;
    const std::string Command = "bash --norc --noprofile -c 'complete() { :; }; . \"" +
                                CompletionFile + "\"; echo $" + Variable + "' >'" + (Work / "out") +
                                "'";
    EXPECT_EQ(std::system(Command.c_str()), 0);
    std::istringstream Words(ReadFileBytes(Work / "out"));
    return {std::istream_iterator<std::string>(Words), {}};
}

TEST(Completion, KnowsEveryFieldOfTheBinaryAndWhichTakeYesOrNo) {
    TTempDir Dir;
    ASSERT_EQ(RunTeshcfg({"--set", "BbsName=x", "DOOR.CFG"}, Dir.Path()).ExitCode, 0);
    const auto Printed = RunTeshcfg({"--print", "DOOR.CFG"}, Dir.Path());
    ASSERT_EQ(Printed.ExitCode, 0);
    std::vector<std::string> Fields, YesNo;
    std::istringstream Lines(Printed.Out);
    for (std::string Line; std::getline(Lines, Line);) {
        const auto Field = Line.substr(0, Line.find('='));
        Fields.push_back(Field);
        // A Yes/No setting takes yes and no, and refuses anything else.
        const auto Takes = [&](const std::string &Value) {
            return RunTeshcfg({"--set", Field + "=" + Value, "DOOR.CFG"}, Dir.Path()).ExitCode == 0;
        };
        if (Takes("yes") && Takes("no") && !Takes("maybe"))
            YesNo.push_back(Field);
    }
    EXPECT_EQ(ListOf("_comp_teshcfg_fields"), Fields);
    EXPECT_EQ(ListOf("_comp_teshcfg_yes_no"), YesNo);
}

} // namespace
