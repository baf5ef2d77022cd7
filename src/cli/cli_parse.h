#pragma once
// Understanding a command line that begins with an option.

#include <string>
#include <string_view>
#include <vector>

enum class TCliForm { Edit, Help, Version, Print, Get, Check, Set, Diff };

struct TCliRequest {
    TCliForm Form = TCliForm::Edit;
    std::string Field;                    // --get FIELD
    std::vector<std::string> Assignments; // each --set FIELD=VALUE, in order
    // Every FILE, in the order given: one for the editor, two for --diff (A, then B), one or
    // more for the other forms.
    std::vector<std::string> Files;
    bool Raw = false;     // --raw of --print, --get, --set and --diff: the file's bytes unchanged
    bool Json = false;    // --json of --print, --check and --diff
    bool DryRun = false;  // --dry-run of --set: the changes listed, nothing written
    bool Changed = false; // --changed of --set: the changes made listed
    bool Backup = false;  // --backup of --set and the editor: the file replaced kept as FILE~
};

struct TCliParse {
    bool Ok = false;
    std::string Error; // why the command line cannot be understood
    TCliRequest Request;
};

// Args are the arguments after the program's name. "--" ends the options: the arguments after
// it are files, whatever they begin with. --help and --version win over everything else;
// "-- FILE" alone is the editor on FILE (later arguments are ignored, as without "--").
// The options go before the files; every argument after the first file is another file.
// --raw, --json, --dry-run, --changed and --backup qualify a form and are refused with any other.
TCliParse ParseCommandLine(const std::vector<std::string_view> &Args);
