// The documentation against the sources it describes: the options of --help, the exit codes of
// config/exit_code.h, the Fields tables, the texts the program writes and the several-node
// examples, read from README.md and teshcfg.1 as they stand in the source tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "config/config.h"
#include "config/exit_code.h"
#include "fields/drop_file_names.h"
#include "fields/field_rules.h"
#include "support/run_binary.h"

namespace {

std::string Source(const std::string &Name) {
    return ReadFileBytes(std::string(TESHCFG_SOURCE_DIR) + "/" + Name);
}

// The lines of a section: from the line Heading to the next line that starts with NextPrefix.
std::vector<std::string> Section(const std::string &Text, const std::string &Heading,
                                 const std::string &NextPrefix) {
    std::vector<std::string> Lines;
    bool In = false;
    for (const auto &Line : LinesOf(Text)) {
        if (In && Line.starts_with(NextPrefix))
            break;
        if (In)
            Lines.push_back(Line);
        In = In || Line == Heading;
    }
    return Lines;
}

// A manual page's line as it reads: "\-" is "-", "\e" a backslash, font changes dropped.
std::string Unescaped(const std::string &Roff) {
    std::string Text;
    for (std::size_t I = 0; I < Roff.size(); ++I) {
        if (Roff[I] != '\\' || I + 1 == Roff.size()) {
            Text += Roff[I];
            continue;
        }
        const char Next = Roff[++I];
        if (Next == '-')
            Text += '-';
        else if (Next == 'e')
            Text += '\\';
        else if (Next == 'f' && I + 1 < Roff.size())
            ++I;
        else
            Text += std::string("\\") + Next;
    }
    return Text;
}

// The words of Text that are options: "--print" of "--print FILE", "--set" of "--set=X".
std::set<std::string> OptionsIn(const std::string &Text) {
    std::set<std::string> Options;
    std::string Word;
    std::istringstream In(Text);
    while (In >> Word) {
        Word = Word.substr(0, Word.find('='));
        while (!Word.empty() && (Word.back() == ',' || Word.back() == '"'))
            Word.pop_back();
        if (Word.starts_with('-'))
            Options.insert(Word);
    }
    return Options;
}

TEST(Documentation, EveryOptionOfHelpIsInTheManualPagesOptions) {
    const auto Help = RunTeshcfg({"--help"});
    ASSERT_EQ(Help.ExitCode, 0);
    // An option line: two blanks, the option and its arguments, two or more blanks, the text.
    std::set<std::string> Listed;
    for (const auto &Line : LinesOf(Help.Out))
        if (Line.starts_with("  -"))
            for (const auto &Option : OptionsIn(Line.substr(0, Line.find("  ", 2))))
                Listed.insert(Option);
    EXPECT_TRUE(Listed.contains("--print") && Listed.contains("--set") && Listed.contains("--"))
        << Help.Out;

    const auto Options = Section(Source("teshcfg.1"), ".SH OPTIONS", ".SH");
    std::string Described;
    std::set<std::string> Headed; // the options that head an entry
    for (std::size_t I = 0; I < Options.size(); ++I) {
        Described += Unescaped(Options[I]) + "\n";
        if (Options[I] == ".TP" && I + 1 < Options.size())
            for (const auto &Option : OptionsIn(Unescaped(Options[I + 1])))
                Headed.insert(Option);
    }
    for (const auto &Option : Listed)
        EXPECT_TRUE(Headed.contains(Option)) << Option << " heads no entry of OPTIONS";
    for (const auto &Option : Headed)
        EXPECT_TRUE(Listed.contains(Option)) << Option << " is in OPTIONS but not in --help";
}

// The code on each line that begins with Lead (after Skip, when given: the text up to it is
// passed over) and whose digits are followed by Tail, or end the line when Tail is empty.
std::set<int> CodesMatching(const std::vector<std::string> &Lines, std::string_view Lead,
                            std::string_view Tail, std::string_view Skip = {}) {
    std::set<int> Codes;
    for (std::string_view Line : Lines) {
        if (!Line.starts_with(Lead))
            continue;
        Line.remove_prefix(Lead.size());
        if (!Skip.empty()) {
            const auto At = Line.find(Skip);
            if (At == std::string_view::npos)
                continue;
            Line.remove_prefix(At + Skip.size());
        }
        const auto Digits = Line.find_first_not_of("0123456789");
        const auto Number = Line.substr(0, Digits);
        const auto Rest =
            Digits == std::string_view::npos ? std::string_view{} : Line.substr(Digits);
        if (!Number.empty() && (Tail.empty() ? Rest.empty() : Rest.starts_with(Tail)))
            Codes.insert(std::stoi(std::string(Number)));
    }
    return Codes;
}

// The manual page's sections stand in the order man-pages(7) gives them; our own topics (keys,
// terminals, fields, saving, several files, findings) are subsections of DESCRIPTION.
TEST(Documentation, TheManualPagesSectionsStandInTheConventionalOrder) {
    std::vector<std::string> Sections;
    for (const auto &Line : LinesOf(Source("teshcfg.1")))
        if (Line.starts_with(".SH "))
            Sections.push_back(Line.substr(4));
    const std::vector<std::string> Conventional = {
        "NAME",  "SYNOPSIS", "DESCRIPTION", "OPTIONS",  "\"EXIT STATUS\"", "ENVIRONMENT",
        "FILES", "NOTES",    "BUGS",        "EXAMPLES", "\"SEE ALSO\""};
    EXPECT_EQ(Sections, Conventional);
}

TEST(Documentation, BothExitStatusTablesNameEveryExitCodeOfTheProgramAndNoOther) {
    const std::set<int> Program =
        CodesMatching(LinesOf(Source("src/config/exit_code.h")), "constexpr int ", ";", " = ");
    ASSERT_GE(Program.size(), 6u);
    EXPECT_EQ(CodesMatching(Section(Source("README.md"), "## Exit status", "## "), "| ", " |"),
              Program);
    const auto Manual = Section(Source("teshcfg.1"), ".SH \"EXIT STATUS\"", ".SH");
    std::vector<std::string> Heads; // the line after each .TP
    for (std::size_t I = 0; I + 1 < Manual.size(); ++I)
        if (Manual[I] == ".TP")
            Heads.push_back(Manual[I + 1]);
    EXPECT_EQ(CodesMatching(Heads, ".B ", ""), Program);
}

// The cells of a Markdown table's row ("| a | b |"), blanks around each trimmed; none for a line
// that is no row.
std::vector<std::string> Cells(const std::string &Row) {
    std::vector<std::string> Cells;
    if (!Row.starts_with('|'))
        return Cells;
    std::istringstream In(Row.substr(1));
    for (std::string Cell; std::getline(In, Cell, '|');) {
        const auto First = Cell.find_first_not_of(' ');
        Cells.push_back(First == std::string::npos
                            ? ""
                            : Cell.substr(First, Cell.find_last_not_of(' ') - First + 1));
    }
    return Cells;
}

// A section's text as one line: a manual page's unescaped, its lines joined by blanks.
std::string Flat(const std::vector<std::string> &Lines, bool Roff) {
    std::string Text;
    for (const auto &Line : Lines)
        Text += (Roff ? Unescaped(Line) : Line) + " ";
    return Text;
}

// A field's default and what it holds, as both Fields tables give them.
struct TFieldColumns {
    std::string Default, Holds;
    friend bool operator==(const TFieldColumns &, const TFieldColumns &) = default;
};

std::ostream &operator<<(std::ostream &Out, const TFieldColumns &Columns) {
    return Out << Columns.Default << ", " << Columns.Holds;
}

// The characters a text field refuses (a ";" everywhere but the drop-file path, and ":" and "\"
// in the drop-file name) are named in both Fields tables: in README's "holds" cell, and in the
// manual page's row as "Any text but" and each character in bold.
TEST(Documentation, BothFieldsTablesNameTheCharactersEachFieldRefuses) {
    const auto ReadmeFields = Section(Source("README.md"), "## Fields", "## ");
    const auto ManualFields = Section(Source("teshcfg.1"), ".SS Fields", ".S");
    for (const auto &Rule : FieldRules) {
        const std::string_view Refused = RefusedChars(Rule);
        if (Rule.IsYesNo() || Rule.Check.Checks())
            continue; // Yes/No, or a field that takes only digits
        SCOPED_TRACE(std::string(Rule.Name));
        std::string Holds;
        for (const auto &Line : ReadmeFields)
            if (const auto Row = Cells(Line);
                Row.size() > 6 && Row[1] == "`" + std::string(Rule.Name) + "`")
                Holds = Row[6];
        std::string Manual;
        bool In = false;
        for (const auto &Line : ManualFields) {
            if (Line.find("\t" + std::string(Rule.Name) + "\t") != std::string::npos)
                In = true;
            else if (In && Line == "T}")
                break;
            else if (In)
                Manual += Line + "\n";
        }
        EXPECT_EQ(Holds.find("any text but") != std::string::npos, !Refused.empty()) << Holds;
        EXPECT_EQ(Manual.find("Any text but") != std::string::npos, !Refused.empty()) << Manual;
        for (const char C : Refused) {
            const std::string Shown = C == '\\' ? "\\e" : std::string(1, C);
            EXPECT_NE(Holds.find("`" + std::string(1, C) + "`"), std::string::npos) << Holds;
            EXPECT_TRUE(Manual.find(".B " + Shown + "\n") != std::string::npos ||
                        Manual.find(".BR " + Shown + " ") != std::string::npos)
                << C << "\n"
                << Manual;
        }
    }
}

TEST(Documentation, BothFieldsTablesGiveEachFieldsDefaultAndTheCharactersItHolds) {
    std::map<std::string, TFieldColumns> Program;
    for (const auto &Rule : FieldRules) {
        const std::string Default = DefaultText(Rule);
        Program[std::string(Rule.Name)] = {Default.empty() ? "empty" : Default,
                                           Rule.IsYesNo() ? "Yes/No" : std::to_string(Rule.MaxLen)};
    }
    const auto ReadmeFields = Section(Source("README.md"), "## Fields", "## ");
    std::map<std::string, TFieldColumns> ReadmeColumns;
    for (const auto &Line : ReadmeFields)
        if (const auto Row = Cells(Line); Row.size() > 5 && Row[1].starts_with('`'))
            ReadmeColumns[Row[1].substr(1, Row[1].size() - 2)] = {Row[4], Row[5]};
    EXPECT_EQ(ReadmeColumns, Program);
    const auto ManualFields = Section(Source("teshcfg.1"), ".SS Fields", ".S");
    std::map<std::string, TFieldColumns> ManualColumns;
    for (const auto &Line : ManualFields) {
        std::vector<std::string> Row;
        std::istringstream In(Line);
        for (std::string Cell; std::getline(In, Cell, '\t');)
            Row.push_back(Cell);
        if (Row.size() > 3 && std::isdigit(static_cast<unsigned char>(Row[0][0])))
            ManualColumns[Row[1]] = {Row[2], Row[3]};
    }
    EXPECT_EQ(ManualColumns, Program);

    // The width the dialog draws a text field's line: the common one, and each other by label.
    std::map<int, std::vector<std::string>> Widths;
    for (std::size_t I = 0; I < FieldCount; ++I)
        if (!FieldRules[I].IsYesNo()) {
            auto Label = std::string(FieldRules[I].Label);
            if (Label.ends_with(':'))
                Label.pop_back();
            Widths[FieldRules[I].Width].push_back(Label);
        }
    // The most common width is said once, the others by the fields' labels.
    const auto Common = std::max_element(Widths.begin(), Widths.end(), [](auto &A, auto &B) {
        return A.second.size() < B.second.size();
    });
    std::vector<std::string> Said{"draws " + std::to_string(Common->first) + " columns wide"};
    for (const auto &[Width, Labels] : Widths)
        for (const auto &Label : Labels)
            if (Width != Common->first)
                Said.push_back(Label + ": " + std::to_string(Width));
    const std::string Readme = Flat(ReadmeFields, false), Manual = Flat(ManualFields, true);
    for (const auto &Text : Said) {
        EXPECT_NE(Readme.find(Text), std::string::npos) << Text << " in README.md";
        EXPECT_NE(Manual.find(Text), std::string::npos) << Text << " in teshcfg.1";
    }
}

// What the program writes and the order of the drop-file list, in the words both documents
// quote them in.
TEST(Documentation, BothQuoteTheProgramsTextsAndTheDropFileListAsItIs) {
    const auto Usage = RunTeshcfg({});
    ASSERT_EQ(Usage.ExitCode, 1);
    const auto Lines = LinesOf(Usage.Err);
    ASSERT_EQ(Lines.size(), 3u) << Usage.Err;
    EXPECT_EQ(Lines[0] + Lines[2], "  ") << "three lines, the outer two of one blank";
    const auto Unknown = LinesOf(RunTeshcfg({"--unknown", "DOOR.CFG"}).Err);
    ASSERT_EQ(Unknown.size(), 2u);
    const std::vector<std::string> Quoted{Lines[1], Unknown[1],
                                          "from " + std::string(DropFileNames.back()) +
                                              " down to " + std::string(DropFileNames.front()),
                                          std::string(DropFileNames[DropFileNames.size() - 2]) +
                                              " when the field is empty"};
    const std::string Readme = Flat(LinesOf(Source("README.md")), false);
    const std::string Manual = Flat(LinesOf(Source("teshcfg.1")), true);
    for (const auto &Text : Quoted) {
        EXPECT_NE(Readme.find(Text), std::string::npos) << Text << " in README.md";
        EXPECT_NE(Manual.find(Text), std::string::npos) << Text << " in teshcfg.1";
    }
}

// The counts the documents spell out, "the fifteen settings" and "the fifteen known names", as
// many as the field table has rows and the drop-file list names.
TEST(Documentation, TheSettingsAndKnownNamesAreCountedAsTheProgramHasThem) {
    const std::vector<std::string> Words{
        "zero",     "one",     "two",     "three",     "four",     "five",     "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
    // The count word before Noun in Text, wherever Text says one; the words unknown as "?".
    const auto CountsBefore = [&Words](const std::string &Text, const std::string &Noun) {
        std::vector<std::string> Counts;
        for (auto At = Text.find(" " + Noun); At != std::string::npos;
             At = Text.find(" " + Noun, At + 1)) {
            const auto Start = Text.rfind(' ', At - 1) + 1;
            const auto Word = Text.substr(Start, At - Start);
            if (std::find(Words.begin(), Words.end(), Word) != Words.end())
                Counts.push_back(Word);
        }
        return Counts;
    };
    ASSERT_LT(DropFileNames.size(), Words.size());
    ASSERT_LT(FieldCount, Words.size());
    const struct {
        std::string Name, Text;
    } Documents[] = {
        {"README.md", Flat(LinesOf(Source("README.md")), false)},
        {"teshcfg.1", Flat(LinesOf(Source("teshcfg.1")), true)},
        {"docs/architecture.md", Flat(LinesOf(Source("docs/architecture.md")), false)}};
    std::size_t Said = 0;
    for (const auto &Document : Documents) {
        for (const auto &Count : CountsBefore(Document.Text, "known"))
            EXPECT_EQ(Count, Words[DropFileNames.size()]) << "known names in " << Document.Name;
        for (const auto &Count : CountsBefore(Document.Text, "settings"))
            EXPECT_EQ(Count, Words[FieldCount]) << "settings in " << Document.Name;
        Said += CountsBefore(Document.Text, "known").size() +
                CountsBefore(Document.Text, "settings").size();
    }
    EXPECT_GE(Said, 4u) << "the documents no longer count the settings and names";
}

// Every "N < N < ..." of Text, a line break standing for any blank. Read by hand: GCC 12 flags
// std::regex's library code as maybe uninitialised in the sanitizer build.
std::vector<std::string> OrderChains(const std::string &Text) {
    std::string Flowed;
    for (const char C : Text)
        if (!std::isspace(static_cast<unsigned char>(C)))
            Flowed += C;
        else if (!Flowed.empty() && Flowed.back() != ' ')
            Flowed += ' ';
    const auto Digits = [&Flowed](std::size_t At) {
        std::size_t End = At;
        while (End < Flowed.size() && std::isdigit(static_cast<unsigned char>(Flowed[End])))
            ++End;
        return End - At;
    };
    std::vector<std::string> Chains;
    for (std::size_t At = 0; At < Flowed.size();) {
        const std::size_t First = Digits(At);
        if (First == 0 || (At > 0 && std::isdigit(static_cast<unsigned char>(Flowed[At - 1])))) {
            At += First == 0 ? 1 : First;
            continue;
        }
        std::size_t End = At + First;
        while (Flowed.compare(End, 3, " < ") == 0 && Digits(End + 3) > 0)
            End += 3 + Digits(End + 3);
        if (End > At + First)
            Chains.push_back(Flowed.substr(At, End - At));
        At = End;
    }
    return Chains;
}

// Every "0 < 102 < ..." of the README, the manual page and --help, which give the order of
// seriousness that ends a form given several files, is the program's order.
TEST(Documentation, TheOrderOfSeriousnessOfSeveralFilesIsTheProgramsEverywhere) {
    std::string Program;
    for (const int Code : ExitCode::BySeriousness)
        Program += (Program.empty() ? "" : " < ") + std::to_string(Code);
    const auto Help = RunTeshcfg({"--help"});
    for (const auto &[Name, Text] :
         std::map<std::string, std::string>{{"README.md", Source("README.md")},
                                            {"teshcfg.1", Source("teshcfg.1")},
                                            {"--help", Help.Out}}) {
        int Found = 0;
        for (const auto &Chain : OrderChains(Text)) {
            EXPECT_EQ(Chain, Program) << Name;
            ++Found;
        }
        EXPECT_GE(Found, 1) << Name << " gives no order";
    }
}

// The examples of the manual page, by name: the lines between ".nf" and ".fi" after a comment
// '.\" example: NAME'.
std::map<std::string, std::string> ManualExamples() {
    std::map<std::string, std::string> Examples;
    std::string Name;
    bool In = false;
    for (const auto &Line : LinesOf(Source("teshcfg.1"))) {
        if (Line.starts_with(".\\\" example: "))
            Name = Line.substr(13);
        else if (!Name.empty() && Line == ".nf")
            In = true;
        else if (In && Line == ".fi")
            In = false, Name.clear();
        else if (In)
            Examples[Name] += Unescaped(Line) + "\n";
    }
    return Examples;
}

// The README's examples, by name: the fenced block after "<!-- example: NAME -->".
std::map<std::string, std::string> ReadmeExamples() {
    std::map<std::string, std::string> Examples;
    std::string Name;
    bool In = false;
    for (const auto &Line : LinesOf(Source("README.md"))) {
        if (Line.starts_with("<!-- example: "))
            Name = Line.substr(14, Line.size() - 14 - 4);
        else if (!Name.empty() && Line.starts_with("```"))
            In = !In, Name = In ? Name : "";
        else if (In)
            Examples[Name] += Line + "\n";
    }
    return Examples;
}

TEST(Documentation, TheReadmeShowsTheManualPagesExamplesAsTheyAre) {
    const auto Manual = ManualExamples();
    EXPECT_EQ(Manual.size(), 3u);
    EXPECT_EQ(ReadmeExamples(), Manual);
}

// Three nodes, node1 to node3, each with a DOOR.CFG, and teshcfg on the PATH of the scripts.
class NodeExamples : public testing::Test {
protected:
    NodeExamples() {
        ::symlink(TESHCFG_BINARY, (Bin / "teshcfg").c_str());
        for (int Node = 1; Node <= 3; ++Node) {
            ::mkdir(NodeFile(Node).substr(0, NodeFile(Node).rfind('/')).c_str(), 0755);
            Write(Node, {});
        }
    }

    std::string NodeFile(int Node) const {
        return Dir / ("node" + std::to_string(Node) + "/DOOR.CFG");
    }
    void Write(int Node, const TDoorConfig &Config) {
        WriteFileBytes(NodeFile(Node), FormatDoorConfig(Config));
    }
    TDoorConfig Read(int Node) const {
        TDoorConfig Config;
        EXPECT_TRUE(LoadDoorConfig(NodeFile(Node), Config).Loaded());
        return Config;
    }

    // Runs the manual page's example Name with /bin/sh in the nodes' folder, every signal at its
    // default action as under a login shell.
    TRunResult Run(const std::string &Name) {
        const auto Examples = ManualExamples();
        const auto Script = Examples.find(Name);
        if (Script == Examples.end()) {
            ADD_FAILURE() << "no example " << Name;
            return {};
        }
        const std::string Path = Bin.Path() + ":" + std::getenv("PATH");
        const auto OutName = Capture / "out", ErrName = Capture / "err";
        const pid_t Child = ::fork();
        if (Child == 0) {
            for (int Signal = 1; Signal < NSIG; ++Signal)
                std::signal(Signal, SIG_DFL);
            sigset_t None;
            sigemptyset(&None);
            ::sigprocmask(SIG_SETMASK, &None, nullptr);
            const int Out = ::open(OutName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            const int Err = ::open(ErrName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            if (Out < 0 || Err < 0 || ::dup2(Out, 1) < 0 || ::dup2(Err, 2) < 0 ||
                ::chdir(Dir.Path().c_str()) != 0 || ::setenv("PATH", Path.c_str(), 1) != 0)
                ::_exit(125);
            ::alarm(20);
            ::execl("/bin/sh", "sh", "-c", Script->second.c_str(), static_cast<char *>(nullptr));
            ::_exit(127);
        }
        int Status = 0;
        ::waitpid(Child, &Status, 0);
        return {WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status),
                ReadFileBytes(OutName), ReadFileBytes(ErrName)};
    }

    TTempDir Dir, Bin, Capture;
};

TEST_F(NodeExamples, SettingEveryNodeChangesEachFile) {
    const auto Result = Run("set-every-node");
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_EQ(Result.Err, "");
    for (int Node = 1; Node <= 3; ++Node) {
        EXPECT_EQ(Read(Node).MaxMinutes, "90") << Node;
        EXPECT_EQ(Read(Node).QuietLocally, "YES") << Node;
    }
}

TEST_F(NodeExamples, SettingEveryNodeDoesTheOthersWhenOneFailsAndNamesIt) {
    // node2's name is a directory, which no form opens.
    ASSERT_EQ(::unlink(NodeFile(2).c_str()), 0);
    ASSERT_EQ(::mkdir(NodeFile(2).c_str(), 0755), 0);
    const auto Result = Run("set-every-node");
    EXPECT_EQ(Result.ExitCode, 5);
    EXPECT_EQ(Result.Err, "teshcfg: cannot open node2/DOOR.CFG: Is a directory\n"
                          "not every node was changed: status 5\n");
    EXPECT_EQ(Read(1).MaxMinutes, "90");
    EXPECT_EQ(Read(3).MaxMinutes, "90"); // done after the failure
}

TEST_F(NodeExamples, CheckingEveryNodeListsTheFindingsAndFailsOnThem) {
    const auto Clean = Run("check-every-node");
    EXPECT_EQ(Clean.ExitCode, 0);
    EXPECT_EQ(Clean.Out + Clean.Err, "");

    TDoorConfig Odd;
    Odd.TotalGuesses = "0";
    Write(2, Odd);
    const auto Result = Run("check-every-node");
    EXPECT_EQ(Result.ExitCode, 2);
    EXPECT_EQ(Result.Out,
              "node2/DOOR.CFG:13: TotalGuesses: \"0\" is out of range; loads as \"1\"\n");
    EXPECT_EQ(Result.Err, "check failed: status 2\n");
}

TEST_F(NodeExamples, ComparingTwoNodesShowsWhereTheyDiffer) {
    TDoorConfig Slow;
    Slow.MaxMinutes = "60";
    Write(1, Slow);
    const auto Result = Run("compare-two-nodes");
    EXPECT_EQ(Result.ExitCode, 4); // a difference found
    EXPECT_EQ(Result.Out, "MaxMinutes: 60 -> 65535\n");
    EXPECT_EQ(Result.Err, "");
    // The same settings: nothing, and 0.
    Write(2, Slow);
    const auto Same = Run("compare-two-nodes");
    EXPECT_EQ(Same.ExitCode, 0);
    EXPECT_EQ(Same.Out + Same.Err, "");
}

} // namespace
