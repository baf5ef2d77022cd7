/*
 * Compares two records field by field over FieldRules and turns the fields that differ into text
 * lines.
 */
#include "cli/cli_diff.h"

// The comparison is exact, so letter case counts. An entry points into FieldRules but owns copies
// of both values, so it can outlive the records.
std::vector<TFieldDifference> DifferingFields(const TDoorConfig &A, const TDoorConfig &B) {
    std::vector<TFieldDifference> Differences;
    for (const auto &Rule : FieldRules)
        if ((A.*Rule.Field).View() != (B.*Rule.Field).View())
            Differences.push_back({&Rule, (A.*Rule.Field).Str(), (B.*Rule.Field).Str()});
    return Differences;
}

std::string DifferenceLines(const std::vector<TFieldDifference> &Differences, TPrintBytes Bytes) {
    std::string Lines;
    for (const auto &Difference : Differences)
        Lines += std::string(Difference.Rule->Name) + ": " + PrintedValue(Difference.A, Bytes) +
                 " -> " + PrintedValue(Difference.B, Bytes) + "\n";
    return Lines;
}
