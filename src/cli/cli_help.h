#pragma once
// The command line's help and version texts.

#include <string>

// The usage of every form, the exit codes and the guarantees of saving, for --help.
std::string HelpText();

// "teshcfg" and the version, for --version.
std::string VersionText();
