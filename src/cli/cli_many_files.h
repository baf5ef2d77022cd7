#pragma once
// A form run on each of its files in turn: each loaded, checked and saved on its own, a failure
// on one never stopping the others.

#include <functional>
#include <string>
#include <vector>

#include "cli/cli_file_output.h"

// Runs Form on each of Files in the order given, with the name it means (ResolveConfigFileName),
// its output going through Out, and returns the most serious of their exit codes
// (ExitCode::MostSerious).
int RunOnEachFile(const std::vector<std::string> &Files, TFormOutput &Out,
                  const std::function<int(const std::string &FileName)> &Form);
