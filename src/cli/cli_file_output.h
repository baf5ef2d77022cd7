#pragma once
// What a form writes on standard output for each of its files. Given one file, what the form
// has always written; given several, each line begins with the file's name and a colon, as
// grep -H writes, and --json gathers one object per file into one array (see JsonFiles).

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/cli_check.h"
#include "cli/cli_json.h"
#include "config/door_config.h"

class TFormOutput {
public:
    // Several: the form was given more than one file. Json: --json.
    TFormOutput(bool Several, bool Json);

    // The file the next output is about, as the forms name it (ResolveConfigFileName's).
    void BeginFile(const std::string &FileName);
    // Text of whole lines about the file.
    void Lines(std::string_view Text);
    // --print --json's record of the file.
    void Record(const TDoorConfig &Config);
    // --check --json's findings of the file.
    void Findings(const std::vector<TFinding> &Findings);
    // The file is done with exit code Code.
    void EndFile(int Code);
    // Every file is done: the array of --json given several files.
    void Finish();
    // Why output written after a file could not be flushed out, when it could not.
    const std::error_code &Lost() const { return Lost_; }

private:
    bool Several_;
    bool Json_;
    std::string Prefix_;          // "FILE:" given several files, else empty
    TFileJson Current_;           // --json given several files: the file being done
    std::vector<TFileJson> Done_; // and those done before it
    std::error_code Lost_;
};
