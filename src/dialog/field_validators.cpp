/*
 * Builds the input checks for dialog fields, two by numeric range and two by character set; each
 * call returns a new object that the caller owns.
 */
#include "dialog/field_rules.h"

#include "tv/filter_validator.h"
#include "tv/range_validator.h"

std::unique_ptr<TValidator> MakeMaxMinutesValidator() {
    return std::make_unique<TRangeValidator>(2, 65535);
}

std::unique_ptr<TValidator> MakeInactivityMinutesValidator() {
    return std::make_unique<TRangeValidator>(0, 65535);
}

std::unique_ptr<TValidator> MakeDigitValidator() {
    return std::make_unique<TFilterValidator>(DigitChars);
}

std::unique_ptr<TValidator> MakeHexDigitValidator() {
    return std::make_unique<TFilterValidator>(HexDigitChars);
}
