// The command-line forms started as a login shell starts them (every signal at its default
// action). `--set` under a file size limit at every byte of the new file: a write past the
// limit is a failed save, exit 101 with a message, the old file byte for byte and nothing beside
// it, whether the file is replaced or (with a second hard link) written in place. Output into a
// closed pipe ends the run as it ends every filter, by SIGPIPE and without a word; where the
// caller ignores SIGPIPE, it is a failed write, exit 101.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "config/config.h"
#include "support/default_signals.h"
#include "support/file_test_support.h"

namespace {

// One run of teshcfg in Folder, standard input from /dev/null, standard output and error each
// into a pipe (read once the run has ended, or closed at once with OutputClosed).
struct TRun {
    std::vector<std::string> Args;
    std::string Folder;
    rlim_t SizeLimit = RLIM_INFINITY;
    bool OutputClosed = false;
    bool PipeIgnored = false; // as a parent that ignores SIGPIPE passes it on
    pid_t Pid = -1;
    int Out = -1;
    int Err = -1;
    int ExitCode = -1;
    std::string OutText;
    std::string ErrText;

    void Start() {
        int OutPipe[2];
        int ErrPipe[2];
        ASSERT_EQ(::pipe2(OutPipe, O_CLOEXEC), 0);
        ASSERT_EQ(::pipe2(ErrPipe, O_CLOEXEC), 0);
        if (OutputClosed) {
            ::close(OutPipe[0]);
            OutPipe[0] = -1;
        }
        Pid = ::fork();
        ASSERT_GE(Pid, 0);
        if (Pid == 0) {
            const int In = ::open("/dev/null", O_RDONLY);
            const rlimit Size{SizeLimit, SizeLimit};
            if (In < 0 || ::dup2(In, 0) < 0 || ::dup2(OutPipe[1], 1) < 0 ||
                ::dup2(ErrPipe[1], 2) < 0 || ::chdir(Folder.c_str()) != 0 ||
                ::setrlimit(RLIMIT_FSIZE, &Size) != 0)
                ::_exit(125);
            ResetSignalsForExec();
            if (PipeIgnored)
                std::signal(SIGPIPE, SIG_IGN);
            std::vector<char *> Argv{const_cast<char *>(TESHCFG_BINARY)};
            for (const auto &Arg : Args)
                Argv.push_back(const_cast<char *>(Arg.c_str()));
            Argv.push_back(nullptr);
            ::execv(TESHCFG_BINARY, Argv.data());
            ::_exit(127);
        }
        ::close(OutPipe[1]);
        ::close(ErrPipe[1]);
        Out = OutPipe[0];
        Err = ErrPipe[0];
    }

    void Finish() {
        int Status = 0;
        ::waitpid(Pid, &Status, 0);
        ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
        OutText = Drain(Out);
        ErrText = Drain(Err);
    }

