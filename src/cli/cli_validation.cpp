/*
 * Saving and typing are judged by the rule's Check, which also words their refusals; characters
 * the file would misread are judged separately, through RefusedChars.
 */
#include "cli/cli_validation.h"

std::optional<std::string> SaveRefusal(const TFieldRule &Rule, std::string_view Text) {
    if (TakesValue(Rule.Check, Text))
        return std::nullopt;
    return CheckRefusal(Rule.Check);
}

bool AcceptsTyping(const TFieldRule &Rule, std::string_view Text) {
    return TakesTyping(Rule.Check, Text);
}

std::string TypingRefusal(const TFieldRule &Rule) {
    return CheckRefusal(Rule.Check);
}

std::optional<std::string> RefusedCharMessage(const TFieldRule &Rule, std::string_view Text) {
    const auto At = Text.find_first_of(RefusedChars(Rule));
    if (At == std::string_view::npos)
        return std::nullopt;
    // Only the first refused character picks the message. Any but ";" is reported as path text, so
    // a new kind in RefusedChars needs its own branch.
    if (Text[At] == ';')
        return std::string("holds a \";\", which starts the line's comment in the file, so the "
                           "value would load cut there");
    return "holds a \"" + std::string(1, Text[At]) +
           "\", which would load as part of the drop-file path";
}
