/*
 * Accepts every value by default and leaves the tests to derived classes; Valid runs IsValid and,
 * on refusal, calls Error, which shows ErrorText unless that is empty.
 */
#include "tv/validator.h"

#include "tv/message_box.h"

TValidator::~TValidator() = default;

bool TValidator::IsValidInput(std::string & /*S*/, bool /*SuppressFill*/) {
    return true;
}

bool TValidator::IsValid(std::string_view /*S*/) {
    return true;
}

std::string TValidator::ErrorText() const {
    return {};
}

void TValidator::Error() {
    const std::string Text = ErrorText();
    if (!Text.empty())
        MessageBox(Text, mfError | mfOKButton);
}

bool TValidator::Valid(std::string_view S) {
    if (IsValid(S))
        return true;
    Error();
    return false;
}
