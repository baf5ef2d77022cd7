// Hostile values given on the command line (--set): no CR, LF or Ctrl-Z ever splits a value
// into other lines of the file; bytes from 127 up are taken and come back unchanged. In the C
// locale, where the command line passes bytes.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "e2e/reliability_support.h"
#include "support/run_binary.h"

extern char **environ;

namespace {

struct TResult {
    int Code = -1;
    std::string Out;
};

// Runs the binary with Args (no shell), standard input from /dev/null; the output of both
// streams in Out.
TResult RunTeshcfg(const std::vector<std::string> &Args) {
    int Pipe[2];
    if (::pipe(Pipe) != 0)
        return {};
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 1);
    posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 2);
    posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
    std::vector<std::string> All{TESHCFG_BINARY};
    All.insert(All.end(), Args.begin(), Args.end());
    std::vector<char *> Argv;
    for (auto &A : All)
        Argv.push_back(A.data());
    Argv.push_back(nullptr);
    pid_t Pid = -1;
    const int Spawned =
        ::posix_spawn(&Pid, TESHCFG_BINARY, &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    ::close(Pipe[1]);
    TResult Result;
    char Buffer[4096];
    for (ssize_t N; (N = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
        Result.Out.append(Buffer, static_cast<std::size_t>(N));
    ::close(Pipe[0]);
    int Status = 0;
    if (Spawned == 0 && ::waitpid(Pid, &Status, 0) == Pid && WIFEXITED(Status))
        Result.Code = WEXITSTATUS(Status);
    return Result;
}

const std::vector<std::string> Original = {
    "Old Board", "Ann", "Smith", "C:\\BBS\\DOOR.SYS", "NO", "YES", "60", "5", "NO", "", "",
    "255",       "5",   "YES"};

const char *const TextFields[] = {"BbsName", "SysopFirstName", "SysopLastName", "DropFilePath",
                                  "DropFileName"};

TEST(HostileCommandLine, ALineEndOrCtrlZInAValueIsRefusedAndTheFileKept) {
    const TScopedLocale Locale("C");
    int Tried = 0;
    for (const char *Field : TextFields) {
        for (const char Control : {'\n', '\r', '\x1a'}) {
            SCOPED_TRACE(std::string(Field) + " with byte " + std::to_string(Control));
            TEditorScene Scene;
            const std::string Before = DoorFileBytes(Original);
            Scene.Write(Before);
            const auto Result =
                RunTeshcfg({"--set", std::string(Field) + "=a" + Control + "b", Scene.Path()});
            EXPECT_EQ(Result.Code, 2) << Result.Out;
            EXPECT_NE(Result.Out.find(std::string(Field) + ": holds a line end or Ctrl-Z"),
                      std::string::npos)
                << Result.Out;
            EXPECT_EQ(Scene.Read(), Before);
            ++Tried;
        }
    }
    std::printf("line ends refused: %d\n", Tried);
}

TEST(HostileCommandLine, BytesFrom127UpAreSavedAndReadBackUnchanged) {
    const TScopedLocale Locale("C");
    TEditorScene Scene;
    Scene.Write(DoorFileBytes(Original));
    const std::string Value = "\x7f\x80\x9b\xe9\xff"; // DEL, the 8-bit CSI (155), accents
    // Outside a UTF-8 locale bytes from 128 are the file's own only with --raw.
    const auto Refused = RunTeshcfg({"--set", "BbsName=" + Value, Scene.Path()});
    ASSERT_EQ(Refused.Code, 2) << Refused.Out;
    EXPECT_EQ(Scene.Read(), DoorFileBytes(Original));
    const auto Set = RunTeshcfg({"--set", "BbsName=" + Value, "--raw", Scene.Path()});
    ASSERT_EQ(Set.Code, 0) << Set.Out;
    const auto Get = RunTeshcfg({"--get", "BbsName", Scene.Path()});
    EXPECT_EQ(Get.Code, 0);
    EXPECT_EQ(Get.Out, "\x7f\x80\x9b\xe9\xff\n");
    EXPECT_EQ(Scene.Read().substr(0, 6), "\x7f\x80\x9b\xe9\xff ");
}

} // namespace

namespace {

// A terminal would obey the control bytes of a value: --print and --get show them as \xNN
// there, and the window's name stays the terminal's own (ESC k ... ESC \ names a tmux window).
TEST(HostileCommandLine, PrintAndGetShowControlBytesEscapedOnATerminal) {
    TEditorScene Scene;
    std::vector<std::string> Lines = Original;
    Lines[0] = "Evil\x1bkPWNED\x1b\\\x9b"
               "31m";
    Scene.Write(DoorFileBytes(Lines));
    for (const std::string Form : {"--print", "--get BbsName"}) {
        SCOPED_TRACE(Form);
        TTmuxSession Session(std::string("LC_ALL=C '") + TESHCFG_BINARY + "' " + Form + " '" +
                             Scene.Path() + "'; echo \"exit=$?\"; sleep 30");
        ASSERT_TRUE(Session.WaitForText("exit=0")) << Session.Capture();
        EXPECT_NE(Session.Capture().find("Evil\\x1BkPWNED\\x1B\\\\x9B31m"), std::string::npos)
            << Session.Capture();
        EXPECT_EQ(Session.Format("#{window_name}").find("PWNED"), std::string::npos);
    }
    // Through a pipe the bytes stay as the file holds them.
    const TScopedLocale Locale("C");
    const auto Piped = RunTeshcfg({"--get", "BbsName", Scene.Path()});
    EXPECT_EQ(Piped.Out, "Evil\x1bkPWNED\x1b\\\x9b"
                         "31m\n");
}

} // namespace
