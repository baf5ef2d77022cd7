#pragma once
// Understanding a command line that begins with an option.

#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_request.h"

struct TCliParse {
    bool Ok = false;
    std::string Error; // why the command line cannot be understood
    TCliRequest Request;
};

// Args are the arguments after the program's name, read by the rows of cli_forms.h. "--" ends
// the options: the arguments after it are files, whatever they begin with. A form that takes no
// file (--help, --version) wins over everything else; "-- FILE" alone is the editor on FILE
// (later arguments are ignored, as without "--"). The options go before the files; every
// argument after the first file is another file. A qualifier is refused with a form its row
// does not list.
TCliParse ParseCommandLine(const std::vector<std::string_view> &Args);
