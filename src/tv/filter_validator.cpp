/*
 * Both validity checks share one test of each byte against ValidChars.
 */
#include "tv/filter_validator.h"

#include <algorithm>

TFilterValidator::TFilterValidator(const TCharSet &AValidChars) : ValidChars(AValidChars) {}

bool TFilterValidator::AllValid(std::string_view S) const {
    // The cast maps bytes from 0x80 up to 128 to 255 even where char is signed. An empty text
    // passes.
    return std::all_of(S.begin(), S.end(),
                       [this](char C) { return ValidChars.Contains(static_cast<uint8_t>(C)); });
}

bool TFilterValidator::IsValidInput(std::string &S, bool /*SuppressFill*/) {
    return AllValid(S);
}

bool TFilterValidator::IsValid(std::string_view S) {
    return AllValid(S);
}

std::string TFilterValidator::ErrorText() const {
    return "Invalid character in input";
}
