#pragma once
// --print --json and --check --json: the record and the findings for tools. JSON is UTF-8, so
// each byte of a value becomes the character the dialog shows for it, in every locale.

#include <optional>
#include <string>
#include <vector>

#include "cli/cli_check.h"
#include "cli/cli_diff.h"
#include "config/door_config.h"

// One object of every field, in the file's order: {"BbsName": "...", ...}, and a line break.
std::string JsonRecord(const TDoorConfig &Config);

// An array of the findings, each {"line": N, "field": "Name" or null, "message": "...",
// "severity": "note" or "problem"}, and a line break.
std::string JsonFindings(const std::vector<TFinding> &Findings);

// One file of --print --json or --check --json given several files: what was read of it,
// nothing when it could not be read (its message is on standard error).
struct TFileJson {
    std::string File;                              // the name as given
    int Status = 0;                                // the file's exit code
    std::optional<TDoorConfig> Settings;           // --print
    std::optional<std::vector<TFinding>> Findings; // --check
};

// An array of one object per file, in the order given, and a line break: {"file": "...",
// "status": N, "settings": {...}} for --print, {"file": ..., "status": N, "findings": [...]}
// for --check, without "settings" or "findings" for a file that could not be read.
std::string JsonFiles(const std::vector<TFileJson> &Files);

// --diff: one object of the fields that differ, each "Name": [A's value, B's value], in the
// file's order ({} when none does), and a line break.
std::string JsonDifferences(const std::vector<TFieldDifference> &Differences);
