// Without a terminal the editor cannot run: it says so and leaves the file system alone.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(NoTerminal, TheEditorSaysSoAndCreatesNoFile) {
    std::string Template = fs::temp_directory_path() / "teshcfg-notty-XXXXXX";
    ASSERT_NE(mkdtemp(Template.data()), nullptr);
    const fs::path Dir = Template;
    const pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        // A new session has no controlling terminal, and nothing standard is a terminal.
        ::setsid();
        const int Null = ::open("/dev/null", O_RDWR);
        const int Err = ::open((Dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (Null < 0 || Err < 0 || ::dup2(Null, 0) < 0 || ::dup2(Null, 1) < 0 ||
            ::dup2(Err, 2) < 0 || ::chdir(Dir.c_str()) != 0)
            ::_exit(125);
        ::alarm(20);
        ::execl(TESHCFG_BINARY, TESHCFG_BINARY, "DOOR.CFG", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    int Status = 0;
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
    ASSERT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), 1);
    std::ifstream In(Dir / "err");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(In), {}),
              "teshcfg: DOOR.CFG: not connected to a terminal\n");
    EXPECT_FALSE(fs::exists(Dir / "DOOR.CFG"));
    fs::remove_all(Dir);
}

} // namespace
