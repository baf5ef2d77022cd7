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
    return R"(Usage: teshcfg FILE
       teshcfg -- FILE
       teshcfg --print [--raw | --json] FILE
       teshcfg --get FIELD [--raw] FILE
       teshcfg --check [--json] FILE
       teshcfg --set FIELD=VALUE [--set FIELD=VALUE ...] [--dry-run]
               [--changed] FILE
       teshcfg --help | -h
       teshcfg --version

Edits the Tesh Door's configuration file FILE in a full-screen dialog, or reads
and changes it from scripts.

  FILE               edit FILE; a missing FILE is created empty and shows the
                     defaults
  -- FILE            the same for a FILE whose name begins with "-"; "--" ends
                     the options of every form
  --print FILE       print every setting as Name=Value, one a line, in the
                     file's order; in a UTF-8 locale each byte as the
                     character the dialog shows, else the file's bytes (on a
                     terminal, control bytes as \xNN)
  --get FIELD FILE   print the value of one setting
  --check FILE       list, as FILE:LINE: FIELD: message, everything loading
                     would change (out-of-range values, upper-casing, defaults
                     for empty values, override lines thrown away, missing or
                     extra lines, Unix line ends, values longer than the
                     dialog's lines) and everything "Save & Exit" would refuse
  --set FIELD=VALUE  load FILE as the editor does (a missing FILE starts from
                     the defaults), put VALUE into FIELD as typing it into the
                     dialog would, and save as "Save & Exit" does; Yes/No
                     settings take yes or no in any case; in a UTF-8 locale
                     characters become their code page 437 bytes
  --raw              with --print and --get: the file's bytes, unchanged
  --json             with --print: one JSON object; with --check: an array
  --dry-run          with --set: list the changes as Name: old -> new; write
                     nothing
  --changed          with --set: list the changes made; nothing when the file
                     already held the new bytes (then it is not written)
  -h, --help         show this help
  --version          show the version

FIELD is a setting's name, in any letter case:
)" + WrappedFieldNames() +
           R"(

--print, --get and --check never create or change FILE. If FILE does not exist
but exactly one file in its directory has that name in another letter case,
that file is used; if several have, none is. A ";" is refused in every value
but the drop-file path. See teshcfg(1) for the rest.

Saving writes a complete new file beside FILE, flushes it to disk and renames
it over FILE, so FILE holds all its old bytes or all its new ones and no
temporary file is left behind. FILE keeps its permission bits, owner and group;
a symbolic link stays a link and the file it points to is saved. A file with
several hard links, one whose owner or group a new file cannot be given, or one
in a directory that takes no new file, is written in place. A file you may not
write is never replaced.

Exit codes:
  0    done; --check found nothing
  1    no FILE given, or a command line that cannot be understood; the editor
       is not connected to a terminal
  2    --check found something; an unknown FIELD; a value refused by --set
       (nothing is written)
  3    FILE's directory does not exist; for --print, --get and --check, also
       FILE itself; FILE matches several files in letter case
  5    access to FILE denied
  100  reading FILE failed
  101  saving FILE failed (FILE is unchanged), or writing the output failed
)";
}

std::string VersionText() {
    return "teshcfg " TESHCFG_VERSION "\n";
}
