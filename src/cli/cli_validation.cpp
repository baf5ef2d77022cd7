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
    std::string Typed(Text);
    return Rule.MakeValidator()->IsValidInput(Typed, false);
}

std::string TypingRefusal(const TFieldRule &Rule) {
    return Rule.MakeValidator ? Rule.MakeValidator()->ErrorText() : std::string();
}
