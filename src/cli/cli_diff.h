#pragma once
// --diff A B: the settings whose loaded values differ between two files.

#include <string>
#include <vector>

#include "cli/cli_print.h"
#include "config/door_config.h"
#include "dialog/field_rules.h"

struct TDifference {
    const TFieldRule *Rule; // the field's rule, for its name
    std::string From;       // A's value, as loading reads it
    std::string To;         // B's value
};

// The fields whose values differ, in the file's order; none when the records are equal.
std::vector<TDifference> DiffDoorConfigs(const TDoorConfig &A, const TDoorConfig &B);

// One "Name: A's value -> B's value" line for each difference, the values as Bytes asks (as
// --get prints them); empty when there are none.
std::string DifferenceLines(const std::vector<TDifference> &Differences, TPrintBytes Bytes);
