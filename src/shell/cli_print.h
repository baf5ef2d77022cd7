#pragma once
// --print and --get: the loaded record on standard output.

#include <string>

#include "config/door_config.h"
#include "dialog/field_rules.h"

// Every field as Name=Value, one a line, in record order; values are the record's bytes.
std::string PrintedRecord(const TDoorConfig &Config);

// One field's value and a line break.
std::string PrintedField(const TDoorConfig &Config, const TFieldRule &Rule);
