/*
 * Checks text against the validator a field's rule makes, fresh for each call, and words the
 * refusal. A rule without MakeValidator accepts any text.
 */
#include "shell/cli_validation.h"

#include "tv/format_str.h"
#include "tv/range_validator.h"

namespace {

// The texts of the validators' error boxes, which the command line prints instead.
constexpr std::string_view FilterMessage = "Invalid character in input";
constexpr std::string_view RangeMessage = "Value not in the range %d to %d";

std::string MessageOf(const TValidator &Validator) {
    // The limits come from the validator itself: Min 1 and Max 5 give "Value not in the range 1 to
    // 5". Other validators share the filter text.
    if (const auto *Range = dynamic_cast<const TRangeValidator *>(&Validator))
        return FormatStr(RangeMessage, {Range->Min, Range->Max});
    return std::string(FilterMessage);
}

} // namespace

std::optional<std::string> SaveRefusal(const TFieldRule &Rule, std::string_view Text) {
    if (!Rule.MakeValidator)
        return std::nullopt;
    const auto Validator = Rule.MakeValidator();
    if (Validator->IsValid(Text))
        return std::nullopt;
    return MessageOf(*Validator);
}

bool AcceptsTyping(const TFieldRule &Rule, std::string_view Text) {
    if (!Rule.MakeValidator)
        return true;
    // Works on a copy, so the caller's text stays as it was.
    std::string Typed(Text);
    return Rule.MakeValidator()->IsValidInput(Typed, false);
}

// Checks no text itself: the message fits only after AcceptsTyping has returned false.
std::string TypingRefusal(const TFieldRule &Rule) {
    return Rule.MakeValidator ? MessageOf(*Rule.MakeValidator()) : std::string();
}
