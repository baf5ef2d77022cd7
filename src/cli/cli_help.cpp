/*
 * Builds the help and version texts; the field names in the help come from the same table that the
 * lookups use, so the two cannot drift apart.
 */
#include "cli/cli_help.h"

#include "cli/cli_fields.h"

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

} // namespace

std::string HelpText() {
    // Raw text: its line breaks and blanks are printed as they stand. The wrapped names end
    // without a break, so the second part begins with one.
    return R"(Usage: teshcfg FILE (or teshcfg -- FILE)
       teshcfg OPTION... FILE...
Edit the Tesh Door's configuration FILE in a dialog (created empty if missing):
  --print FILE...     print every setting as Name=Value, as loading reads it
  --get FIELD FILE    print one setting's value, as loading reads it
  --check FILE...     list what loading would change, what saving would refuse
  --set FIELD=VALUE   type VALUE into FIELD as in the dialog, save; repeatable
  --diff A B          print each setting that differs as Name: A's -> B's
  --raw               with --print, --get, --set, --diff: the file's bytes
  --json              with --print, --check, --diff: JSON (see teshcfg(1))
  --dry-run           with --set: save nothing, print Name: old -> new
  --changed           with --set: print the changes made (none: not written)
  --backup            with --set and the editor: keep the old file as FILE~
  --                  end the options: the next arguments are FILEs
  -h, --help, --version  show this help, or the version
FIELD, in any letter case:
)" + WrappedFieldNames() +
           R"(
Exit status: 0 done, 1 usage or no terminal, 2 findings or a refused FIELD or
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
