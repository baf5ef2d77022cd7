#pragma once
// Accepts a whole number from Min to Max: an optional sign ("-" only when Min is negative)
// followed by one or more decimal digits.

#include <cstdint>
#include <optional>

#include "tv/filter_validator.h"

class TRangeValidator : public TFilterValidator {
public:
    TRangeValidator(int32_t AMin, int32_t AMax);

    int32_t Min;
    int32_t Max;

    bool IsValid(std::string_view S) override;
    std::string ErrorText() const override;

    // The number S reads as (optional sign, then one or more digits, nothing else), when it
    // fits 32 bits; nothing otherwise.
    static std::optional<int32_t> ParseInt32(std::string_view S);
};
