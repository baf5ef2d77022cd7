// A save that a terminating signal hits at any moment: the program still ends by the signal,
// the file is the old or the complete new one, and no temporary file is left beside it.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "config/config.h"
#include "file_test_support.h"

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

    for (int Round = 0; Round < 40; ++Round) {
        const pid_t Child = ::fork();
        ASSERT_GE(Child, 0);
        if (Child == 0) {
            std::signal(SIGTERM, SIG_DFL);
            for (;;) {
                (void)SaveDoorConfig(File, Round % 2 ? Old : New);
            }
        }
        // Let the child get into its saves, then end it somewhere inside one.
        std::this_thread::sleep_for(std::chrono::microseconds(500 + 137 * Round));
        ::kill(Child, SIGTERM);
        int Status = 0;
        ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
        ASSERT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGTERM);
        const std::string Bytes = ReadFileBytes(File);
        ASSERT_TRUE(Bytes == OldBytes || Bytes == NewBytes) << "round " << Round;
        ASSERT_EQ(Dir.Listing(), "DOOR.CFG") << "round " << Round;
    }
}
