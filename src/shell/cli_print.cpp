/*
 * PrintedRecord walks FieldRules and takes each value with its line break from PrintedField, so
 * both outputs agree.
 */
#include "shell/cli_print.h"

std::string PrintedRecord(const TDoorConfig &Config) {
    std::string Text;
    for (const auto &Rule : FieldRules)
        Text += std::string(Rule.Name) + "=" + PrintedField(Config, Rule);
    return Text;
}

std::string PrintedField(const TDoorConfig &Config, const TFieldRule &Rule) {
    return (Config.*Rule.Field).Str() + "\n";
}
