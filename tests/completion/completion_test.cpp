// The completion files of bash, zsh and fish, each run in its shell as the shell runs it (see
// shell_completion.h), held to one table of what each place offers, to the program's table of
// forms and to the binary.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "cli/cli_forms.h"
#include "completion/shell_completion.h"
#include "support/case_name.h"
#include "support/run_binary.h"

// The shell's name in the tests' names and messages.
void PrintTo(TShell Shell, std::ostream *Out) {
    *Out << ShellName(Shell);
}

namespace {

// The words of Text, sorted (file names come in the folder's order).
std::vector<std::string> Sorted(const std::string &Text) {
    std::istringstream Words(Text);
    std::vector<std::string> List{std::istream_iterator<std::string>(Words), {}};
    std::sort(List.begin(), List.end());
    return List;
}

class Completion : public testing::TestWithParam<TShell> {
protected:
    void SetUp() override {
        if (const auto Missing = ShellMissing(GetParam()); !Missing.empty())
            GTEST_SKIP() << Missing;
    }
};

TEST_P(Completion, CompletesOptionsFieldNamesValuesAndFileNames) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", "");
    WriteFileBytes(Dir / "door.bak", "");
    ::mkdir((Dir / "nodes").c_str(), 0755);
    const std::vector<std::pair<std::string, std::string>> Cases = {
        {"teshcfg --", "--print --get --check --set --diff --backup --help --version --"},
        {"teshcfg --backup --", "--set --"}, // --backup goes with the editor and --set only
        {"teshcfg --diff -", "--raw --json --"},
        // Options and files in any order.
        {"teshcfg --print DOOR.CFG -", "--raw --json --"},
        {"teshcfg DOOR.CFG -",
         "--print --get --check --set --diff --backup --help -h --version --"},
        {"teshcfg DOOR.CFG --set BbsName=x nodes -", "--set --raw --dry-run --changed --backup --"},
        {"teshcfg --get BbsName --raw DOOR.CFG nodes -", "--"},
        {"teshcfg --raw DOOR.CFG -", "--print --get --set --diff"}, // the forms --raw goes with
        {"teshcfg --set BbsName=x --c", "--changed"},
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
    const auto Replies = Complete(GetParam(), Lines, Dir.Path());
    ASSERT_EQ(Replies.size(), Cases.size());
    for (std::size_t I = 0; I < Cases.size(); ++I)
        EXPECT_EQ(Sorted(Replies[I]), Sorted(Cases[I].second)) << Cases[I].first;
}

// The options --help lists: the words that begin with "-" in the first column of its option
// lines ("  -h, --help   show this help").
std::set<std::string> HelpOptions() {
    const auto Help = RunTeshcfg({"--help"});
    EXPECT_EQ(Help.ExitCode, 0);
    std::set<std::string> Options;
    std::istringstream Lines(Help.Out);
    for (std::string Line; std::getline(Lines, Line);) {
        if (!Line.starts_with("  -"))
            continue;
        std::istringstream Words(Line.substr(0, Line.find("  ", 2)));
        for (std::string Word; Words >> Word;)
            if (Word.starts_with('-'))
                Options.insert(Word.back() == ',' ? Word.substr(0, Word.size() - 1) : Word);
    }
    return Options;
}

// A value the form's option takes, as a command line would give it.
std::string ValueOf(const TFormRow &Form) {
    return Form.Value == TFormValue::Field ? "BbsName" : "LockedBaud=yes";
}

// The words before the cursor that each form and qualifier of the program's table of forms
// stands in: the form alone (its value given as "--get FIELD" and as "--get=FIELD"), after each
// qualifier it takes, and before one; each qualifier alone; each of these after a file name.
std::vector<std::vector<std::string>> ContextsOfTheForms() {
    std::vector<std::vector<std::string>> Contexts{{}};
    for (const auto &Form : FormRows()) {
        if (Form.Files == TFormFiles::NoFiles)
            continue;
        std::vector<std::string> Named;
        if (!Form.Option.empty())
            Named.emplace_back(Form.Option);
        if (Form.Value != TFormValue::NoValue)
            Named.push_back(ValueOf(Form));
        std::vector<std::string> Joined = Named;
        if (Form.Value != TFormValue::NoValue)
            Joined = {std::string(Form.Option) + "=" + ValueOf(Form)};
        if (!Named.empty())
            Contexts.push_back(Named);
        for (const auto &Qualifier : QualifierRows()) {
            if (!Takes(Form, Qualifier.Qualifier))
                continue;
            auto After = Joined;
            After.emplace_back(Qualifier.Option);
            Contexts.push_back(After);
            if (Form.Repeatable) {
                After.insert(After.end(), Named.begin(), Named.end());
                Contexts.push_back(After);
            }
            if (!Named.empty()) {
                std::vector<std::string> Before{std::string(Qualifier.Option)};
                Before.insert(Before.end(), Named.begin(), Named.end());
                Contexts.push_back(Before);
            }
        }
    }
    for (const auto &Qualifier : QualifierRows())
        Contexts.push_back({std::string(Qualifier.Option)});
    // And each with a file before it: options and files go in any order.
    for (std::size_t I = 0, Count = Contexts.size(); I < Count; ++I) {
        auto Filed = Contexts[I];
        Filed.insert(Filed.begin(), "DOOR.CFG");
        Contexts.push_back(Filed);
    }
    return Contexts;
}

// The form the words name: the row of the first word that is a form's option, else the editor.
const TFormRow &FormIn(const std::vector<std::string> &Words) {
    for (const auto &Word : Words)
        if (const auto *Form = FormNamed(Word.substr(0, Word.find('='))))
            return *Form;
    return EditorRow();
}

// Every option --help lists is offered somewhere, and only where the program takes it: after
// each form of the program's table and each qualifier it takes, what is offered runs and what
// is not is refused as a command line it cannot understand.
TEST_P(Completion, OffersEveryOptionOfHelpWhereItIsValid) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", "");
    const auto Contexts = ContextsOfTheForms();
    std::vector<std::string> Lines;
    for (const auto &Words : Contexts) {
        std::string Line = "teshcfg ";
        for (const auto &Word : Words)
            Line += Word + " ";
        Lines.push_back(Line + "-");
    }
    const auto Replies = Complete(GetParam(), Lines, Dir.Path());
    ASSERT_EQ(Replies.size(), Contexts.size());
    const auto Listed = HelpOptions();
    ASSERT_TRUE(Listed.contains("--raw") && Listed.contains("--changed")) << "--help changed";
    std::set<std::string> Offered;
    for (std::size_t I = 0; I < Contexts.size(); ++I) {
        const auto Here = Sorted(Replies[I]);
        Offered.insert(Here.begin(), Here.end());
        if (Contexts[I].empty() || Contexts[I] == std::vector<std::string>{"DOOR.CFG"})
            continue; // the forms themselves
        for (const auto &Option : Listed) {
            const auto *Form = FormNamed(Option);
            // Help and version win over anything, so they are offered only before a form; a
            // form or qualifier given already may be given again, to no end.
            const auto Given = [&Option](const std::string &Word) {
                return Word == Option || Word.starts_with(Option + "=");
            };
            if ((Form && Form->Files == TFormFiles::NoFiles) ||
                (!(Form && Form->Repeatable) &&
                 std::any_of(Contexts[I].begin(), Contexts[I].end(), Given)))
                continue;
            auto Args = Contexts[I];
            Args.push_back(Option);
            if (Form && Form->Value != TFormValue::NoValue)
                Args.push_back(ValueOf(*Form));
            const auto &Named = Form ? *Form : FormIn(Contexts[I]);
            const long Files = Named.Files == TFormFiles::Two ? 2 : 1;
            while (std::count(Args.begin(), Args.end(), "DOOR.CFG") < Files)
                Args.push_back("DOOR.CFG");
            const bool IsOffered = std::find(Here.begin(), Here.end(), Option) != Here.end();
            const auto Run = RunTeshcfg(Args, Dir.Path());
            // The editor ends with 1 too without a terminal: only the refusal tells them apart.
            const bool Understood = Run.Err.find("Try 'teshcfg --help'") == std::string::npos;
            EXPECT_EQ(Understood, IsOffered)
                << Lines[I] << " " << Option << " (offered: " << Replies[I] << "): " << Run.Err;
        }
    }
    EXPECT_EQ(Offered, Listed);
}

