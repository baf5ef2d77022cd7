#pragma once
// Runs the real teshcfg binary with its output captured.

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "support/file_test_support.h"
#include "support/scoped_variable.h"

// The binary to run, as "nobody" too when AsNobody and the test runs as root: that user may be
// unable to reach the build's own (a clone below root's 0700 home), so it runs a copy made once
// in a temporary folder open to all. Call it before forking.
const char *TeshcfgBinaryFor(bool AsNobody);

// The name the shell tests first gave the private temporary directory.
using TScratchDir = TTempDir;

// Sets LC_ALL for the programs this test runs, as long as it lives: the command line speaks
// UTF-8 in a UTF-8 locale and passes bytes in any other.
class TScopedLocale : TScopedVariable {
public:
    explicit TScopedLocale(const char *LcAll) : TScopedVariable("LC_ALL", LcAll) {}
};

struct TRunResult {
    int ExitCode = -1; // 128 plus the signal when a signal ended it
    std::string Out;
    std::string Err;
};

// Runs teshcfg with Args in the directory Cwd, standard input from /dev/null, killed after 20
// seconds. AsNobody runs it as the unprivileged user when the test runs as root.
TRunResult RunTeshcfg(const std::vector<std::string> &Args, const std::string &Cwd = ".",
                      bool AsNobody = false);

// Runs teshcfg the same way, but with standard input and output on a new pseudo-terminal of
// 80 x 25 (or Columns x Rows; TERM=xterm), as a sysop starts it; standard error still goes to Err,
// and Out collects what was sent to the terminal. Once the terminal has shown WaitFor, Keys are
// typed (once). The run ends when the program exits, or after 20 seconds (exit code 128 + SIGKILL).
TRunResult RunTeshcfgInTerminal(const std::vector<std::string> &Args, const std::string &Cwd,
                                bool AsNobody = false, std::string_view WaitFor = {},
                                std::string_view Keys = {}, unsigned short Columns = 80,
                                unsigned short Rows = 25);
