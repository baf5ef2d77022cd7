#pragma once
// --print --json and --check --json: the record and the findings for tools. JSON is UTF-8, so
// each byte of a value becomes the character the dialog shows for it, in every locale.

#include <string>
#include <vector>

#include "cli/cli_check.h"
#include "config/door_config.h"

// One object of every field, in the file's order: {"BbsName": "...", ...}, and a line break.
std::string JsonRecord(const TDoorConfig &Config);

// An array of the findings, each {"line": N, "field": "Name" or null, "message": "...",
// "severity": "note" or "problem"}, and a line break.
std::string JsonFindings(const std::vector<TFinding> &Findings);
