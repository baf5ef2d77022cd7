#pragma once
// Accepts a text when every character of it is one of ValidChars.

#include "tv/char_set.h"
#include "tv/validator.h"

class TFilterValidator : public TValidator {
public:
    explicit TFilterValidator(const TCharSet &AValidChars);

    TCharSet ValidChars;

    bool IsValidInput(std::string &S, bool SuppressFill) override;
    bool IsValid(std::string_view S) override;
    std::string ErrorText() const override;

protected:
    bool AllValid(std::string_view S) const;
};
