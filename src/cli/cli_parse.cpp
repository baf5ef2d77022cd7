/*
 * Turns the argument list into one request or one refusal. A first pass looks only for help and
 * version, so they win even on a line that is otherwise wrong. The second pass fills a single
 * request: qualifiers set flags, a form option sets the form and takes its value, and the rest are
 * files. What depends on the whole line, such as qualifiers against the form, is tested after that
 * pass.
 */
#include "cli/cli_parse.h"

#include "config/shown_name.h"

namespace {

struct TOption {
    std::string_view Name;
    TCliForm Form;
    bool TakesValue;
};

constexpr TOption Options[] = {
    {"--help", TCliForm::Help, false},       {"-h", TCliForm::Help, false},
    {"--version", TCliForm::Version, false}, {"--print", TCliForm::Print, false},
    {"--check", TCliForm::Check, false},     {"--get", TCliForm::Get, true},
    {"--set", TCliForm::Set, true},          {"--diff", TCliForm::Diff, false},
};

TCliParse Refuse(std::string Error) {
    return {false, std::move(Error), {}};
}

// Edit is the enum's first value, so the editor has a bit too: the mask of --backup is 64 for Set
// plus 1 for Edit, 65. A request that names no form thus goes through the same test as the others.
constexpr unsigned FormBit(TCliForm Form) {
    return 1u << static_cast<unsigned>(Form);
}

// An option that qualifies a form: its flag in the request, and the forms it goes with.
struct TModifier {
    std::string_view Name;
    bool TCliRequest::*Flag;
    unsigned FormBits;      // FormBit of each form it goes with
    // Nothing derives this text from FormBits: a change to one needs the same change in the other.
    std::string_view Forms; // the forms it goes with, as a refusal names them
};

constexpr TModifier Modifiers[] = {
    {"--raw", &TCliRequest::Raw,
     FormBit(TCliForm::Print) | FormBit(TCliForm::Get) | FormBit(TCliForm::Set) |
         FormBit(TCliForm::Diff),
     "--print, --get, --set and --diff"},
    {"--json", &TCliRequest::Json,
     FormBit(TCliForm::Print) | FormBit(TCliForm::Check) | FormBit(TCliForm::Diff),
     "--print, --check and --diff"},
    {"--dry-run", &TCliRequest::DryRun, FormBit(TCliForm::Set), "--set"},
    {"--changed", &TCliRequest::Changed, FormBit(TCliForm::Set), "--set"},
    {"--backup", &TCliRequest::Backup, FormBit(TCliForm::Set) | FormBit(TCliForm::Edit),
     "--set and the editor"},
};

const TModifier *FindModifier(std::string_view Arg) {
    for (const auto &Modifier : Modifiers)
        if (Modifier.Name == Arg)
            return &Modifier;
    return nullptr;
}

// A refusal when a modifier was given without a form it goes with.
std::string MisplacedModifier(const TCliRequest &Request) {
    for (const auto &Modifier : Modifiers)
        if (Request.*Modifier.Flag && (Modifier.FormBits & FormBit(Request.Form)) == 0)
            return std::string(Modifier.Name) + " goes with " + std::string(Modifier.Forms) +
                   " only";
    // Print and Diff accept both flags in the table, so the pair needs a test of its own.
    if (Request.Raw && Request.Json)
        return "--raw and --json exclude each other: JSON holds the dialog's characters";
    return {};
}

} // namespace

TCliParse ParseCommandLine(const std::vector<std::string_view> &Args) {
    // Stops at "--", after which --help no longer asks for help. Before it, position does not
    // matter: --set --help gives help, though --help stands where a value would.
    for (const auto Arg : Args) {
        if (Arg == "--")
            break;
        if (Arg == "--help" || Arg == "-h")
            return {true, {}, {TCliForm::Help, {}, {}, {}}};
        if (Arg == "--version")
            return {true, {}, {TCliForm::Version, {}, {}, {}}};
    }

    TCliRequest Request;
    bool HaveForm = false;
    bool OptionsEnded = false; // after "--", every argument is a file
    for (std::size_t I = 0; I < Args.size(); ++I) {
        const auto Arg = Args[I];
        // Once the options have ended, another "--" falls through and is taken as a file name.
        if (Arg == "--" && !OptionsEnded) {
            if (I + 1 == Args.size())
                return Refuse("a file name must follow '--'");
            OptionsEnded = true;
            if (!HaveForm) {
                Request.Files.emplace_back(Args[I + 1]);
                break; // the editor ignores what follows its file name
            }
            continue;
        }
        if (OptionsEnded || !Arg.starts_with('-') || Arg == "-") {
            Request.Files.emplace_back(Arg);
            continue;
        }
        // Stands before the qualifier lookup, so a late --raw is refused as well.
        if (!Request.Files.empty())
            return Refuse("'" + ShownName(Arg) +
                          "' after a file name: options go before the files (a file whose "
                          "name begins with '-' goes after '--')");
        if (const auto *Modifier = FindModifier(Arg)) {
            Request.*Modifier->Flag = true;
            continue;
        }
        const auto Equals = Arg.find('=');
        // Without an "=" the position is npos and substr keeps the whole argument. --set=A=B
        // splits at the first "=", giving the name --set and the value A=B.
        const auto Name = Arg.substr(0, Equals);
        const TOption *Option = nullptr;
        for (const auto &Candidate : Options)
            if (Candidate.Name == Name)
                Option = &Candidate;
        if (!Option || (Equals != std::string_view::npos && !Option->TakesValue))
            return Refuse("unknown option '" + ShownName(Arg) + "'");
        // The same form may come again, which is how several --set options add up; a different one
        // may not.
        if (HaveForm && Request.Form != Option->Form)
            return Refuse("only one of --print, --get, --check, --set and --diff may be given");
        if (Option->Form == TCliForm::Get && HaveForm)
            return Refuse("--get takes one field");
        HaveForm = true;
        Request.Form = Option->Form;
        if (!Option->TakesValue)
            continue;
        std::string_view Value;
        if (Equals != std::string_view::npos) {
            Value = Arg.substr(Equals + 1);
        } else {
            // A qualifier may stand between an option and its value: --get --raw FIELD.
            for (const TModifier *Modifier;
                 I + 1 < Args.size() && (Modifier = FindModifier(Args[I + 1])); ++I)
                Request.*Modifier->Flag = true;
            if (I + 1 == Args.size())
                return Refuse(ShownName(Name) + " needs a value");
            Value = Args[++I];
        }
        if (Option->Form == TCliForm::Get)
            Request.Field = Value;
        else if (Value.find('=') == std::string_view::npos)
            return Refuse("--set needs FIELD=VALUE, not '" + ShownName(Value) + "'");
        else
            Request.Assignments.emplace_back(Value);
    }
    // Waits until the loop is done because a qualifier may precede its form, as in --raw --print
    // FILE.
    if (auto Misplaced = MisplacedModifier(Request); !Misplaced.empty())
        return Refuse(std::move(Misplaced));
    if (Request.Files.empty())
        return Refuse("no file name given");
    if (Request.Form == TCliForm::Diff && Request.Files.size() != 2)
        return Refuse("--diff compares two files: --diff A B");
    return {true, {}, Request};
}
