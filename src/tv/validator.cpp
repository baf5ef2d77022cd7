#include "tv/validator.h"

TValidator::~TValidator() = default;

bool TValidator::IsValidInput(std::string & /*S*/, bool /*SuppressFill*/) {
    return true;
}

bool TValidator::IsValid(std::string_view /*S*/) {
    return true;
}

void TValidator::Error() {}

bool TValidator::Valid(std::string_view S) {
    if (IsValid(S))
        return true;
    Error();
    return false;
}
