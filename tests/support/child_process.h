#pragma once
// The programs an end-to-end test starts: the X server, an emulator, xdotool, sshd. Each runs in a
// process group of its own, started as a login shell would start it (every signal at its
// default), with the environment given; the owner ends the group it started, and only that.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// Environment entries "NAME=value".
using TEnvironment = std::vector<std::string>;

// This process's environment with the entries of Changes set (an entry "NAME" alone removes it).
TEnvironment EnvironmentWith(const TEnvironment &Changes);

// The full path of Program on $PATH, or nothing.
std::optional<std::string> FindProgram(const std::string &Program);

class TChildProcess {
public:
    // Starts Args[0] (found on $PATH) with Env; KeepFd stays open in the child (-1: none).
    TChildProcess(const std::vector<std::string> &Args, const TEnvironment &Env, int KeepFd = -1);
    ~TChildProcess(); // ends the process group, then reaps the child
    TChildProcess(const TChildProcess &) = delete;
    TChildProcess &operator=(const TChildProcess &) = delete;

    pid_t Pid() const { return Child; }
    // Whether it still runs.
    bool Running();
    // Waits up to TimeoutMs for the end; its exit status (128 + signal), or nothing.
    std::optional<int> Wait(int TimeoutMs);

private:
    pid_t Child = -1;
    std::optional<int> Status;
};

struct TToolResult {
    int ExitCode = -1; // -1 when it had to be killed after its time
    std::string Out;
};

// Runs a short-lived tool to its end, with its standard output captured; killed after TimeoutMs.
TToolResult RunTool(const std::vector<std::string> &Args, const TEnvironment &Env,
                    int TimeoutMs = 15000);
