#include "cli/cli_parse.h"

#include "cli/cli_forms.h"
#include "config/shown_name.h"

namespace {

TCliParse Refuse(std::string Error) {
    return {false, std::move(Error), {}};
}

TCliParse Accept(TCliRequest Request) {
    return {true, {}, std::move(Request)};
}

TCliRequest RequestOf(const TFormRow &Form) {
    TCliRequest Request;
    Request.Form = &Form;
    return Request;
}

// A refusal when a qualifier was given without a form it goes with.
std::string MisplacedQualifier(const TCliRequest &Request) {
    const auto &Form = *Request.Form;
    for (const auto &Qualifier : QualifierRows())
        if (Request.*Qualifier.Flag && !Takes(Form, Qualifier.Qualifier))
            return std::string(Qualifier.Option) + " goes with " + FormsWith(Qualifier.Qualifier) +
                   " only";
    if (Request.Raw && Request.Json)
        return "--raw and --json exclude each other: JSON holds the dialog's characters";
    return {};
}

// A form that takes no file (--help, --version) named before "--", if any.
const TFormRow *FormWithoutFiles(const std::vector<std::string_view> &Args) {
    for (const auto Arg : Args) {
        if (Arg == "--")
            break;
        if (const auto *Row = FormNamed(Arg); Row && Row->Files == TFormFiles::NoFiles)
            return Row;
    }
    return nullptr;
}

// Puts Value, the value given to Row's option, into the request; the reason when it is refused.
std::string TakeValue(const TFormRow &Row, std::string_view Value, TCliRequest &Request) {
    if (Row.Value == TFormValue::Field) {
        Request.Field = Value;
        return {};
    }
    if (Value.find('=') == std::string_view::npos)
        return std::string(Row.Option) + " needs FIELD=VALUE, not '" + ShownName(Value) + "'";
    Request.Assignments.emplace_back(Value);
    return {};
}

// Why the files given do not suit the form, or nothing.
std::string UnsuitedFiles(const TCliRequest &Request) {
    if (Request.Files.empty())
        return "no file name given";
    const auto &Form = *Request.Form;
    if (Form.Files == TFormFiles::Two && Request.Files.size() != 2)
        return std::string(Form.Option) + " compares two files: " + std::string(Form.Synopsis);
    return {};
}

} // namespace

TCliParse ParseCommandLine(const std::vector<std::string_view> &Args) {
    if (const auto *Row = FormWithoutFiles(Args))
        return Accept(RequestOf(*Row));

    TCliRequest Request = RequestOf(EditorRow());
    bool HaveForm = false;
    bool OptionsEnded = false; // after "--", every argument is a file
    for (std::size_t I = 0; I < Args.size(); ++I) {
        const auto Arg = Args[I];
        if (Arg == "--" && !OptionsEnded) {
            OptionsEnded = true;
            continue;
        }
        // As getopt takes them: an option before or after the files, a file between options.
        if (OptionsEnded || !Arg.starts_with('-') || Arg == "-") {
            Request.Files.emplace_back(Arg);
            continue;
        }
        if (const auto *Qualifier = QualifierNamed(Arg)) {
            Request.*Qualifier->Flag = true;
            continue;
        }
        const auto Equals = Arg.find('=');
        const auto Name = Arg.substr(0, Equals);
        const auto *Row = FormNamed(Name);
        if (!Row || Row->Files == TFormFiles::NoFiles ||
            (Equals != std::string_view::npos && Row->Value == TFormValue::NoValue))
            return Refuse("unknown option '" + ShownName(Arg) + "'");
        if (HaveForm && Request.Form != Row)
            return Refuse("only one of " + FormsTakingFiles() + " may be given");
        if (HaveForm && Row->Value != TFormValue::NoValue && !Row->Repeatable)
            return Refuse(std::string(Row->Option) + " takes one " +
                          (Row->Value == TFormValue::Field ? "field" : "value"));
        HaveForm = true;
        Request.Form = Row;
        if (Row->Value == TFormValue::NoValue)
            continue;
        std::string_view Value;
        if (Equals != std::string_view::npos) {
            Value = Arg.substr(Equals + 1);
        } else {
            // A qualifier may stand between an option and its value: --get --raw FIELD.
            for (const TQualifierRow *Qualifier;
                 I + 1 < Args.size() && (Qualifier = QualifierNamed(Args[I + 1])); ++I)
                Request.*Qualifier->Flag = true;
            if (I + 1 == Args.size())
                return Refuse(ShownName(Name) + " needs a value");
            Value = Args[++I];
        }
        if (auto Refused = TakeValue(*Row, Value, Request); !Refused.empty())
            return Refuse(std::move(Refused));
    }
    if (auto Misplaced = MisplacedQualifier(Request); !Misplaced.empty())
        return Refuse(std::move(Misplaced));
    if (Request.Files.empty() && OptionsEnded)
        return Refuse("a file name must follow '--'");
    if (auto Unsuited = UnsuitedFiles(Request); !Unsuited.empty())
        return Refuse(std::move(Unsuited));
    return Accept(std::move(Request));
}
