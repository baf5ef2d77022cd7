#pragma once
// JSON output read back by a real JSON parser, jq.

#include <string>

#include "support/file_test_support.h"

// jq's output for Filter over Json (-r: strings without quotes), and whether jq accepted it.
struct TJq {
    bool Parsed = false;
    std::string Out;
};

// Runs jq over Json, written first to out.json in Dir.
TJq Jq(const TTempDir &Dir, const std::string &Filter, const std::string &Json);