// The completion's lists are the program's table of forms: the forms an option names, those
// that take no file, the qualifiers, and what goes with each form.
TEST_P(Completion, ListsTheFormsAndQualifiersOfTheTableOfForms) {
    std::vector<std::string> Forms, Alone, Qualifiers;
    for (const auto &Row : FormRows()) {
        auto &List = Row.Files == TFormFiles::NoFiles ? Alone : Forms;
        for (const auto Option : {Row.Option, Row.Alias})
            if (!Option.empty())
                List.emplace_back(Option);
        std::vector<std::string> With;
        if (Row.Repeatable)
            With.emplace_back(Row.Option);
        for (const auto &Qualifier : QualifierRows())
            if (Takes(Row, Qualifier.Qualifier))
                With.emplace_back(Qualifier.Option);
        if (Row.Files != TFormFiles::NoFiles) {
            EXPECT_EQ(WithOf(GetParam(), std::string(Row.Option)), With) << NameOf(Row);
        }
    }
    for (const auto &Qualifier : QualifierRows())
        Qualifiers.emplace_back(Qualifier.Option);
    EXPECT_EQ(ListOf(GetParam(), "forms"), Forms);
    EXPECT_EQ(ListOf(GetParam(), "alone"), Alone);
    EXPECT_EQ(ListOf(GetParam(), "qualifiers"), Qualifiers);
}

TEST_P(Completion, KnowsEveryFieldOfTheBinaryAndWhichTakeYesOrNo) {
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
    EXPECT_EQ(ListOf(GetParam(), "fields"), Fields);
    EXPECT_EQ(ListOf(GetParam(), "yes_no"), YesNo);
}

// The package puts each file where its shell, as Debian ships it, looks for a command's
// completion (the install test holds the install rules to these folders).
TEST_P(Completion, IsInstalledWhereTheShellLooks) {
    const auto Folders = CompletionFolders(GetParam());
    EXPECT_NE(std::find(Folders.begin(), Folders.end(), InstalledFolder(GetParam())), Folders.end())
        << InstalledFolder(GetParam()) << " is not among the folders of " << ShellName(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shells, Completion,
                         testing::Values(TShell::Bash, TShell::Zsh, TShell::Fish), PrintedName);

} // namespace
