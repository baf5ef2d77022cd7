/*
 * Uses the numeric value of a setting only to decide; what comes out is the input text itself or
 * one of the rule's replacement texts.
 */
#include "config/range_rules.h"

#include "config/parse_number.h"

namespace {
double RoundedNumber(std::string_view Text) {
    return RoundHalfAwayFromZero(ParseNumber(Text));
}
} // namespace

TString255 ApplyRangeRule(std::string_view Text, const TRangeRule &Rule) {
    TString255 Result = Text;
    if (RoundedNumber(Result) < Rule.LowerBound)
        Result = Rule.LowerReplacement;
    // Reads Result again: a rounded 1 under TotalGuessesRange is below 2 and gives "1", so this
    // test sees that "1", not Text.
    if (RoundedNumber(Result) > Rule.UpperBound)
        Result = Rule.UpperReplacement;
    return Result;
}
