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
        End = End == std::string::npos ? List.size() : End + 1;
        const auto Word = List.substr(Start, End - Start);
        if (Column + Word.size() > 79) {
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
    return R"(Usage: teshcfg FILE,  teshcfg -- FILE,  or  teshcfg OPTION... FILE...
Edit the Tesh Door's configuration FILE in a full-screen dialog (a missing FILE
is created empty), or read and change one file or more from scripts:
  --print FILE...      print every setting as Name=Value, as loading reads it
  --get FIELD FILE...  print one setting's value, as loading reads it
  --check FILE...      list what loading would change, what saving would refuse
  --set FIELD=VALUE    type VALUE into FIELD as in the dialog, save; repeatable
  --diff FILE1 FILE2   print each setting that differs: Name: value1 -> value2
  --raw                with --print, --get, --set, --diff: the file's bytes
  --json               with --print, --check, --diff: JSON, one object a file
  --dry-run            with --set: save nothing, print Name: old -> new
  --changed            with --set: print the changes made (none: not written)
  --backup             with --set and the editor: keep the old file as FILE~
  --                   end the options: the arguments after it are FILEs
  -h, --help, --version  show this help, or the version
FIELD, in any letter case:
)" + WrappedFieldNames() +
           R"(
Exit status: 0 done, 1 usage or no terminal, 2 problems or a refused FIELD or
VALUE, 3 no such directory (or file, for reading) or an ambiguous name, 4 the
files differ (--diff), 5 access denied, 100 reading failed, 101 not saved or
output failed, 102 saved but --changed output failed. More: see teshcfg(1).
)";
}

std::string VersionText() {
    return "teshcfg " TESHCFG_VERSION "\n";
}
