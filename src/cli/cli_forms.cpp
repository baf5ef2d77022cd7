#include "cli/cli_forms.h"

#include <vector>

namespace {

using enum TQualifier;
using enum TFormValue;
using enum TFormFiles;

constexpr TFormRow Forms[] = {
    {TCliForm::Print, "--print", "", NoValue, false, OneOrMore, With({Raw, Json}), false, &RunPrint,
     "--print FILE...", "print every setting as Name=Value, as loading reads it"},
    {TCliForm::Get, "--get", "", Field, false, OneOrMore, With({Raw}), false, &RunGet,
     "--get FIELD FILE", "print one setting's value, as loading reads it"},
    {TCliForm::Check, "--check", "", NoValue, false, OneOrMore, With({Json}), false, &RunCheck,
     "--check FILE...", "list what loading would change, what saving would refuse"},
    {TCliForm::Set, "--set", "", Assignment, true, OneOrMore,
     With({Raw, DryRun, Changed, TQualifier::Backup}), true, &RunSet, "--set FIELD=VALUE",
     "type VALUE into FIELD as in the dialog, save; repeatable"},
    {TCliForm::Diff, "--diff", "", NoValue, false, Two, With({Raw, Json}), false, &RunDiff,
     "--diff A B", "print each setting that differs as Name: A's -> B's"},
    {TCliForm::Edit, "", "", NoValue, false, OneOrMore, With({TQualifier::Backup}), true, &RunEdit,
     "", ""},
    {TCliForm::Help, "--help", "-h", NoValue, false, NoFiles, With({}), false, &RunHelp,
     "-h, --help, --version", "show this help, or the version"},
    {TCliForm::Version, "--version", "", NoValue, false, NoFiles, With({}), false, &RunVersion, "",
     ""},
};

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

std::span<const TFormRow> FormRows() {
    return Forms;
}

std::span<const TQualifierRow> QualifierRows() {
    return Qualifiers;
}

const TFormRow &RowOf(TCliForm Form) {
    for (const auto &Row : Forms)
        if (Row.Form == Form)
            return Row;
    return Forms[0]; // not reached: every form has a row, as the form tests hold
}

const TFormRow *FormNamed(std::string_view Option) {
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

bool Takes(const TFormRow &Row, TQualifier Qualifier) {
    return (Row.Qualifiers & With({Qualifier})) != 0;
}

std::string_view NameOf(const TFormRow &Row) {
    return Row.Option.empty() ? "the editor" : Row.Option;
}

std::string FormsTakingFiles() {
    std::vector<std::string_view> Names;
    for (const auto &Row : Forms)
        if (!Row.Option.empty() && Row.Files != NoFiles)
            Names.push_back(Row.Option);
    return Listed(Names);
}

std::string FormsWith(TQualifier Qualifier) {
    return Listed(NamesWith(Qualifier));
}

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
