#pragma once
// The command line's forms, one row each, and the qualifiers that go with them. The parser,
// the refusals, --help and the runs read these rows; the completion's test holds the bash
// completion to them. A new form is a row here, its run in a cli_form_*.cpp of its own, and
// its test.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_file_output.h"
#include "cli/cli_request.h"
#include "safefile/backup_copy.h"

// What the editor came to on its files: the most serious of their exit codes, and what they
// have to say on standard error once the terminal is the shell's again (nothing when empty).
struct TEdited {
    int Code = 0;
    std::string Report;
};

// The editor on each of Files in turn, keeping a backup of each file it saves over or not.
using TEditFiles = TEdited (*)(const std::vector<std::string> &Files, TBackup Backup);

// An option that qualifies a form rather than being one.
enum class TQualifier { Raw, Json, DryRun, Changed, Backup };

struct TQualifierRow {
    TQualifier Qualifier;
    std::string_view Option;
    bool TCliRequest::*Flag;
    std::string_view Does; // its --help line after "with" and the forms it goes with
};

// The qualifiers of a form's row, as one set.
constexpr unsigned With(std::initializer_list<TQualifier> Qualifiers) {
    unsigned Bits = 0;
    for (const auto Qualifier : Qualifiers)
        Bits |= 1u << static_cast<unsigned>(Qualifier);
    return Bits;
}

// What follows a form's option: nothing, a field's name, or FIELD=VALUE.
enum class TFormValue : std::uint8_t { NoValue, Field, Assignment };

// The files a form takes: none, one or more, or exactly two.
enum class TFormFiles : std::uint8_t { NoFiles, OneOrMore, Two };

// Runs the form the request asks for, its output going through Out, and returns its exit code.
using TRunForm = int (*)(const TCliRequest &Request, TFormOutput &Out, TEditFiles EditFiles);

// A row names only what differs from these defaults (designated initialisers).
struct TFormRow {
    std::string_view Option = {}; // empty for the editor, the form no option names
    std::string_view Alias = {};  // a short option of the same form, or empty
    TFormValue Value = TFormValue::NoValue;
    bool Repeatable = false; // may be given again, with another value each time
    TFormFiles Files = TFormFiles::OneOrMore;
    // It saves the file: TESHCFG_BACKUP keeps a backup as --backup would, and it reports output
    // it could not write itself (a file saved is told apart from one left unchanged).
    bool Saves = false;
    unsigned Qualifiers = 0; // With() the qualifiers that go with it
    TRunForm Run = nullptr;
    // Its --help line: the option with its arguments, and what it does; none when another
    // form's line or the usage lines name it.
    std::string_view Synopsis = {};
    std::string_view Does = {};
};

// Every form, in the order --help lists them.
std::span<const TFormRow> FormRows();
// Every qualifier, in the order --help lists them.
std::span<const TQualifierRow> QualifierRows();

// The editor's row, the one form no option names.
const TFormRow &EditorRow();
// The form whose option or alias is Option, or nullptr.
const TFormRow *FormNamed(std::string_view Option);
// The qualifier whose option is Option, or nullptr.
const TQualifierRow *QualifierNamed(std::string_view Option);

bool Takes(const TFormRow &Row, TQualifier Qualifier);

// The form as texts name it: its option, or "the editor".
std::string_view NameOf(const TFormRow &Row);

// The forms that take a file and are named by an option, as a refusal lists them: "--print,
// --get, --check, --set and --diff".
std::string FormsTakingFiles();

// The forms Qualifier goes with, as a refusal lists them ("--set and the editor") and as --help
// does ("--print, --get, --set, --diff").
std::string FormsWith(TQualifier Qualifier);
std::string FormsWithForHelp(TQualifier Qualifier);

// The runs of the forms, each in its cli_form_*.cpp.
int RunEdit(const TCliRequest &Request, TFormOutput &Out, TEditFiles EditFiles);
int RunHelp(const TCliRequest &Request, TFormOutput &Out, TEditFiles EditFiles);
int RunVersion(const TCliRequest &Request, TFormOutput &Out, TEditFiles EditFiles);
int RunPrint(const TCliRequest &Request, TFormOutput &Out, TEditFiles EditFiles);
int RunGet(const TCliRequest &Request, TFormOutput &Out, TEditFiles EditFiles);
int RunCheck(const TCliRequest &Request, TFormOutput &Out, TEditFiles EditFiles);
int RunSet(const TCliRequest &Request, TFormOutput &Out, TEditFiles EditFiles);
int RunDiff(const TCliRequest &Request, TFormOutput &Out, TEditFiles EditFiles);
