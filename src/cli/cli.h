#pragma once
// The forms of the command line beyond the editor: --help, --version, --print, --get, --check,
// --set and --diff. `teshcfg FILE` stays the editor; every other form begins with an option.

#include <string_view>

// Whether the first argument begins the option forms ("-" alone is a file name).
bool IsOption(std::string_view FirstArgument);

// Runs the command line whose first argument is an option, and returns the exit code.
// "-- FILE" hands FILE to the editor through EditFile, which returns the editor's exit code.
int RunCommandLine(int Argc, char **Argv, int (*EditFile)(std::string_view FileName));
