#pragma once
// Understanding the command line.

#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_request.h"

struct TCliParse {
    bool Ok = false;
    std::string Error; // why the command line cannot be understood
    TCliRequest Request;
};

// Args are the arguments after the program's name, read by the rows of cli_forms.h as GNU
// getopt reads a command line: options and files in any order, "--" ending the options (the
// arguments after it are files, whatever they begin with; "-" alone is a file anywhere). A form
// that takes no file (--help, --version) wins over everything else. A qualifier is refused with
// a form its row does not list.
TCliParse ParseCommandLine(const std::vector<std::string_view> &Args);
