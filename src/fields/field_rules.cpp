/*
 * Finds rows of FieldRules and turns a control's text or choice into the text the record keeps.
 * When a text is read back, KeptText settles first whether the shown or the stored one counts, and
 * ReadBackText then converts it by the row's ReadBack kind. The same kind decides which characters
 * the line refuses.
 */
#include "fields/field_rules.h"

#include "config/text_helpers.h"

const TFieldRule *FindFieldRule(std::string_view Name) {
    for (const TFieldRule &Rule : FieldRules)
        if (Rule.Name == Name)
            return &Rule;
    return nullptr;
}

const TFieldRule &FirstFieldOfLine(int Line) {
    for (const TFieldRule &Rule : FieldRules)
        if (Rule.Line == Line)
            return Rule;
    return FieldRules.back(); // not reached: every line holds a field, as the table's test holds
}

uint16_t YesNoChoice(std::string_view Text) {
    return IsYes(Text) ? 0 : 1;
}

std::string_view YesNoText(uint16_t Choice) {
    return Choice == 0 ? "YES" : "NO";
}

std::string DropFilePathText(std::string_view Text) {
    std::string Path = UpperStr(Text).Str();
    // An empty path stays empty instead of becoming a lone "\"; "c:\door" becomes "C:\DOOR\", and
    // a path already ending in "\" gains nothing.
    if (!Path.empty() && Path.back() != '\\')
        Path.push_back('\\');
    return Path;
}

std::string OverrideText(std::string_view Text, std::string_view OverrideIrqPort) {
    return OverrideIrqPort == "YES" ? std::string(Text) : std::string();
}

std::string_view RefusedChars(const TFieldRule &Rule) {
    switch (Rule.ReadBack) {
    case TReadBack::Path:
        return "";
    case TReadBack::UpperCase:
        return ";\\:";
    default:
        return ";";
    }
}

bool HoldsNoRefusedChar(const TFieldRule &Rule, std::string_view Text) {
    return Text.find_first_of(RefusedChars(Rule)) == std::string_view::npos;
}

std::string KeptText(const TFieldRule &Rule, std::string_view Shown, std::string_view Stored) {
    const auto MaxLen = static_cast<std::size_t>(Rule.MaxLen);
    // Text equal to the stored value's first MaxLen characters counts as untouched: with MaxLen
    // 40, a stored name of 50 characters comes back whole, but after an edit only the shown text
    // is saved.
    if (!Rule.Check.Checks() && Stored.size() > MaxLen && Shown == Stored.substr(0, MaxLen))
        return std::string(Stored);
    return std::string(Shown);
}

std::string ReadBackText(const TFieldRule &Rule, std::string_view Text, const TDoorConfig &Config) {
    switch (Rule.ReadBack) {
    case TReadBack::Path:
        return DropFilePathText(Text);
    case TReadBack::UpperCase:
        return UpperStr(Text).Str();
    case TReadBack::WhenOverride:
        // Config must already hold the new OverrideIrqPort, so that row has to stay ahead of the
        // override lines in FieldRules.
        return OverrideText(Text, Config.OverrideIrqPort);
    case TReadBack::AsTyped:
    case TReadBack::YesNo:
        break;
    }
    return std::string(Text);
}
