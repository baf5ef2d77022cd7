/*
 * Tells whether a field's line would take a text, and why not, by making the field's validator
 * anew for each question. A field without a validator passes. RefusedCharMessage stands apart: it
 * asks no validator and looks only for the characters its rule refuses.
 */
#include "cli/cli_validation.h"

#include "tv/validator.h"

std::optional<std::string> SaveRefusal(const TFieldRule &Rule, std::string_view Text) {
    if (!Rule.MakeValidator)
        return std::nullopt;
    const auto Validator = Rule.MakeValidator();
    if (Validator->IsValid(Text))
        return std::nullopt;
    return Validator->ErrorText();
}

bool AcceptsTyping(const TFieldRule &Rule, std::string_view Text) {
    if (!Rule.MakeValidator)
        return true;
    // IsValidInput gets a copy, so the caller's text stays unchanged whatever it does.
    std::string Typed(Text);
    return Rule.MakeValidator()->IsValidInput(Typed, false);
}

std::string TypingRefusal(const TFieldRule &Rule) {
    return Rule.MakeValidator ? Rule.MakeValidator()->ErrorText() : std::string();
}

std::optional<std::string> RefusedCharMessage(const TFieldRule &Rule, std::string_view Text) {
    // Only the first refused character is reported: where ";" is refused, a;b stops at index 1.
    const auto At = Text.find_first_of(RefusedChars(Rule));
    if (At == std::string_view::npos)
        return std::nullopt;
    if (Text[At] == ';')
        return std::string("holds a \";\", which starts the line's comment in the file, so the "
                           "value would load cut there");
    return "holds a \"" + std::string(1, Text[At]) +
           "\", which would load as part of the drop-file path";
}
