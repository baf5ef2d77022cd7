#include "cli/cli_help.h"

#include "cli/cli_fields.h"
#include "cli/cli_forms.h"

namespace {

// The field names, wrapped to lines of at most 78 columns under an indent of two.
std::string WrappedFieldNames() {
    const std::string List = FieldNameList();
    std::string Text = "  ";
    std::size_t Column = 2;
    for (std::size_t Start = 0; Start < List.size();) {
        auto End = List.find(' ', Start);
        // The word keeps the space after it, so that space counts in its size.
        End = End == std::string::npos ? List.size() : End + 1;
        const auto Word = List.substr(Start, End - Start);
        // The limit is one above the 78 columns because of that trailing space, which does not
        // show. At column 70 a word of 9 with its space still fits, and one of 10 moves to the
        // next line.
        if (Column + Word.size() > 79) {
            // Turns the previous word's trailing space into the line break, so that no wrapped
            // line ends in a blank.
            Text.back() = '\n';
            Text += "  ";
            Column = 2;
        }
        Text += Word;
        Column += Word.size();
        Start = End;
    }
    return Text;
}

// "  SYNOPSIS  DOES": what it does from the 23rd column, or two blanks after a longer synopsis.
std::string OptionLine(std::string_view Synopsis, std::string_view Does) {
    constexpr std::size_t Column = 21;
    std::string Line = "  " + std::string(Synopsis);
    Line.append(Synopsis.size() + 2 <= Column ? Column - Synopsis.size() : 2, ' ');
    return Line + std::string(Does) + "\n";
}

// The option lines of the forms that take files (TakeFiles) or of those that take none.
std::string FormLines(bool TakeFiles) {
    std::string Text;
    for (const auto &Row : FormRows())
        if (!Row.Synopsis.empty() && (Row.Files != TFormFiles::NoFiles) == TakeFiles)
            Text += OptionLine(Row.Synopsis, Row.Does);
    return Text;
}

std::string QualifierLines() {
    std::string Text;
    for (const auto &Row : QualifierRows())
        Text += OptionLine(Row.Option, "with " + FormsWithForHelp(Row.Qualifier) + ": " +
                                           std::string(Row.Does));
    return Text;
}

} // namespace

std::string HelpText() {
    return R"(Usage: teshcfg FILE... (or teshcfg -- FILE...)
       teshcfg OPTION... FILE...   (options and FILEs in any order)
Edit each Tesh Door configuration FILE in a dialog (created empty if missing):
)" + FormLines(true) +
           QualifierLines() + OptionLine("--", "end the options: the next arguments are FILEs") +
           FormLines(false) + "FIELD, in any letter case:\n" + WrappedFieldNames() +
           R"(
Exit status: 0 done, 1 usage or no terminal, 2 problems or a refused FIELD or
VALUE, 3 no such directory (or file, for reading) or an ambiguous name,
4 --diff found differences, 5 access denied, 100 reading failed, 101 not saved
or output failed, 102 saved, but its --changed output failed. Of several FILEs,
the most serious of theirs: 0 < 102 < 2 < 3 < 5 < 100 < 101; see teshcfg(1).
)";
}

std::string VersionText() {
    // The macro must be a string literal, as the compiler joins the three pieces.
    return "teshcfg " TESHCFG_VERSION "\n";
}
