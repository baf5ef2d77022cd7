#pragma once
// --diff A B: the settings whose loaded values differ between two files.

#include <string>
#include <vector>

#include "cli/cli_print.h"
#include "config/door_config.h"
#include "fields/field_rules.h"

struct TFieldDifference {
    const TFieldRule *Rule;
    std::string A, B; // the field's value as each file loads
};

// The fields whose values differ, in the file's order; empty when the records are equal.
std::vector<TFieldDifference> DifferingFields(const TDoorConfig &A, const TDoorConfig &B);

// One "Name: A's value -> B's value" line for each difference, the values as Bytes asks (as
// --get prints them).
std::string DifferenceLines(const std::vector<TFieldDifference> &Differences, TPrintBytes Bytes);
