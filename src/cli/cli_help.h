#pragma once
// The command line's help and version texts.

#include <string>

// The usage of every form, one line per option, the field names and the exit codes, for --help.
std::string HelpText();

// "teshcfg" and the version, for --version.
std::string VersionText();
