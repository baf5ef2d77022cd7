#include "cli/cli_diff.h"

std::vector<TDifference> DiffDoorConfigs(const TDoorConfig &A, const TDoorConfig &B) {
    std::vector<TDifference> Differences;
    for (const auto &Rule : FieldRules)
        if ((A.*Rule.Field).View() != (B.*Rule.Field).View())
            Differences.push_back({&Rule, (A.*Rule.Field).Str(), (B.*Rule.Field).Str()});
    return Differences;
}

std::string DifferenceLines(const std::vector<TDifference> &Differences, TPrintBytes Bytes) {
    std::string Lines;
    for (const auto &Difference : Differences)
        Lines += std::string(Difference.Rule->Name) + ": " + PrintedValue(Difference.From, Bytes) +
                 " -> " + PrintedValue(Difference.To, Bytes) + "\n";
    return Lines;
}
