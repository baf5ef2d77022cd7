/*
 * Runs the program under test in a child process and hands back its exit code and everything it
 * wrote. Output goes to files in a scratch directory rather than through pipes, so a talkative
 * program cannot block while the parent waits. The parent reads the files only after the child has
 * ended, and the directory goes away on return.
 */
#include "run_binary.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr unsigned Nobody = 65534;
// A pending alarm survives exec, so it also ends a program that hangs.
constexpr unsigned TimeoutSeconds = 20;
} // namespace

TScratchDir::TScratchDir() {
    const char *Base = std::getenv("TMPDIR");
    std::string Template = std::string(Base && *Base ? Base : "/tmp") + "/teshcfg-run-XXXXXX";
    if (!::mkdtemp(Template.data()))
        throw std::runtime_error("mkdtemp failed");
    // mkdtemp has replaced the X's in Template by now. It creates the directory for its owner
    // alone, so the mode is widened for a child running as Nobody.
    Path_ = Template;
    ::chmod(Path_.c_str(), 0777);
}

TScratchDir::~TScratchDir() {
    // A test may have taken away rights that rm needs, so they are given back first.
    const std::string Command =
        "chmod -R u+rwx '" + Path_ + "' 2>/dev/null; rm -rf '" + Path_ + "'";
    (void)!std::system(Command.c_str());
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadBytes(const std::string &Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Bytes;
    Bytes << In.rdbuf();
    return Bytes.str();
}

void WriteBytes(const std::string &Path, std::string_view Bytes) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

TRunResult RunTeshcfg(const std::vector<std::string> &Args, const std::string &Cwd, bool AsNobody) {
    TScratchDir Capture;
    const auto OutName = Capture / "out";
    const auto ErrName = Capture / "err";
    const pid_t Child = ::fork();
    if (Child == 0) {
        const int In = ::open("/dev/null", O_RDONLY);
        const int Out = ::open(OutName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int Err = ::open(ErrName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        // Failures before the program starts have their own codes: 125 for this setup, 126 for
        // giving up root, 127 for exec.
        if (In < 0 || Out < 0 || Err < 0 || ::dup2(In, 0) < 0 || ::dup2(Out, 1) < 0 ||
            ::dup2(Err, 2) < 0 || ::chdir(Cwd.c_str()) != 0)
            ::_exit(125);
        // The user id goes last, since without root the groups could no longer be changed. When
        // the tests do not run as root, AsNobody has no effect.
        if (AsNobody && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(126);
        ::alarm(TimeoutSeconds);
        std::vector<char *> Argv{const_cast<char *>(TESHCFG_BINARY)};
        for (const auto &Arg : Args)
            Argv.push_back(const_cast<char *>(Arg.c_str()));
        Argv.push_back(nullptr);
        ::execv(TESHCFG_BINARY, Argv.data());
        ::_exit(127);
    }
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    TRunResult Result;
    // Exit code 3 stays 3, while death by SIGALRM, signal 14 on Linux, gives 142.
    Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
    Result.Out = ReadBytes(OutName);
    Result.Err = ReadBytes(ErrName);
    return Result;
}
