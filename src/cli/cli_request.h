#pragma once
// What a command line asks for: the form, its values and files, and the qualifiers given.

#include <string>
#include <vector>

struct TFormRow; // a form of the command line: cli_forms.h holds a row for each

struct TCliRequest {
    const TFormRow *Form = nullptr;       // the form given, or the editor's row
    std::string Field;                    // --get FIELD
    std::vector<std::string> Assignments; // each --set FIELD=VALUE, in order
    // Every FILE, in the order given: two for --diff (A, then B), one or more for the others.
    std::vector<std::string> Files;
    bool Raw = false;     // --raw: the file's bytes unchanged
    bool Json = false;    // --json: JSON
    bool DryRun = false;  // --dry-run: the changes listed, nothing written
    bool Changed = false; // --changed: the changes made listed
    bool Backup = false;  // --backup: the file replaced kept as FILE~
};