    static std::string Drain(int Fd) {
        std::string Text;
        if (Fd < 0)
            return Text;
        char Buffer[4096];
        ssize_t Got;
        while ((Got = ::read(Fd, Buffer, sizeof Buffer)) > 0)
            Text.append(Buffer, static_cast<std::size_t>(Got));
        ::close(Fd);
        return Text;
    }
};

constexpr std::size_t RunningAtOnce = 6;
// A run of the sanitized binary starts in some 17 ms instead of 2: that build tries every 8th
// limit and the edges, the plain build every byte.
#if defined(__SANITIZE_ADDRESS__)
constexpr rlim_t LimitStride = 8;
#else
constexpr rlim_t LimitStride = 1;
#endif

TEST(SetUnderAFileSizeLimit, EveryByteIsAFailedSaveThatKeepsTheOldFile) {
    TDoorConfig OldConfig;
    OldConfig.BbsName = "Old Board";
    TDoorConfig NewConfig;
    NewConfig.BbsName = "New Board";
    const std::string Old = FormatDoorConfig(OldConfig);
    const std::string New = FormatDoorConfig(NewConfig);

    TTempDir Root;
    std::deque<TRun> Runs;
    for (const bool HardLinked : {false, true}) {
        for (rlim_t Limit = 0; Limit <= New.size(); ++Limit) {
            if (Limit % LimitStride != 0 && Limit > 1 && Limit + 1 < New.size())
                continue;
            TRun Run;
            Run.Args = {"--set", "BbsName=New Board", "DOOR.CFG"};
            Run.Folder = Root / ((HardLinked ? "in-place-" : "replaced-") + std::to_string(Limit));
            Run.SizeLimit = Limit;
            ASSERT_EQ(::mkdir(Run.Folder.c_str(), 0755), 0);
            WriteFileBytes(Run.Folder + "/DOOR.CFG", Old);
            if (HardLinked) {
                ASSERT_EQ(
                    ::link((Run.Folder + "/DOOR.CFG").c_str(), (Run.Folder + "/NODE2.CFG").c_str()),
                    0);
            }
            Runs.push_back(std::move(Run));
        }
    }

    std::size_t Started = 0;
    for (std::size_t Done = 0; Done < Runs.size(); ++Done) {
        for (; Started < Runs.size() && Started < Done + RunningAtOnce; ++Started) {
            Runs[Started].Start();
            ASSERT_FALSE(HasFatalFailure());
        }
        auto &Run = Runs[Done];
        Run.Finish();
        const bool HardLinked = Run.Folder.find("in-place-") != std::string::npos;
        SCOPED_TRACE(Run.Folder.substr(Root.Path().size() + 1));
        EXPECT_EQ(ListingOf(Run.Folder), HardLinked ? "DOOR.CFG NODE2.CFG" : "DOOR.CFG");
        EXPECT_EQ(Run.OutText, "");
        if (Run.SizeLimit < New.size()) {
            EXPECT_EQ(Run.ExitCode, 101) << Run.ErrText;
            EXPECT_NE(Run.ErrText.find("teshcfg: cannot save DOOR.CFG"), std::string::npos)
                << Run.ErrText;
            EXPECT_NE(Run.ErrText.find("File too large"), std::string::npos) << Run.ErrText;
            EXPECT_EQ(ReadFileBytes(Run.Folder + "/DOOR.CFG"), Old);
        } else {
            EXPECT_EQ(Run.ExitCode, 0) << Run.ErrText;
            EXPECT_EQ(ReadFileBytes(Run.Folder + "/DOOR.CFG"), New);
        }
        if (HardLinked) {
            EXPECT_EQ(ReadFileBytes(Run.Folder + "/NODE2.CFG"),
                      ReadFileBytes(Run.Folder + "/DOOR.CFG"));
        }
        if (HasFailure()) { // one case tells the fault; the rest only ends
            for (++Done; Done < Started; ++Done)
                Runs[Done].Finish();
            return;
        }
    }
    std::printf("size limits tried: %zu\n", Runs.size());
}

TEST(OutputIntoAClosedPipe, EndsByTheSignalOrWhereItIsIgnoredFailsTheRun) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(TDoorConfig{}));
    for (const bool Ignored : {false, true}) {
        SCOPED_TRACE(Ignored ? "SIGPIPE ignored" : "SIGPIPE at its default");
        TRun Run;
        Run.Args = {"--print", "DOOR.CFG"};
        Run.Folder = Dir.Path();
        Run.OutputClosed = true;
        Run.PipeIgnored = Ignored;
        Run.Start();
        ASSERT_FALSE(HasFatalFailure());
        Run.Finish();
        if (Ignored) {
            EXPECT_EQ(Run.ExitCode, 101);
            EXPECT_EQ(Run.ErrText, "teshcfg: cannot write the output: Broken pipe\n");
        } else {
            EXPECT_EQ(Run.ExitCode, 128 + SIGPIPE);
            EXPECT_EQ(Run.ErrText, "");
        }
    }
}

} // namespace
