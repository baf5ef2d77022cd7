#include "cli/cli_set.h"

#include <algorithm>

#include "cli/cli_fields.h"
#include "cli/cli_text.h"
#include "cli/cli_validation.h"
#include "config/shown_name.h"
#include "config/text_helpers.h"

namespace {

// Subtracts addresses, so Rule must be the element of FieldRules itself; a copy of a rule would
// give a meaningless index.
std::size_t IndexOf(const TFieldRule &Rule) {
    return static_cast<std::size_t>(&Rule - FieldRules.data());
}

// Puts Value into the control of Rule, or says why the dialog would not take it.
std::optional<std::string> Put(const TFieldRule &Rule, std::string_view Typed, TValueBytes Bytes,
                               TDialogValues &Values) {
    // Owns the converted bytes that Value then points into, so it has to live to the end of the
    // function.
    std::string Converted;
    std::string_view Value = Typed;
    if (Bytes == TValueBytes::Ascii &&
        std::any_of(Typed.begin(), Typed.end(), [](char C) { return C & 0x80; }))
        return "holds a byte above 0x7F, and the locale is not UTF-8, so its character is "
               "unknown: set a UTF-8 locale (such as LANG=C.UTF-8), or give --raw to store the "
               "bytes as they are";
    if (Bytes == TValueBytes::Utf8) {
        std::string Refusal;
        auto Bytes = Cp437BytesOf(Typed, Refusal);
        if (!Bytes)
            return Refusal;
        Converted = std::move(*Bytes);
        Value = Converted;
    }
    const auto I = IndexOf(Rule);
    if (Rule.IsYesNo()) {
        if (SameIgnoringCase(Value, "YES"))
            Values.Choices[I] = 0;
        else if (SameIgnoringCase(Value, "NO"))
            Values.Choices[I] = 1;
        else
            return "must be yes or no";
        return std::nullopt;
    }
    // Value is already converted here, so a UTF-8 é of two bytes counts as one.
    if (Value.size() > static_cast<std::size_t>(Rule.MaxLen))
        return "longer than the line's " + std::to_string(Rule.MaxLen) + " characters";
    // Every other byte comes back from the file as it was written (--get prints it so).
    if (Value.find_first_of("\r\n\x1a") != std::string_view::npos)
        return "holds a line end or Ctrl-Z, which would break the file into other lines";
    if (const auto Refused = RefusedCharMessage(Rule, Value))
        return *Refused;
    if (!AcceptsTyping(Rule, Value))
        return TypingRefusal(Rule);
    // Reached only when every test has passed: a refused value leaves the control as it was.
    Values.Texts[I] = Value;
    return std::nullopt;
}

// Puts each "FIELD=VALUE" into Values, marking in Taken the fields a value went into; the
// refusals of the names and values themselves, which no file's settings change.
std::vector<TRefusal> PutEach(const std::vector<std::string> &Assignments, TDialogValues &Values,
                              TValueBytes Bytes, std::array<bool, FieldCount> &Taken) {
    std::vector<TRefusal> Refusals;
    for (const auto &Assignment : Assignments) {
        const auto Equals = Assignment.find('=');
        const auto Name = std::string_view(Assignment).substr(0, Equals);
        const auto *Rule = FindFieldIgnoringCase(Name);
        if (!Rule) {
            Refusals.push_back(
                {ShownName(Name), "unknown field; the fields are " + FieldNameList()});
            continue;
        }
        if (auto Refusal =
                Put(*Rule, std::string_view(Assignment).substr(Equals + 1), Bytes, Values))
            Refusals.push_back({std::string(Rule->Name), std::move(*Refusal)});
        else
            Taken[IndexOf(*Rule)] = true;
    }
    return Refusals;
}

std::size_t OverrideIndex() {
    return IndexOf(*FindFieldRule("OverrideIrqPort"));
}

// Saving drops the IRQ and port while the override is off: a value given for them would be
// lost without a word, where the dialog shows the choice beside the lines.
void RefuseDroppedOverrides(const TDialogValues &Values, const std::array<bool, FieldCount> &Taken,
                            std::vector<TRefusal> &Refusals) {
    if (Values.Choices[OverrideIndex()] == 0)
        return;
    for (const auto &Rule : FieldRules)
        if (Rule.ReadBack == TReadBack::WhenOverride && Taken[IndexOf(Rule)] &&
            !Values.Texts[IndexOf(Rule)].empty())
            Refusals.push_back({std::string(Rule.Name),
                                "is saved only while OverrideIrqPort is YES, and it is NO, so "
                                "saving would drop it; give --set OverrideIrqPort=yes as well"});
}

// What "Save & Exit" checks, of the fields marked in Among.
std::vector<TRefusal> SaveRefusalsAmong(const TDialogValues &Values,
                                        const std::array<bool, FieldCount> &Among) {
    std::vector<TRefusal> Refusals;
    for (auto Rule = FieldRules.rbegin(); Rule != FieldRules.rend(); ++Rule)
        if (Among[IndexOf(*Rule)] && !Rule->IsYesNo())
            if (auto Refusal = SaveRefusal(*Rule, Values.Texts[IndexOf(*Rule)]))
                Refusals.push_back({std::string(Rule->Name), std::move(*Refusal)});
    return Refusals;
}

} // namespace

std::vector<TRefusal> ApplyAssignments(const std::vector<std::string> &Assignments,
                                       TDialogValues &Values, TValueBytes Bytes) {
    std::array<bool, FieldCount> Taken{};
    auto Refusals = PutEach(Assignments, Values, Bytes, Taken);
    RefuseDroppedOverrides(Values, Taken, Refusals);
    return Refusals;
}

std::vector<TRefusal> CommandLineRefusals(const std::vector<std::string> &Assignments,
                                          TValueBytes Bytes) {
    TDialogValues Values; // only the values given are looked at
    std::array<bool, FieldCount> Taken{};
    auto Refusals = PutEach(Assignments, Values, Bytes, Taken);
    // The override's choice is the file's, unless it is given too.
    if (Taken[OverrideIndex()])
        RefuseDroppedOverrides(Values, Taken, Refusals);
    return Refusals.empty() ? SaveRefusalsAmong(Values, Taken) : Refusals;
}

std::vector<TRefusal> SaveRefusals(const TDialogValues &Values) {
    std::array<bool, FieldCount> Every{};
    Every.fill(true);
    return SaveRefusalsAmong(Values, Every);
}
