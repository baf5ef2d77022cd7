/*
 * Holds the two constant tables behind the command line, one of forms and one of qualifiers, and
 * answers lookups on them. The parser finds rows by option text and the help and refusal texts are
 * assembled from the same rows, so an edit to a row reaches all of these. A form's qualifiers are
 * a bit set that Takes tests.
 */
#include "cli/cli_forms.h"

#include <vector>

namespace {

using enum TQualifier;

// Row order shows in the output: the help lines and the lists of forms in refusals follow it.
// With() folds the qualifiers into bits by enumerator position, so {Raw, Json} is 1 | 2 = 3.
constexpr TFormRow Forms[] = {
    {.Option = "--print",
     .Qualifiers = With({Raw, Json}),
     .Run = &RunPrint,
     .Synopsis = "--print FILE...",
     .Does = "print every setting as Name=Value, as loading reads it"},
    {.Option = "--get",
     .Value = TFormValue::Field,
     .Qualifiers = With({Raw}),
     .Run = &RunGet,
     .Synopsis = "--get FIELD FILE...",
     .Does = "print one setting's value, as loading reads it"},
    {.Option = "--check",
     .Qualifiers = With({Json}),
     .Run = &RunCheck,
     .Synopsis = "--check FILE...",
     .Does = "list what loading would change, what saving would refuse"},
    {.Option = "--set",
     .Value = TFormValue::Assignment,
     .Repeatable = true,
     .Saves = true,
     .Qualifiers = With({Raw, DryRun, Changed, TQualifier::Backup}),
     .Run = &RunSet,
     .Synopsis = "--set FIELD=VALUE",
     .Does = "type VALUE into FIELD as in the dialog, save; repeatable"},
    {.Option = "--diff",
     .Files = TFormFiles::Two,
     .Qualifiers = With({Raw, Json}),
     .Run = &RunDiff,
     .Synopsis = "--diff A B",
     .Does = "print each setting that differs as Name: A's -> B's"},
    // The editor: its usage lines head --help.
    {.Saves = true, .Qualifiers = With({TQualifier::Backup}), .Run = &RunEdit},
    {.Option = "--help",
     .Alias = "-h",
     .Files = TFormFiles::NoFiles,
     .Run = &RunHelp,
     .Synopsis = "-h, --help, --version",
     .Does = "show this help, or the version"},
    // Its --help line is --help's.
    {.Option = "--version", .Files = TFormFiles::NoFiles, .Run = &RunVersion},
};

// The member pointer lets the parser set a flag without a case per qualifier. When several are
// misplaced, the earliest row here is the one refused.
constexpr TQualifierRow Qualifiers[] = {
    {Raw, "--raw", &TCliRequest::Raw, "the file's bytes"},
    {Json, "--json", &TCliRequest::Json, "JSON (see teshcfg(1))"},
    {DryRun, "--dry-run", &TCliRequest::DryRun, "save nothing, print Name: old -> new"},
    {Changed, "--changed", &TCliRequest::Changed, "print the changes made (none: not written)"},
    {TQualifier::Backup, "--backup", &TCliRequest::Backup, "keep the old file as FILE~"},
};

// Names as a sentence lists them: "A", "A and B", "A, B and C".
std::string Listed(const std::vector<std::string_view> &Names) {
    std::string Text;
    for (std::size_t I = 0; I < Names.size(); ++I) {
        // With three names, I = 1 adds a comma and I = 2, the last, adds "and".
        if (I > 0)
            Text += I + 1 == Names.size() ? " and " : ", ";
        Text += Names[I];
    }
    return Text;
}

std::vector<std::string_view> NamesWith(TQualifier Qualifier) {
    std::vector<std::string_view> Names;
    for (const auto &Row : Forms)
        if (Takes(Row, Qualifier))
            Names.push_back(NameOf(Row));
    return Names;
}

} // namespace

// The rows are static, so their addresses hold for the whole run: the parser keeps one in
// Request.Form and compares addresses to tell a repeated form from a second one.
std::span<const TFormRow> FormRows() {
    return Forms;
}

std::span<const TQualifierRow> QualifierRows() {
    return Qualifiers;
}

// The parser starts from this row and keeps it unless an option names another form.
const TFormRow &EditorRow() {
    for (const auto &Row : Forms)
        if (Row.Option.empty())
            return Row;
    return Forms[0]; // not reached: the table has the editor's row, as its test holds
}

const TFormRow *FormNamed(std::string_view Option) {
    // Without the test for an empty Option, empty text would match the first row that has no
    // alias, --print.
    for (const auto &Row : Forms)
        if (!Option.empty() && (Row.Option == Option || Row.Alias == Option))
            return &Row;
    return nullptr;
}

const TQualifierRow *QualifierNamed(std::string_view Option) {
    for (const auto &Row : Qualifiers)
        if (Row.Option == Option)
            return &Row;
    return nullptr;
}

// For --print the set is 3 and Json is 2, so 3 & 2 is nonzero and it is taken; DryRun is 4 and
// gives 0.
bool Takes(const TFormRow &Row, TQualifier Qualifier) {
    return (Row.Qualifiers & With({Qualifier})) != 0;
}

std::string_view NameOf(const TFormRow &Row) {
    return Row.Option.empty() ? "the editor" : Row.Option;
}

std::string FormsTakingFiles() {
    std::vector<std::string_view> Names;
    for (const auto &Row : Forms)
        if (!Row.Option.empty() && Row.Files != TFormFiles::NoFiles)
            Names.push_back(Row.Option);
    return Listed(Names);
}

std::string FormsWith(TQualifier Qualifier) {
    return Listed(NamesWith(Qualifier));
}

// The editor is held back to the end wherever its row stands, so Backup gives "--set and the
// editor".
std::string FormsWithForHelp(TQualifier Qualifier) {
    std::string Text;
    bool Editor = false;
    for (const auto &Row : Forms) {
        if (!Takes(Row, Qualifier))
            continue;
        if (Row.Option.empty()) {
            Editor = true;
            continue;
        }
        if (!Text.empty())
            Text += ", ";
        Text += Row.Option;
    }
    return Editor ? Text + " and the editor" : Text;
}
