#pragma once
// One program running in a pseudo-terminal, driven as a user at a terminal would drive it: keys
// go in, the output is timed chunk by chunk and fed to a terminal (libvterm) that answers queries.

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vterm_screen.h"

using TClock = std::chrono::steady_clock;

// What the program wrote in answer to one key (or at start).
struct TStepOutput {
    size_t Bytes = 0;
    int Bursts = 0;        // output separated by at least BurstGap of silence
    double LastByteMs = 0; // from the key (or the start) to the last byte
    double WallStart = 0;  // CLOCK_REALTIME seconds when the key was sent, for strace windows
    std::string Raw;       // the bytes themselves
};

struct TExitResult {
    bool Exited = false;
    double ExitMs = 0; // from the last key to the end of the process
    int Status = 0;
    long MaxRssKiB = 0;
    TStepOutput Output; // what the program wrote on its way out
};

class TPtySession {
public:
    // Starts Argv[0] (found on PATH) in Dir with a clean environment (TERM=Term) and a Width x
    // Height pty.
    TPtySession(const std::vector<std::string> &Argv, const std::string &Dir, int Width, int Height,
                const std::string &Term);
    ~TPtySession();
    TPtySession(const TPtySession &) = delete;
    TPtySession &operator=(const TPtySession &) = delete;

    // Collects output until it has been quiet for Quiet and Done (if given) holds, or Limit passes.
    TStepOutput Collect(std::chrono::milliseconds Quiet, std::chrono::milliseconds Limit,
                        const std::function<bool(const TVtermScreen &)> &Done = {});
    // Sends a key and collects its output.
    TStepOutput Key(std::string_view Bytes, std::chrono::milliseconds Quiet,
                    std::chrono::milliseconds Limit);
    // Sends a key that ends the program and waits for its end.
    TExitResult KeyAndWaitExit(std::string_view Bytes, std::chrono::milliseconds Limit);

    const TVtermScreen &Screen() const { return Model; }
    // The bytes of an arrow key in the form the program asked for (normal or application mode).
    std::string Arrow(VTermKey Key) { return Model.Key(Key); }

    static constexpr std::chrono::microseconds BurstGap{1000};

private:
    // Waits up to TimeoutMs and reads what is there; false once the program has ended.
    bool ReadSome(int TimeoutMs, TClock::time_point &LastByte, TClock::time_point &PrevChunk,
                  TStepOutput &Out);
    void Reap(TExitResult &Result);

    int Master = -1;
    int PidFd = -1;
    pid_t Child = -1;
    bool ChildDone = false;
    TClock::time_point Mark;
    double MarkWall = 0;
    TVtermScreen Model;
};
