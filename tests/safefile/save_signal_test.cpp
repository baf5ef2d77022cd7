// A save that a terminating signal hits at any moment: the program still ends by the signal,
// the file is the old or the complete new one, and no temporary file is left beside it.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "config/config.h"
#include "support/file_test_support.h"

namespace {

struct TSignalCase {
    int Signal;
    int Rounds;
};

// The signals that other processes or the kernel send to end a program, each at its default
// action: ending it (Term) or ending it with a core dump (SIGQUIT, SIGXCPU).
const std::vector<TSignalCase> SignalCases = {
    {SIGTERM, 40}, {SIGUSR1, 12}, {SIGALRM, 12}, {SIGPIPE, 12}, {SIGXCPU, 12}, {SIGRTMIN, 12},
};

TEST(SaveSignals, ATerminatingSignalWaitsUntilTheSaveIsComplete) {
    TTempDir Dir;
    const std::string File = Dir / "DOOR.CFG";
    TDoorConfig Old;
    Old.BbsName = "Old Board";
    ASSERT_TRUE(SaveDoorConfig(File, Old).Saved);
    const std::string OldBytes = ReadFileBytes(File);
    TDoorConfig New;
    New.BbsName = "New Board";
    const std::string NewBytes = FormatDoorConfig(New);

    for (const auto &[Signal, Rounds] : SignalCases) {
        for (int Round = 0; Round < Rounds; ++Round) {
            const std::string Where =
                "signal " + std::to_string(Signal) + ", round " + std::to_string(Round);
            const pid_t Child = ::fork();
            ASSERT_GE(Child, 0);
            if (Child == 0) {
                std::signal(Signal, SIG_DFL);
                const rlimit NoCore{0, 0};
                ::setrlimit(RLIMIT_CORE, &NoCore);
                for (;;) {
                    (void)SaveDoorConfig(File, Round % 2 ? Old : New);
                }
            }
            // Let the child get into its saves, then end it somewhere inside one.
            std::this_thread::sleep_for(std::chrono::microseconds(500 + 137 * Round));
            ::kill(Child, Signal);
            int Status = 0;
            ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
            ASSERT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == Signal) << Where;
            const std::string Bytes = ReadFileBytes(File);
            ASSERT_TRUE(Bytes == OldBytes || Bytes == NewBytes) << Where;
            ASSERT_EQ(Dir.Listing(), "DOOR.CFG") << Where;
        }
    }
}

} // namespace
