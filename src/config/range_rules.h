#pragma once
// How the loader brings the three numeric settings with ranges back into range.

#include <string_view>

#include "config/bounded_string.h"

struct TRangeRule {
    double LowerBound;
    std::string_view LowerReplacement;
    double UpperBound;
    std::string_view UpperReplacement;
};

inline constexpr TRangeRule MaxMinutesRange{2, "2", 65535, "65535"};
inline constexpr TRangeRule InactivityMinutesRange{1, "0", 65535, "65535"};
inline constexpr TRangeRule TotalGuessesRange{2, "1", 255, "255"};

// Text read as a number and rounded (half away from zero): below the lower bound it becomes the
// lower replacement; then, read again, above the upper bound the upper replacement. A text in
// range is returned exactly as it was, not reformatted.
TString255 ApplyRangeRule(std::string_view Text, const TRangeRule &Rule);
