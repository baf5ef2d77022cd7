#pragma once
// --print --json, --check --json and --diff --json: the record, the findings and the
// differences for tools. JSON is UTF-8, so each byte of a value becomes the character the
// dialog shows for it, in every locale.

#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_check.h"
#include "cli/cli_diff.h"
#include "config/door_config.h"

// One object of every field, in the file's order: {"BbsName": "...", ...}, and a line break.
std::string JsonRecord(const TDoorConfig &Config);
// The same for one of several files: {"file": FileName, "settings": {...}}.
std::string JsonRecord(const TDoorConfig &Config, std::string_view FileName);

// An array of the findings, each {"line": N, "field": "Name" or null, "message": "...",
// "severity": "note" or "problem"}, and a line break.
std::string JsonFindings(const std::vector<TFinding> &Findings);
// The same for one of several files: {"file": FileName, "findings": [...]}.
std::string JsonFindings(const std::vector<TFinding> &Findings, std::string_view FileName);

// --diff: one object of the fields that differ, each "Name": [A's value, B's value], in the
// file's order ({} when none does), and a line break.
std::string JsonDifferences(const std::vector<TFieldDifference> &Differences);
